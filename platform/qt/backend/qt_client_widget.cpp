/*
 * Turns Qt's paint, mouse and key events on a client area into backend calls that carry the
 * window's handle. Once Detach clears that handle, the handlers still run but report nothing. The
 * first paint queues LearnWindowAhead, and ShowFeedback later moves what that found into the
 * overlay it makes.
 */
#include "platform/qt/backend/qt_client_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTimer>

#include "platform/qt/backend/qt_backend.h"
#include "platform/qt/backend/qt_input_codes.h"
#include "platform/qt/backend/qt_pointer_pixels.h"
#include "platform/qt/track/qt_track_overlay.h"
#include "platform/qt/track/qt_wayland_feedback.h"
#include "platform/qt/track/qt_x11_feedback.h"

ClientWidget::ClientWidget(QtWindowBackend& backend, HWND window, QWidget* parent)
    : QWidget(parent), m_backend(backend), m_window(window) {
    // Moves without a button pressed are what WM_SETCURSOR and hover moves come from.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The window layer decides whether a repaint erases the background (EraseBackground):
    // Qt neither fills it nor paints what lies beneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ClientWidget::~ClientWidget() = default;

void ClientWidget::ShowFeedback(const QRect& rect) {
    // Both pointers are still null if a track starts before the queued LearnWindowAhead has run.
    if (m_overlay == nullptr)
        m_overlay = new TrackOverlay(this, std::move(m_serverAhead), std::move(m_compositorAhead));
    m_overlay->ShowRect(rect);
}

void ClientWidget::HideFeedback() {
    if (m_overlay != nullptr) m_overlay->HideRect();
}

void ClientWidget::RaiseFeedback() {
    if (m_overlay != nullptr) m_overlay->raise();
}

void ClientWidget::paintEvent(QPaintEvent* event) {
    // The window is shown: the questions to the X server, and the Wayland compositor's
    // announcements, wait for the next pass of the loop.
    if (!m_learnt) {
        // Set before the timer fires, so that further paints in between queue no second call.
        m_learnt = true;
        QTimer::singleShot(0, this, &ClientWidget::LearnWindowAhead);
    }
    if (m_window != nullptr) m_backend.PaintWindow(m_window, *this, event->rect());
}

void ClientWidget::mousePressEvent(QMouseEvent* event) {
    ReportMouse(event, event->button(), true);
}

void ClientWidget::mouseReleaseEvent(QMouseEvent* event) {
    ReportMouse(event, event->button(), false);
}

void ClientWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pixel = PixelOfWidgetAt(*this, m_backend.EventPosition(*this, *event));
    // During a mouse grab, moves arrive from outside the area too: they query no cursor but are
    // still reported.
    if (m_window != nullptr && rect().contains(pixel)) {
        m_backend.QueryCursor(m_window, m_window, this);
    }
    ReportMouse(event, Qt::NoButton, false);
}

void ClientWidget::keyPressEvent(QKeyEvent* event) {
    // A key without a virtual key, such as F13, goes to QWidget, which ignores it so that the
    // parent widget can handle it.
    if (m_window == nullptr || VirtualKeyFromQtKey(event->key()) == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    m_backend.ReportKeyPress(m_window, event->key(), static_cast<int>(event->modifiers()));
}

void ClientWidget::resizeEvent(QResizeEvent* event) {
    if (m_overlay != nullptr) m_overlay->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void ClientWidget::LearnWindowAhead() {
    // An overlay already made has taken its feedback objects in its constructor; new ones would go
    // unused.
    if (m_overlay != nullptr) return;
    m_serverAhead = X11Feedback::For(this);
    if (m_serverAhead == nullptr) m_compositorAhead = WaylandFeedback::For(this);
}

void ClientWidget::ReportMouse(QMouseEvent* event, int button, bool pressed) {
    if (m_window == nullptr) return;
    // buttons() is the state after the event: a left press already includes the left button, its
    // release no longer does.
    m_backend.ReportMouse(m_window, button, pressed, m_backend.EventPosition(*this, *event),
                          static_cast<int>(event->buttons()), static_cast<int>(event->modifiers()));
}
