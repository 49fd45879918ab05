// Which device pixels show a logical pixel of a window. Qt's raster painting fills logical pixel
// k over the device pixels from round(k × ratio) up to round((k + 1) × ratio), halves rounded
// up: at a scale such as 1.5 the logical pixels of a window are one and two device pixels wide
// by turns, and a widget whose place in the window is not a whole number of device pixels has
// its pixels laid out on the window's grid, not on one of its own. (The backend's
// PaintedPixelAt answers the same for a pointer's position; this folder includes none of it.)
#pragma once

#include <QRect>

#include <cmath>

// Where the device pixels of logical pixel k begin.
inline int DeviceSpanStart(int logical, qreal ratio) {
    return static_cast<int>(std::floor(logical * ratio + 0.5));
}

// The device pixels of a rectangle of logical window pixels.
inline QRect DevicePixelsOf(const QRect& logical, qreal ratio) {
    if (ratio == 1.0) return logical;
    const int left = DeviceSpanStart(logical.left(), ratio);
    const int top = DeviceSpanStart(logical.top(), ratio);
    return QRect(left, top, DeviceSpanStart(logical.right() + 1, ratio) - left,
                 DeviceSpanStart(logical.bottom() + 1, ratio) - top);
}

// The logical pixel that a device pixel shows (of a row or a column alike).
inline int LogicalPixelAt(int device, qreal ratio) {
    if (ratio == 1.0) return device;
    int logical = static_cast<int>(std::floor((device + 0.5) / ratio));
    while (DeviceSpanStart(logical, ratio) > device)
        --logical;
    while (DeviceSpanStart(logical + 1, ratio) <= device)
        ++logical;
    return logical;
}
