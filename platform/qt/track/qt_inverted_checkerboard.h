// The pixels a track's outline shows: every other pixel of a piece of the client area, on a
// checkerboard fixed to the client area, turned into its inverse. The overlay paints them and
// the X server is sent them, so that both show the same outline.
#pragma once

#include <QImage>
#include <QPoint>

// piece: the window's device pixels under one edge of the outline (a line of pixels), in the
// backing store's format; at: the window's device pixel of its first one; ratio: how many
// device pixels a logical pixel is (DevicePixelsOf); client: the client area's top-left
// logical pixel in the window. Each device pixel takes the turn of the client pixel it shows,
// so the checkerboard stays the same wherever the rectangle lies, and a moving rectangle does
// not flicker between two patterns. At a ratio of 1 with the client area at (0, 0), at is the
// client position of the piece's first pixel.
QImage InvertedCheckerboard(const QImage& piece, QPoint at, qreal ratio = 1.0,
                            QPoint client = QPoint(0, 0));
