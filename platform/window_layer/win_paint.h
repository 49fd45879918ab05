// Painting. A program window's client area is painted only from a WM_PAINT that the window
// layer sends itself (ReportPaint, when the window system paints, or UpdateWindow): only
// there does BeginPaint hand out a drawing context, one at a time.
#pragma once

#include "platform/window_layer/win_types.h"

// Schedules one repaint of the area (null: the whole client area); erase asks for the
// background to be filled before WM_PAINT. Requests before the repaint add up.
BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL erase);
// Paints a program window at once when a repaint is pending (after an invalidation, or once
// the window has been shown); otherwise does nothing.
BOOL UpdateWindow(HWND window);
// Null outside the window's own WM_PAINT sent by the window layer, and for a second call
// while the first is open. PAINTSTRUCT::fErase is TRUE when the repaint asked for the
// background (every paint the window system starts on its own does): the layer has filled it,
// or, for a class without a background, the window must; rcPaint is the area being painted.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// The feedback rectangle of a running track, drawn over the window's children; shown again
// at each call, erased by EraseTrackFeedback.
BOOL DrawTrackFeedback(HWND window, LPCRECT rect);
BOOL EraseTrackFeedback(HWND window);
