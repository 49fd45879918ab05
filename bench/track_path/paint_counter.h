// Counts the paint events of one widget, so that a benchmark can tell that each move it timed
// was drawn, and how many paints a move cost.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class PaintCounter : public QObject {
public:
    // Starts counting on the widget; the same widget twice is counted once.
    void Watch(QWidget* widget);
    long Paints() const { return m_paints; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_watched;
    long m_paints = 0;
};
