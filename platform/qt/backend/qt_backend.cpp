// The backend's life and its lookups; the other qt_backend_*.cpp files hold the requests.
#include "platform/qt/backend/qt_backend.h"

#include <QApplication>

#include "platform/qt/backend/qt_backend_state.h"
#include "platform/qt/backend/qt_client_widget.h"
#include "platform/qt/backend/qt_frame_window.h"
#include "platform/qt/backend/qt_pointer_watcher.h"
#include "platform/qt/wayland/qt_top_level_retirement.h"
#include "platform/qt/wayland/qt_wayland_races.h"
#include "platform/qt/x11/qt_popup_focus_guard.h"

QtWindowBackend::QtWindowBackend()
    : m_input(std::make_unique<InputState>()),
      m_pointerWatcher(std::make_unique<PointerWatcher>(*this)),
      m_popupFocusGuard(std::make_unique<PopupFocusGuard>()),
      m_retirement(HidingRacesTheFrameCallback() ? std::make_unique<TopLevelRetirement>()
                                                 : nullptr) {
    QCoreApplication::instance()->installEventFilter(m_pointerWatcher.get());
}

QtWindowBackend::~QtWindowBackend() {
    QCoreApplication::instance()->removeEventFilter(m_pointerWatcher.get());
    ReleaseGrabs();
    m_paint.reset();
    // Windows the window layer forgot about (or never destroyed) go now; children go with
    // their top-level widget.
    const std::vector<QtWindow> windows = m_windows.All();
    for (const QtWindow& window : windows) {
        if (auto* frame = qobject_cast<FrameWindow*>(window.outer)) frame->Detach();
        if (window.client != nullptr) window.client->Detach();
    }
    for (const QtWindow& window : windows) {
        if (window.parent != nullptr) continue;
        if (m_retirement) {
            m_retirement->Retire(window.outer);
        } else {
            delete window.outer;
        }
    }
    m_windows.Clear();
    if (m_retirement) m_retirement->FinishAll();
    // Widgets destroyed from inside their own event handlers wait for this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_bitmaps.clear();
}

QWidget* QtWindowBackend::Widget(HWND window) const {
    const QtWindow* found = m_windows.Find(window);
    return found != nullptr ? found->widget : nullptr;
}

void QtWindowBackend::DestroyRemainingWindows() {
    for (HWND window : m_windows.TopLevelHandles())
        ReportWindowDestroyed(window);
}

// A widget whose event handler may be running (program code called from one of our handlers
// is on the stack) is deleted once Qt's event loop has left that handler. A top-level widget
// on a window system that must first answer its last frame is hidden once it has.
void QtWindowBackend::DisposeOf(QWidget* widget) {
    if (m_retirement && widget->isWindow()) {
        m_retirement->Retire(widget);
        return;
    }
    widget->hide();
    if (m_dispatchDepth > 0) {
        widget->deleteLater();
    } else {
        delete widget;
    }
}
