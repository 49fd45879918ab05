#include "platform/qt/backend/qt_frame_window.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <algorithm>

#include "platform/qt/backend/qt_backend.h"
#include "platform/qt/backend/qt_client_widget.h"
#include "platform/qt/backend/qt_menu_bar.h"
#include "platform/qt/x11/qt_native_window_watcher.h"

FrameWindow::FrameWindow(QtWindowBackend& backend, HWND window)
    : m_backend(backend), m_window(window), m_client(new ClientWidget(backend, window, this)) {
    // The client area is not the main window's central widget: that layout sends a central
    // widget it has no room for (a frame no taller than its menu bar) out to negative
    // coordinates, and the pointer positions of a running drag, which are the client area's
    // own, would jump by as much. Placed by the frame, it stays under the bar and only shrinks.
    PlaceClient();
    // Keys go to the client area unless the user puts the focus in a control.
    m_client->setFocus();
    // The report comes from inside Qt's handling of the X event: the window is destroyed from
    // the event loop instead, where deleting this frame is safe.
    m_nativeWatcher = std::make_unique<NativeWindowWatcher>(*this, [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_window != nullptr) m_backend.NativeWindowDestroyed(m_window);
            },
            Qt::QueuedConnection);
    });
}

FrameWindow::~FrameWindow() = default;

void FrameWindow::Detach() {
    m_window = nullptr;
    m_client->Detach();
}

void FrameWindow::ResizeClientTo(int width, int height) {
    m_requestedClientSize = QSize(width, height);
    const QWidget* bar = menuWidget();
    const int barHeight = bar != nullptr ? bar->sizeHint().height() : 0;
    resize(width, height + barHeight);
    // Lays the client area out now, so that its size is right before the frame is shown.
    layout()->activate();
    PlaceClient();
}

void FrameWindow::Place(int x, int y, int width, int height) {
    m_requestedClientSize = QSize();
    move(x, y);
    resize(width, height);
    layout()->activate();
    PlaceClient();
}

void FrameWindow::SetMenu(const MenuTemplate& menu) {
    auto* bar = new QMenuBar(this);
    FillMenuBar(*bar, menu, m_window);
    setMenuBar(bar); // deletes the bar before
    bar->installEventFilter(this);
    layout()->invalidate();
    if (m_requestedClientSize.isValid()) {
        ResizeClientTo(m_requestedClientSize.width(), m_requestedClientSize.height());
    }
}

// The client area fills the frame below the menu bar, down to nothing when there is no room.
void FrameWindow::PlaceClient() {
    const QWidget* bar = menuWidget();
    const int top = bar != nullptr && !bar->isHidden() ? bar->geometry().bottom() + 1 : 0;
    m_client->setGeometry(0, top, width(), std::max(0, height() - top));
}

void FrameWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    PlaceClient();
}

// The bar's height follows the frame's width (its items wrap), so the client area follows the
// bar.
bool FrameWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == menuWidget()) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide: PlaceClient(); break;
        default: break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    // The program decides: its default processing destroys the window, which hides and deletes
    // this frame.
    event->ignore();
    if (m_window != nullptr) m_backend.CloseRequested(m_window);
}

bool FrameWindow::event(QEvent* event) {
    if (m_window != nullptr) {
        if (event->type() == QEvent::WindowActivate) m_backend.ActivationChanged(m_window, true);
        if (event->type() == QEvent::WindowDeactivate) {
            m_backend.ActivationChanged(m_window, false);
        }
    }
    return QMainWindow::event(event);
}
