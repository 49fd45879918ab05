// The contract's seam on the Qt backend: its answers come from the widgets the backend made
// and from the screen. It names no Qt type, so that the generic rows that see it include no
// Qt header.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/window_layer/window_backend.h"
#include "platform/window_layer/window_layer.h"

class QtWindowBackend;

class QtSeam {
public:
    static constexpr const char* kName = "Qt";

    QtSeam();
    ~QtSeam();
    QtSeam(const QtSeam&) = delete;
    QtSeam& operator=(const QtSeam&) = delete;

    WindowBackend& Backend();
    // For the rows of what only a real window system does (input, activation): the widgets.
    QtWindowBackend& QtBackend() const { return *m_backend; }

    // Lets Qt deliver what is pending: layout, exposure, the first paints.
    void Settle();
    void TakeCaptureAway();
    void PostFromEventLoop(const MSG& msg);
    bool AskToClose(HWND top);

    bool IsShown(HWND window) const;
    std::string ControlClass(HWND window) const;
    std::size_t HeldObjects() const;
    std::vector<HWND> Stacking(HWND parent, const std::vector<HWND>& children) const;
    bool FeedbackOnTop(HWND parent) const;
    std::vector<std::string> ListLines(HWND listBox) const;
    bool ShowsPicture(HWND staticControl) const;
    bool HoldsPointer(HWND window) const;
    bool ErasedAt(HWND window, POINT point) const;

private:
    struct GrabThief; // a widget of its own that takes the mouse grab away

    std::unique_ptr<QtWindowBackend> m_backend;
    std::unique_ptr<GrabThief> m_thief;
};
