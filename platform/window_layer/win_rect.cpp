// The rectangle functions of the window layer.
#include <algorithm>

#include "platform/window_layer/win_rect.h"

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (rect == nullptr) return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) {
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL CopyRect(LPRECT destination, LPCRECT source) {
    if (destination == nullptr || source == nullptr) return FALSE;
    *destination = *source;
    return TRUE;
}

BOOL IsRectEmpty(LPCRECT rect) {
    return rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL IntersectRect(LPRECT destination, LPCRECT a, LPCRECT b) {
    if (destination == nullptr || a == nullptr || b == nullptr) return FALSE;
    // The overlap takes the larger left and top and the smaller right and bottom: (0,0,10,10) and
    // (5,5,20,20) give (5,5,10,10). Rectangles that only touch give a zero width or height, which
    // counts as empty. The result is built in a local, so destination may be the same rectangle as
    // a or b.
    RECT overlap{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                 std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(a) || IsRectEmpty(b) || IsRectEmpty(&overlap)) {
        SetRectEmpty(destination);
        return FALSE;
    }
    *destination = overlap;
    return TRUE;
}

BOOL EqualRect(LPCRECT a, LPCRECT b) {
    if (a == nullptr || b == nullptr) return FALSE;
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
    if (rect == nullptr) return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL InflateRect(LPRECT rect, int dx, int dy) {
    if (rect == nullptr) return FALSE;
    // Both sides move, so the width grows by twice dx: (10,10,20,20) with 2 and 3 becomes
    // (8,7,22,23). Negative values shrink it.
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL PtInRect(LPCRECT rect, POINT point) {
    // The right and bottom edges are outside: (0,0,10,10) holds (9,9) but not (10,9).
    return rect != nullptr && point.x >= rect->left && point.x < rect->right &&
           point.y >= rect->top && point.y < rect->bottom;
}
