#include "platform/class_layer/tracker_geometry.h"

namespace tracker_geometry {
namespace {

// One row per hit code: which edges follow the pointer, where the handle sits (-1 at the
// left or top edge, 0 centred, 1 at the right or bottom edge) and its cursor.
struct HandleRow {
    bool left, top, right, bottom;
    int column, row;
    LPCSTR cursor; // a standard cursor's resource name, as LoadCursorA takes it
};

// Not constexpr: the cursor names are integer resource names made by a cast.
const HandleRow kHandles[] = {
    {true, true, false, false, -1, -1, IDC_SIZENWSE}, // 0 top-left
    {false, true, true, false, 1, -1, IDC_SIZENESW},  // 1 top-right
    {false, false, true, true, 1, 1, IDC_SIZENWSE},   // 2 bottom-right
    {true, false, false, true, -1, 1, IDC_SIZENESW},  // 3 bottom-left
    {false, true, false, false, 0, -1, IDC_SIZENS},   // 4 top
    {false, false, true, false, 1, 0, IDC_SIZEWE},    // 5 right
    {false, false, false, true, 0, 1, IDC_SIZENS},    // 6 bottom
    {true, false, false, false, -1, 0, IDC_SIZEWE},   // 7 left
    {true, true, true, true, 0, 0, IDC_SIZEALL},      // 8 middle: the whole rectangle
};

// The start of a handle square along one axis.
int HandleStart(int low, int high, int place, int size, bool outside) {
    switch (place) {
    case -1: return outside ? low - size : low;
    case 1: return outside ? high : high - size;
    default: return low + (high - low - size) / 2;
    }
}

} // namespace

CRect HandleRect(const CRect& normalized, int handle, int size, bool handlesOutside) {
    const HandleRow& row = kHandles[handle];
    const int x = HandleStart(normalized.left, normalized.right, row.column, size, handlesOutside);
    const int y = HandleStart(normalized.top, normalized.bottom, row.row, size, handlesOutside);
    return CRect(x, y, x + size, y + size);
}

LPCSTR CursorFor(int hit) {
    return hit >= 0 && hit <= kMiddle ? kHandles[hit].cursor : IDC_ARROW;
}

CRect DraggedRect(const CRect& atPress, int hit, CSize offset, bool allowInvert) {
    CRect result = atPress;
    if (hit < 0 || hit > kMiddle) return result;
    const HandleRow& row = kHandles[hit];
    if (row.left) result.left += offset.cx;
    if (row.right) result.right += offset.cx;
    if (row.top) result.top += offset.cy;
    if (row.bottom) result.bottom += offset.cy;
    if (!allowInvert) result.NormalizeRect();
    return result;
}

} // namespace tracker_geometry
