// CRect's operations that are more than one line.
#include "platform/class_layer/afx_geometry.h"

#include <utility>

void CRect::NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
}
