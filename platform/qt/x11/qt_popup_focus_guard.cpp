#include "platform/qt/x11/qt_popup_focus_guard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

PopupFocusGuard::PopupFocusGuard() {
    if (QGuiApplication::platformName() != "xcb") return;
    QCoreApplication::instance()->installNativeEventFilter(this);
    QCoreApplication::instance()->installEventFilter(this);
    m_installed = true;
}

PopupFocusGuard::~PopupFocusGuard() {
    QCoreApplication* application = QCoreApplication::instance();
    if (!m_installed || application == nullptr) return;
    application->removeNativeEventFilter(this);
    application->removeEventFilter(this);
}

// Qt ignores the focus events sent only because the pointer is over its window
// (QXcbWindow::handleFocusOutEvent); it acts on every other FocusOut of its windows.
bool PopupFocusGuard::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_FOCUS_OUT) return false;
    if (static_cast<const xcb_focus_out_event_t*>(message)->detail != XCB_NOTIFY_DETAIL_POINTER)
        ++m_focusLosses;
    return false;
}

bool PopupFocusGuard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show: {
        auto* widget = qobject_cast<QWidget*>(watched);
        // The first popup of a chain is the one the deactivation would close along with the
        // others; Show comes before Qt counts it among its popups.
        if (widget != nullptr && widget->windowType() == Qt::Popup &&
            QApplication::activePopupWidget() == nullptr) {
            m_lossesAtPopupShow = m_focusLosses;
        }
        break;
    }
    case QEvent::FocusOut: {
        // The deactivation takes the focus from the active window before it closes the popups;
        // a focus that goes to a popup is Qt handing it over, not the window system taking it.
        auto* window = qobject_cast<QWindow*>(watched);
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (window != nullptr && event->spontaneous() && reason != Qt::PopupFocusReason &&
            QGuiApplication::focusWindow() == nullptr &&
            QApplication::activePopupWidget() != nullptr && m_focusLosses == m_lossesAtPopupShow) {
            m_keepingPopups = true;
            // QApplication closes the popups in the same activation change, after this event;
            // nothing after that change is kept.
            QMetaObject::invokeMethod(
                this, [this] { m_keepingPopups = false; }, Qt::QueuedConnection);
        }
        break;
    }
    case QEvent::Close:
        if (m_keepingPopups) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget != nullptr && widget->windowType() == Qt::Popup) {
                event->ignore();
                return true;
            }
        }
        break;
    // Sent once QApplication has closed (here: tried to close) the popups.
    case QEvent::ApplicationDeactivate: m_keepingPopups = false; break;
    default: break;
    }
    return false;
}
