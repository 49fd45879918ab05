// The backend's record of each window: what the window layer asked for and the widgets that
// show it, looked up by handle or by widget.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/window_layer/win_types.h"

class QWidget;
class ClientWidget;

struct QtWindow {
    HWND handle = nullptr;
    HWND parent = nullptr;
    std::string className; // in capitals; empty for a program window
    bool programWindow = false;
    // What the window layer calls the window: a program window's client area, or the control.
    QWidget* widget = nullptr;
    // What is placed, shown and stacked: the frame of a top-level window, else the widget.
    QWidget* outer = nullptr;
    ClientWidget* client = nullptr; // program windows only
    int paints = 0;                 // paint events delivered to the client widget
};

class QtWindowTable {
public:
    QtWindow& Add(const QtWindow& window);
    void Remove(HWND handle);
    QtWindow* Find(HWND handle);
    const QtWindow* Find(HWND handle) const;
    // The window whose widget (or outer widget) this is; null for any other widget.
    const QtWindow* FindByWidget(const QWidget* widget) const;
    std::vector<HWND> TopLevelHandles() const;
    std::vector<QtWindow> All() const;
    void Clear();

private:
    std::unordered_map<HWND, QtWindow> m_byHandle;
    std::unordered_map<const QWidget*, HWND> m_byWidget;
};
