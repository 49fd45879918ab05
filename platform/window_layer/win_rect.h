// The rectangle functions of the window layer: plain arithmetic on RECT values.
#pragma once

#include "platform/window_layer/win_messages.h"
#include "platform/window_layer/win_types.h"

// Rectangles.
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL CopyRect(LPRECT destination, LPCRECT source);
// Empty when the width or the height is zero or negative.
BOOL IsRectEmpty(LPCRECT rect);
// Without overlap the result is (0, 0, 0, 0) and the answer FALSE.
BOOL IntersectRect(LPRECT destination, LPCRECT a, LPCRECT b);
BOOL EqualRect(LPCRECT a, LPCRECT b);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
BOOL InflateRect(LPRECT rect, int dx, int dy);
BOOL PtInRect(LPCRECT rect, POINT point);
