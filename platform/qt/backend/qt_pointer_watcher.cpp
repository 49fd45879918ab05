#include "platform/qt/backend/qt_pointer_watcher.h"

#include <QMouseEvent>
#include <QWidget>
#include <cmath>

#include "platform/qt/backend/qt_backend.h"
#include "platform/qt/backend/qt_pointer_pixels.h"

PointerWatcher::PointerWatcher(QtWindowBackend& backend) : m_backend(backend) {}

QPointF PointerWatcher::PositionIn(const QWidget& widget, const QMouseEvent& event) const {
    if (!CameThroughWindowEvent(widget, event)) return event.position();
    return m_windowEvent.position - QPointF(widget.mapTo(widget.window(), QPoint(0, 0)));
}

// The widget's event is the window's, handed on, when it is of the same kind, time and place;
// Qt moves the place by less than a pixel.
bool PointerWatcher::CameThroughWindowEvent(const QWidget& widget, const QMouseEvent& event) const {
    const QPointF moved = event.globalPosition() - m_windowEvent.global;
    return m_windowEvent.window != nullptr &&
           m_windowEvent.window == widget.window()->windowHandle() &&
           m_windowEvent.timestamp == event.timestamp() && m_windowEvent.type == event.type() &&
           std::abs(moved.x()) < 1 && std::abs(moved.y()) < 1;
}

// A shortcut (the menu bar's mnemonics among them) and a popup take the input from whatever
// holds the capture; the shortcut is seen before its receiver handles it.
bool PointerWatcher::TakesTheInput(QObject* watched, const QEvent& event) {
    if (event.type() == QEvent::Shortcut) return true;
    if (event.type() != QEvent::Show) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget != nullptr && widget->windowType() == Qt::Popup;
}

bool PointerWatcher::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: break;
    default:
        if (TakesTheInput(watched, *event)) m_backend.InputTakenElsewhere();
        return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (auto* window = qobject_cast<QWindow*>(watched)) {
        m_windowEvent = WindowEvent{window, mouse->position(), mouse->globalPosition(),
                                    mouse->timestamp(), event->type()};
        m_backend.NotePointer(ScreenPixelOfWindowAt(*window, mouse->position()));
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) return false;
    // An event sent to a widget directly has only its own position to go by.
    if (!CameThroughWindowEvent(*widget, *mouse)) {
        m_backend.NotePointer(ScreenPixelOfWidgetAt(*widget, mouse->position()));
    }
    if (event->type() != QEvent::MouseMove) return false;
    if (mouse->timestamp() == m_lastMoveTimestamp &&
        mouse->globalPosition() == m_lastMovePosition) {
        return false;
    }
    m_lastMoveTimestamp = mouse->timestamp();
    m_lastMovePosition = mouse->globalPosition();
    m_backend.ControlHovered(widget, mouse->globalPosition().toPoint());
    return false;
}
