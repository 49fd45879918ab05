// Which device pixels show a logical pixel of a window. Qt paints logical pixel k over the
// device pixels from round(k × ratio) up to round((k + 1) × ratio): at a scale such as 1.5 the
// logical pixels of a window are one and two device pixels wide by turns, and a widget whose
// place in the window is not a whole number of device pixels has its pixels laid out on the
// window's grid, not on one of its own.
#pragma once

#include <QRect>
#include <QtMath>

// The device pixels of a rectangle of logical window pixels.
inline QRect DevicePixelsOf(const QRect& logical, qreal ratio) {
    if (ratio == 1.0) return logical;
    const int left = qRound(logical.left() * ratio);
    const int top = qRound(logical.top() * ratio);
    return QRect(left, top, qRound((logical.right() + 1) * ratio) - left,
                 qRound((logical.bottom() + 1) * ratio) - top);
}

// The logical pixel that a device pixel shows (of a row or a column alike).
inline int LogicalPixelAt(int device, qreal ratio) {
    if (ratio == 1.0) return device;
    int logical = qFloor((device + 0.5) / ratio);
    while (qRound(logical * ratio) > device)
        --logical;
    while (qRound((logical + 1) * ratio) <= device)
        ++logical;
    return logical;
}
