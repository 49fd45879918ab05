/*
 * Counts paints through an event filter on one widget at a time; returning false lets every event
 * reach the widget.
 */
#include "bench/track_path/paint_counter.h"

#include <QEvent>

void PaintCounter::Watch(QWidget* widget) {
    if (widget == nullptr || widget == m_watched) return;
    if (m_watched) m_watched->removeEventFilter(this);
    m_watched = widget;
    widget->installEventFilter(this);
}

bool PaintCounter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_watched && event->type() == QEvent::Paint) ++m_paints;
    return false;
}
