// Watches every mouse event of the application before it is delivered: it keeps the pointer's
// screen position (on some platforms QCursor::pos does not follow synthesized input) and the
// position as the window system reported it, and passes hover moves over standard controls on
// to the backend. It also tells the backend when a shortcut or a popup takes the input.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWindow>

class QMouseEvent;
class QWidget;
class QtWindowBackend;

class PointerWatcher : public QObject {
    Q_OBJECT

public:
    explicit PointerWatcher(QtWindowBackend& backend);

    // The position of a widget's mouse event, in the widget's coordinates, as the window
    // system reported it. Qt rounds the positions it hands on from a window to a widget; the
    // window's own event, which comes first, keeps the fractions of a logical pixel that a
    // scale factor makes.
    QPointF PositionIn(const QWidget& widget, const QMouseEvent& event) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The last mouse event that reached a window, before Qt handed it on to a widget.
    struct WindowEvent {
        QPointer<QWindow> window;
        QPointF position; // in the window's coordinates
        QPointF global;
        quint64 timestamp = 0;
        QEvent::Type type = QEvent::None;
    };
    bool CameThroughWindowEvent(const QWidget& widget, const QMouseEvent& event) const;
    static bool TakesTheInput(QObject* watched, const QEvent& event);

    QtWindowBackend& m_backend;
    WindowEvent m_windowEvent;
    // A move that a control's part ignores comes again for the control itself: once is enough.
    quint64 m_lastMoveTimestamp = 0;
    QPointF m_lastMovePosition;
};
