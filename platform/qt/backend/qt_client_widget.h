// The client area of a program window. It reports Qt's events to the window layer, which
// turns them into the window's messages: paints, pointer and keys, and before every pointer
// move over the area (over controls that let the mouse through, too) a cursor query. It also
// carries the overlay for a track's feedback.
#pragma once

#include <QWidget>

#include <memory>

#include "platform/window_layer/win_types.h"

class QtWindowBackend;
class TrackOverlay;
class WaylandFeedback;
class X11Feedback;

class ClientWidget : public QWidget {
    Q_OBJECT

public:
    ClientWidget(QtWindowBackend& backend, HWND window, QWidget* parent);
    ~ClientWidget() override;

    HWND Window() const { return m_window; }
    // The window is gone: from now on no event of this widget reaches the program.
    void Detach() { m_window = nullptr; }

    void ShowFeedback(const QRect& rect);
    void HideFeedback();
    // Keeps the feedback above the children, after one was added or restacked.
    void RaiseFeedback();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ReportMouse(QMouseEvent* event, int button, bool pressed);
    void LearnWindowAhead();

    QtWindowBackend& m_backend;
    HWND m_window;
    TrackOverlay* m_overlay = nullptr; // made at the first track
    // What the X server's outline needs to know of the window, asked once the area was first
    // painted rather than at the first press; handed to the overlay when it is made.
    std::unique_ptr<X11Feedback> m_serverAhead;
    // The same for the Wayland compositor's outline: its globals announced ahead of the press.
    std::unique_ptr<WaylandFeedback> m_compositorAhead;
    bool m_learnt = false;
};
