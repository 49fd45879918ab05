// The outline of a track's rectangle, one pixel wide: what changes on screen when it moves, for
// the overlay that paints it and for the X server that draws it.
#pragma once

#include <QRect>
#include <QRegion>

#include <algorithm>
#include <array>

// The four one-pixel edges as one region. A press and every painted move ask for it: a
// rectangle at least three pixels each way is the top row, the two columns between and the
// bottom row, which is already how a region holds its bands, and it is built from them
// without region arithmetic.
inline QRegion OutlineOf(const QRect& rect) {
    if (rect.isEmpty()) return {};
    if (rect.width() < 3 || rect.height() < 3)
        return QRegion(rect).subtracted(QRegion(rect.adjusted(1, 1, -1, -1)));
    const QRect bands[] = {
        QRect(rect.left(), rect.top(), rect.width(), 1),
        QRect(rect.left(), rect.top() + 1, 1, rect.height() - 2),
        QRect(rect.right(), rect.top() + 1, 1, rect.height() - 2),
        QRect(rect.left(), rect.bottom(), rect.width(), 1),
    };
    QRegion outline;
    outline.setRects(bands, 4);
    return outline;
}

// The same edges as rectangles of their own: top and bottom rows, then the columns between.
inline std::array<QRect, 4> EdgesOf(const QRect& rect) {
    if (rect.isEmpty()) return {};
    const int inner = std::max(rect.height() - 2, 0);
    return {QRect(rect.left(), rect.top(), rect.width(), 1),
            QRect(rect.left(), rect.bottom(), rect.width(), 1),
            QRect(rect.left(), rect.top() + 1, 1, inner),
            QRect(rect.right(), rect.top() + 1, 1, inner)};
}
