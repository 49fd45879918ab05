#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <string_view>

#include "platform/qt/backend/qt_backend.h"
#include "platform/qt/backend/qt_input_codes.h"
#include "platform/qt/track/qt_track_overlay.h"
#include "platform/window_layer/window_backend_keys.h"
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

Qt::KeyboardModifiers ModifiersOf(const KeysHeld& keys) {
    Qt::KeyboardModifiers modifiers;
    if (keys.shift) modifiers |= Qt::ShiftModifier;
    if (keys.control) modifiers |= Qt::ControlModifier;
    if (keys.alt) modifiers |= Qt::AltModifier;
    return modifiers;
}

// The Qt key of a virtual key: letters and digits are the same codes.
Qt::Key QtKeyOf(UINT virtualKey) {
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
        return static_cast<Qt::Key>(virtualKey);
    }
    switch (virtualKey) {
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_RETURN: return Qt::Key_Return;
    case VK_TAB: return Qt::Key_Tab;
    case VK_SPACE: return Qt::Key_Space;
    case VK_LEFT: return Qt::Key_Left;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_UP: return Qt::Key_Up;
    case VK_DOWN: return Qt::Key_Down;
    case VK_DELETE: return Qt::Key_Delete;
    default: return Qt::Key_unknown;
    }
}

} // namespace

struct QtSeam::GrabThief : QWidget {};

struct QtSeam::WaitWaker {
    QTimer timer;
};

QtSeam::QtSeam() {
    m_backend = std::make_unique<BoundedWait<QtWindowBackend>>();
    InstallWindowBackend(m_backend.get());
    // Qt's wait blocks until an event comes: the timer is one, each time letting the bound
    // look at how long the wait has lasted.
    m_waker = std::make_unique<WaitWaker>();
    BoundedWait<QtWindowBackend>* backend = m_backend.get();
    QObject::connect(&m_waker->timer, &QTimer::timeout, [backend] { backend->CheckWait(); });
    m_waker->timer.start(static_cast<int>(kWaitCheck.count()));
}

QtSeam::~QtSeam() {
    m_waker.reset();
    // The pointer is left where no row points, since Qt drops a move to where it is already.
    if (m_lastPointed != nullptr && IsWindow(m_lastPointed)) {
        QWidget* widget = m_backend->Widget(m_lastPointed);
        QTest::mouseMove(widget->window()->windowHandle(),
                         widget->mapTo(widget->window(), QPoint(1, 1)));
        QCoreApplication::processEvents();
    }
    m_thief.reset();
    m_backend->DestroyRemainingWindows();
    InstallWindowBackend(nullptr);
    m_backend.reset();
}

WindowBackend& QtSeam::Backend() {
    return *m_backend;
}

QtWindowBackend& QtSeam::QtBackend() const {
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

// Played from the event loop, as the window system delivers input; QTest keeps which buttons
// are held from the press to the release.
void QtSeam::PlayMouse(MouseStep step, HWND top, POINT client, const KeysHeld& keys) {
    m_lastPointed = top;
    QtWindowBackend* backend = m_backend.get();
    QTimer::singleShot(0, QCoreApplication::instance(), [backend, step, top, client, keys] {
        QWidget* widget = backend->Widget(top);
        if (widget == nullptr) return;
        QWindow* native = widget->window()->windowHandle();
        const QPoint at = widget->mapTo(widget->window(), QPoint(client.x, client.y));
        switch (step) {
        case MouseStep::Press:
            QTest::mousePress(native, Qt::LeftButton, ModifiersOf(keys), at);
            break;
        case MouseStep::Move: QTest::mouseMove(native, at); break;
        case MouseStep::Release:
            QTest::mouseRelease(native, Qt::LeftButton, ModifiersOf(keys), at);
            break;
        }
    });
}

void QtSeam::Press(HWND top, POINT client, const KeysHeld& keys) {
    PlayMouse(MouseStep::Press, top, client, keys);
}

void QtSeam::Move(HWND top, POINT client, const KeysHeld& keys) {
    PlayMouse(MouseStep::Move, top, client, keys);
}

void QtSeam::Release(HWND top, POINT client, const KeysHeld& keys) {
    PlayMouse(MouseStep::Release, top, client, keys);
}

void QtSeam::Key(UINT virtualKey, const KeysHeld& keys) {
    QTimer::singleShot(0, QCoreApplication::instance(), [virtualKey, keys] {
        if (QWindow* focused = QGuiApplication::focusWindow()) {
            QTest::keyClick(focused, QtKeyOf(virtualKey), ModifiersOf(keys));
        }
    });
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

// What the program set shows as the widget's own cursor; a control showing its own again has
// none set, or the one it keeps of its own, which is none of the program's shapes.
std::optional<CursorShape> QtSeam::CursorOn(HWND window) const {
    QWidget* widget = m_backend->Widget(window);
    if (widget == nullptr || !widget->testAttribute(Qt::WA_SetCursor)) return std::nullopt;
    for (CursorShape shape : {CursorShape::Arrow, CursorShape::SizeNWSE, CursorShape::SizeNESW,
                              CursorShape::SizeWE, CursorShape::SizeNS, CursorShape::SizeAll}) {
        if (widget->cursor().shape() == QtCursorShape(shape)) return shape;
    }
    return std::nullopt;
}
