#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/qt/qt_backend.h"
#include "platform/window_layer/win_internal.h"
#include "tests/contract/seams.h"

QtSeam::QtSeam() {
    ResetWindowLayer();
    m_backend = std::make_unique<QtWindowBackend>();
    InstallWindowBackend(m_backend.get());
}

QtSeam::~QtSeam() {
    m_thief.reset();
    m_backend->DestroyRemainingWindows();
    ResetWindowLayer();
    InstallWindowBackend(nullptr);
    m_backend.reset();
}

void QtSeam::Settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Another top-level widget grabs the mouse, as another window of the desktop would; Qt tells
// the widget that loses the grab nothing. A posted event wakes the waiting event loop, after
// which the backend sees whose grab it is.
void QtSeam::TakeCaptureAway() {
    m_thief = std::make_unique<QWidget>();
    m_thief->resize(20, 20);
    m_thief->show();
    m_thief->grabMouse();
    QTimer::singleShot(0, m_thief.get(), [] {});
}

void QtSeam::PostFromEventLoop(const MSG& msg) {
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [msg] { PostMessageA(msg.hwnd, msg.message, msg.wParam, msg.lParam); });
}

bool QtSeam::IsShown(HWND window) const {
    QWidget* widget = GetParent(window) == nullptr ? m_backend->TopLevelWidget(window)
                                                   : m_backend->Widget(window);
    return widget != nullptr && !widget->isHidden();
}

// Qt keeps a widget's children bottom first.
std::vector<HWND> QtSeam::Stacking(HWND parent, const std::vector<HWND>& children) const {
    std::vector<HWND> topFirst;
    QWidget* client = m_backend->Widget(parent);
    if (client == nullptr) return topFirst;
    const QObjectList& order = client->children();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        for (HWND child : children) {
            if (m_backend->Widget(child) == *it) topFirst.push_back(child);
        }
    }
    return topFirst;
}

std::vector<std::string> QtSeam::ListLines(HWND listBox) const {
    std::vector<std::string> lines;
    auto* list = qobject_cast<QListWidget*>(m_backend->Widget(listBox));
    if (list == nullptr) return lines;
    for (int row = 0; row < list->count(); ++row)
        lines.push_back(list->item(row)->text().toStdString());
    return lines;
}

bool QtSeam::ShowsPicture(HWND staticControl) const {
    auto* label = qobject_cast<QLabel*>(m_backend->Widget(staticControl));
    return label != nullptr && !label->pixmap().isNull();
}

bool QtSeam::HoldsPointer(HWND window) const {
    QWidget* widget = m_backend->Widget(window);
    return widget != nullptr && QWidget::mouseGrabber() == widget;
}

// The pixel as the window system holds it, read from the screen without painting again.
bool QtSeam::ErasedAt(HWND window, POINT point) const {
    QWidget* client = m_backend->Widget(window);
    const QPoint inTop = client->mapTo(client->window(), QPoint(point.x, point.y));
    const QImage shown = client->screen()
                             ->grabWindow(client->window()->winId(), inTop.x(), inTop.y(), 1, 1)
                             .toImage();
    return !shown.isNull() && shown.pixelColor(0, 0) == client->palette().window().color();
}
