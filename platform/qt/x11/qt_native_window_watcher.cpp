#include "platform/qt/x11/qt_native_window_watcher.h"

#include <QCoreApplication>
#include <QWidget>

// Only the event's layout and numbers are used: nothing of libxcb is called here.
#include <xcb/xcb.h>

NativeWindowWatcher::NativeWindowWatcher(const QWidget& topLevel, std::function<void()> onDestroyed)
    : m_topLevel(topLevel), m_onDestroyed(std::move(onDestroyed)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

NativeWindowWatcher::~NativeWindowWatcher() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeNativeEventFilter(this);
    }
}

bool NativeWindowWatcher::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !m_onDestroyed) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Only the server's own report counts: one sent by a client (the high bit set) may be made
    // up while the window still exists.
    if (event->response_type != XCB_DESTROY_NOTIFY) return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    // internalWinId does not make a native window where none is yet.
    const WId native = m_topLevel.internalWinId();
    if (native == 0 || destroyed->window != native) return false;
    std::function<void()> onDestroyed = std::move(m_onDestroyed);
    m_onDestroyed = nullptr;
    onDestroyed();
    return false; // Qt goes on with its own handling, which does nothing more
}
