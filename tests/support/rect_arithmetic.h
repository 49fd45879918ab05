// The rectangle arithmetic the tests' backends do for themselves, as a window system would:
// a backend sees only the seam's types, whose RECT has no operations of its own. A rectangle
// holds its left and top edges, not its right and bottom ones.
#pragma once

#include <algorithm>

#include "platform/window_layer/win_types.h"

namespace rect_arithmetic {

inline bool Contains(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

inline bool IsEmpty(const RECT& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

inline RECT Union(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

inline RECT Intersection(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

} // namespace rect_arithmetic
