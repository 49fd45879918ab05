// The geometry of a rectangle tracker as plain functions: where its handles lie, which edges
// each one drags, the cursor it shows, and the rectangle a drag produces. Hit testing,
// drawing, cursors and tracking all read the one handle table behind these.
#pragma once

#include "platform/class_layer/afx_geometry.h"
#include "platform/window_layer/win_messages.h"

namespace tracker_geometry {

constexpr int kHandleCount = 8; // handles 0 to 7; 8 is the middle
constexpr int kMiddle = 8;

// The square of a handle around the normalised rectangle: inside it, or outside it when
// handlesOutside is true. Corners sit at the corners, side handles centred on their edge.
CRect HandleRect(const CRect& normalized, int handle, int size, bool handlesOutside);

// The standard cursor shown over a handle or the middle, as LoadCursorA names it.
LPCSTR CursorFor(int hit);

// The rectangle after dragging the handle (or the middle) by the offset, computed from the
// rectangle at the press: the handle's own edges follow the pointer, the others stay. Without
// inversion the result is normalised.
CRect DraggedRect(const CRect& atPress, int hit, CSize offset, bool allowInvert);

} // namespace tracker_geometry
