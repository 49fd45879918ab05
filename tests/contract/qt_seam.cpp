#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <string_view>

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_track_overlay.h"
#include "tests/contract/qt_seam.h"

namespace {

// The Qt widget each standard control class is shown as.
struct ControlWidget {
    const char* qtClass;
    const char* className;
};

constexpr ControlWidget kControlWidgets[] = {
    {"QPushButton", "BUTTON"}, {"QLineEdit", "EDIT"},       {"QListWidget", "LISTBOX"},
    {"QComboBox", "COMBOBOX"}, {"QScrollBar", "SCROLLBAR"}, {"QLabel", "STATIC"},
};

} // namespace

struct QtSeam::GrabThief : QWidget {};

QtSeam::QtSeam() {
    m_backend = std::make_unique<QtWindowBackend>();
    InstallWindowBackend(m_backend.get());
}

QtSeam::~QtSeam() {
    m_thief.reset();
    m_backend->DestroyRemainingWindows();
    InstallWindowBackend(nullptr);
    m_backend.reset();
}

WindowBackend& QtSeam::Backend() {
    return *m_backend;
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
    m_thief = std::make_unique<GrabThief>();
    m_thief->resize(20, 20);
    m_thief->show();
    m_thief->grabMouse();
    QTimer::singleShot(0, m_thief.get(), [] {});
}

void QtSeam::PostFromEventLoop(const MSG& msg) {
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [msg] { PostMessageA(msg.hwnd, msg.message, msg.wParam, msg.lParam); });
}

// Qt refuses its own close: the window goes only if the program destroys it.
bool QtSeam::AskToClose(HWND top) {
    return m_backend->Widget(top)->window()->close();
}

bool QtSeam::IsShown(HWND window) const {
    QWidget* widget = m_backend->Widget(window);
    if (widget != nullptr && GetParent(window) == nullptr) widget = widget->window();
    return widget != nullptr && !widget->isHidden();
}

std::string QtSeam::ControlClass(HWND window) const {
    QWidget* widget = m_backend->Widget(window);
    if (widget == nullptr) return {};
    for (const ControlWidget& control : kControlWidgets) {
        if (std::string_view(widget->metaObject()->className()) == control.qtClass) {
            return control.className;
        }
    }
    return {};
}

// Widgets deleted later are gone once Qt has delivered the deferred deletes.
std::size_t QtSeam::HeldObjects() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return static_cast<std::size_t>(QApplication::allWidgets().size());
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

bool QtSeam::FeedbackOnTop(HWND parent) const {
    QWidget* client = m_backend->Widget(parent);
    if (client == nullptr) return false;
    const QObjectList& order = client->children();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (auto* widget = qobject_cast<QWidget*>(*it)) {
            const auto* overlay = qobject_cast<TrackOverlay*>(widget);
            return overlay != nullptr && overlay->Showing();
        }
    }
    return false;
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
