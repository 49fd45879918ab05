// Translation of Qt's input codes into the seam's: virtual keys, the keys held with an event,
// pointer buttons, cursor shapes, and pointer positions into pixels. Qt enums travel as int
// so that this header needs no Qt include.
#pragma once

#include "platform/window_layer/win_types.h"
#include "platform/window_layer/window_backend.h"
#include "platform/window_layer/window_backend_reports.h"

// The virtual key of a Qt::Key; 0 for a key the program has no code for.
UINT VirtualKeyFromQtKey(int key);
// The keys held with an input event, from Qt::MouseButtons and Qt::KeyboardModifiers.
KeysHeld KeysOf(int buttons, int modifiers);
// The pointer button of a Qt::MouseButton; None for a button the program ignores.
PointerButton PointerButtonOf(int button);
// The Qt::CursorShape that shows a cursor shape.
int QtCursorShape(CursorShape shape);
// The logical pixel that Qt paints over the device pixel under a logical position, at a
// device pixel ratio. The position is measured from an origin on a device pixel's corner (a
// top-level window's or the screen's). What the pointer answers is then what is drawn under
// it, also where a logical pixel covers a device pixel and a half.
int PaintedPixelAt(double logical, double devicePixelRatio);
