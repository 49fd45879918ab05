// Translation of Qt's input codes into the window layer's: virtual keys, the key-state flags
// of mouse messages, mouse messages by button, cursor shapes, and pointer positions into
// pixels. Qt enums travel as int so that this header needs no Qt include.
#pragma once

#include "platform/window_layer/win_key_state.h"
#include "platform/window_layer/win_types.h"
#include "platform/window_layer/window_backend.h"

// The virtual key of a Qt::Key; 0 for a key the program has no code for.
UINT VirtualKeyFromQtKey(int key);
// MK_ flags from Qt::MouseButtons and Qt::KeyboardModifiers.
WPARAM MouseKeyFlags(int buttons, int modifiers);
// The key state that travels with an input message, from the same.
InputKeyState KeyStateOf(int buttons, int modifiers);
// The message of a press or release of a Qt::MouseButton; 0 for a button the program ignores.
UINT MouseButtonMessage(int button, bool pressed);
// The Qt::CursorShape that shows a cursor shape.
int QtCursorShape(CursorShape shape);
// The logical pixel that Qt paints over the device pixel under a logical position, at a
// device pixel ratio. The position is measured from an origin on a device pixel's corner (a
// top-level window's or the screen's). What the pointer answers is then what is drawn under
// it, also where a logical pixel covers a device pixel and a half.
int PaintedPixelAt(double logical, double devicePixelRatio);
