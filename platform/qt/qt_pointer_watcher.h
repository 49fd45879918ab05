// Watches every mouse event of the application before it is delivered: it keeps the pointer's
// screen position (on some platforms QCursor::pos does not follow synthesized input), and
// passes hover moves over standard controls on to the backend.
#pragma once

#include <QObject>
#include <QPointF>

class QtWindowBackend;

class PointerWatcher : public QObject {
    Q_OBJECT

public:
    explicit PointerWatcher(QtWindowBackend& backend);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QtWindowBackend& m_backend;
    // A move that a control's part ignores comes again for the control itself: once is enough.
    quint64 m_lastMoveTimestamp = 0;
    QPointF m_lastMovePosition;
};
