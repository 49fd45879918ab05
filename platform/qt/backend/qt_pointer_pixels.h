// Pointer positions as the window layer's whole pixels: the logical pixel that Qt paints under
// the pointer, so that what answers a press or a cursor request is what is drawn there, at any
// scale.
#pragma once

#include <QPoint>

class QPointF;
class QWidget;
class QWindow;

// The widget's pixel under a position in the widget's own coordinates.
QPoint PixelOfWidgetAt(const QWidget& widget, const QPointF& local);
// The same pixel in screen coordinates. Turned back into the coordinates of any widget of the
// same window, it gives that widget's pixel under the pointer.
QPoint ScreenPixelOfWidgetAt(const QWidget& widget, const QPointF& local);
QPoint ScreenPixelOfWindowAt(const QWindow& window, const QPointF& local);
