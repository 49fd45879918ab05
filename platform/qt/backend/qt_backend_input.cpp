// Input: the wait for messages, mouse and key messages, the capture, activation and the close
// box, the pointer and the key state.
#include <QApplication>

#include "platform/qt/backend/qt_backend.h"
#include "platform/qt/backend/qt_backend_state.h"
#include "platform/qt/backend/qt_input_codes.h"
#include "platform/qt/backend/qt_pointer_pixels.h"
#include "platform/qt/backend/qt_pointer_watcher.h"
#include "platform/window_layer/window_backend_keys.h"
#include "platform/window_layer/window_backend_reports.h"

// Qt's event loop runs here, one batch of events at a time, until one of our handlers (or the
// program, from a report it handled) has queued something or asked to quit.
void QtWindowBackend::WaitForMessages() {
    while (!MessagesWaiting()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        CheckCaptureHeld();
    }
}

QPointF QtWindowBackend::EventPosition(const QWidget& widget, const QMouseEvent& event) const {
    return m_pointerWatcher->PositionIn(widget, event);
}

// While a window holds the capture its widget has grabbed the mouse, so every mouse event,
// also one outside the window, comes to that widget in its own coordinates.
void QtWindowBackend::ReportMouse(HWND window, int button, bool pressed, const QPointF& local,
                                  int buttons, int modifiers) {
    const QWidget* widget = Widget(window);
    if (widget == nullptr) return;
    const QPoint point = PixelOfWidgetAt(*widget, local);
    PointerReport report;
    report.button = PointerButtonOf(button);
    if (button == Qt::NoButton) {
        report.action = PointerAction::Move;
    } else if (report.button == PointerButton::None) {
        return; // a button the program does not take
    } else {
        report.action = pressed ? PointerAction::Press : PointerAction::Release;
    }
    report.client = POINT{point.x(), point.y()};
    report.keys = KeysOf(buttons, modifiers);
    ReportPointer(window, report);
}

// The modifiers go with the key: by the time the program takes it from the queue, a quickly
// typed chord has long been let go of.
void QtWindowBackend::ReportKeyPress(HWND window, int key, int modifiers) {
    const int buttons = static_cast<int>(QGuiApplication::mouseButtons());
    ReportKey(window, VirtualKeyFromQtKey(key), KeysOf(buttons, modifiers));
}

// --- capture -----------------------------------------------------------------------------------

// The keyboard is grabbed too: otherwise Escape would go to whatever control has the focus.
void QtWindowBackend::GrabPointer(HWND handle) {
    const QtWindow* window = m_windows.Find(handle);
    if (window == nullptr) return;
    ReleaseGrabs();
    m_input->captureWindow = handle;
    m_input->captureWidget = window->widget;
    m_input->capturingPointer.Follow(); // the pointer whose press the program is handling
    window->widget->grabMouse(window->widget->cursor());
    window->widget->grabKeyboard();
}

// Once the capture is gone the window under the pointer is asked for its cursor again, as on
// the native system; from the event loop, not from inside the program's own release.
void QtWindowBackend::ReleasePointer() {
    ReleaseGrabs();
    QMetaObject::invokeMethod(
        m_pointerWatcher.get(), [this] { RefreshCursor(); }, Qt::QueuedConnection);
}

void QtWindowBackend::ReleaseGrabs() {
    if (QWidget* widget = m_input->captureWidget) {
        if (QWidget::mouseGrabber() == widget) widget->releaseMouse();
        if (QWidget::keyboardGrabber() == widget) widget->releaseKeyboard();
    }
    m_input->captureWindow = nullptr;
    m_input->captureWidget = nullptr;
    m_input->capturingPointer.Release();
}

void QtWindowBackend::LoseCapture() {
    ReleaseGrabs();
    ReportCaptureLost();
}

// Qt tells nobody when another widget takes the mouse grab, nor when a popup takes the input
// over without taking the grab: both are checked after each batch.
void QtWindowBackend::CheckCaptureHeld() {
    if (m_input->captureWindow == nullptr) return;
    QWidget* widget = m_input->captureWidget;
    if (widget == nullptr || QWidget::mouseGrabber() != widget ||
        QApplication::activePopupWidget() != nullptr) {
        LoseCapture();
    }
}

// Let go at once: a popup that opens next then gets the pointer and keyboard for itself, and
// Qt does not hand the grab back to the capture widget when the popup closes.
void QtWindowBackend::InputTakenElsewhere() {
    if (m_input->captureWindow != nullptr) LoseCapture();
}

// Reported from the event loop: one that Qt delivers from inside an intent (hiding the active
// frame deactivates it before hide() returns) is reported once the event loop runs.
void QtWindowBackend::ActivationChanged(HWND frame, bool active) {
    if (m_changingShowState) {
        QMetaObject::invokeMethod(
            m_pointerWatcher.get(),
            [this, frame, active] {
                if (m_windows.Find(frame) != nullptr) ActivationChanged(frame, active);
            },
            Qt::QueuedConnection);
        return;
    }
    DispatchScope scope(*this);
    if (!active && m_input->captureWindow != nullptr) {
        const QtWindow* captured = m_windows.Find(m_input->captureWindow);
        const QtWindow* deactivated = m_windows.Find(frame);
        if (captured != nullptr && deactivated != nullptr &&
            captured->widget->window() == deactivated->outer) {
            LoseCapture();
        }
    }
    ReportActivation(frame, active);
}

void QtWindowBackend::CloseRequested(HWND frame) {
    DispatchScope scope(*this);
    ReportCloseRequest(frame);
}

void QtWindowBackend::NativeWindowDestroyed(HWND frame) {
    DispatchScope scope(*this);
    ReportWindowDestroyed(frame);
}

// --- pointer and keys ------------------------------------------------------------------------

void QtWindowBackend::NotePointer(const QPoint& global) {
    m_pointer = POINT{global.x(), global.y()};
    m_pointerSeen = true;
}

POINT QtWindowBackend::PointerPosition() {
    if (m_pointerSeen) return m_pointer;
    const QPoint position = QCursor::pos();
    return POINT{position.x(), position.y()};
}

// The modifiers as of the last input event Qt delivered; the window layer answers with those
// that came with the input message the program took last, while that is the one it handles.
bool QtWindowBackend::IsKeyDown(UINT virtualKey) {
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    switch (virtualKey) {
    case VK_SHIFT: return modifiers.testFlag(Qt::ShiftModifier);
    case VK_CONTROL: return modifiers.testFlag(Qt::ControlModifier);
    case VK_MENU: return modifiers.testFlag(Qt::AltModifier);
    case VK_LBUTTON: return buttons.testFlag(Qt::LeftButton);
    case VK_RBUTTON: return buttons.testFlag(Qt::RightButton);
    default: return false;
    }
}
