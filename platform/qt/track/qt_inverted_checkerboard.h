// The pixels a track's outline shows: every other pixel of a piece of the client area, on a
// checkerboard fixed to the client area, turned into its inverse. The overlay paints them and
// the X server is sent them, so that both show the same outline.
#pragma once

#include <QImage>
#include <QPoint>

// piece: the client area's pixels under one edge of the outline (a line of pixels), in the
// backing store's format; origin: the client position of its first pixel. The checkerboard
// stays the same wherever the rectangle lies, so that a moving rectangle does not flicker
// between two patterns.
QImage InvertedCheckerboard(const QImage& piece, QPoint origin);
