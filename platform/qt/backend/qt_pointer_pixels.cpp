#include "platform/qt/backend/qt_pointer_pixels.h"

#include <QPointF>
#include <QWidget>
#include <QWindow>

#include "platform/qt/backend/qt_input_codes.h"

namespace {

// Painting is laid out from the top-level window's corner, which lies on a device pixel's
// corner; a widget's offset in its window is whole logical pixels.
QPoint PixelFromCorner(const QPointF& fromCorner, double devicePixelRatio) {
    return QPoint(PaintedPixelAt(fromCorner.x(), devicePixelRatio),
                  PaintedPixelAt(fromCorner.y(), devicePixelRatio));
}

} // namespace

QPoint PixelOfWidgetAt(const QWidget& widget, const QPointF& local) {
    const QPoint offset = widget.mapTo(widget.window(), QPoint(0, 0));
    return PixelFromCorner(local + offset, widget.devicePixelRatioF()) - offset;
}

QPoint ScreenPixelOfWidgetAt(const QWidget& widget, const QPointF& local) {
    return PixelOfWidgetAt(widget, local) + widget.mapToGlobal(QPoint(0, 0));
}

QPoint ScreenPixelOfWindowAt(const QWindow& window, const QPointF& local) {
    return PixelFromCorner(local, window.devicePixelRatio()) + window.mapToGlobal(QPoint(0, 0));
}
