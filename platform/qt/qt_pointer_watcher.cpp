/*
 * Records the pointer's global position in the backend for mouse moves, presses, releases and
 * double-clicks, and reports moves over widgets as hovers; every path returns false, so delivery
 * goes on.
 */
#include "platform/qt/qt_pointer_watcher.h"

#include <QMouseEvent>
#include <QWidget>

#include "platform/qt/qt_backend.h"

PointerWatcher::PointerWatcher(QtWindowBackend& backend) : m_backend(backend) {}

bool PointerWatcher::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: break;
    default: return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    m_backend.NotePointer(global);
    auto* widget = qobject_cast<QWidget*>(watched);
    // A receiver that is no widget, such as a QWindow, leaves the duplicate check untouched, so
    // the same move still counts when it reaches the widget.
    if (widget == nullptr || event->type() != QEvent::MouseMove) return false;
    if (mouse->timestamp() == m_lastMoveTimestamp &&
        mouse->globalPosition() == m_lastMovePosition) {
        return false;
    }
    m_lastMoveTimestamp = mouse->timestamp();
    m_lastMovePosition = mouse->globalPosition();
    m_backend.ControlHovered(widget, global);
    return false;
}
