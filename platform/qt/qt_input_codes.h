// Translation of Qt's input codes into the window layer's: virtual keys, the key-state flags
// of mouse messages, mouse messages by button, and cursor shapes. Qt enums travel as int so
// that this header needs no Qt include.
#pragma once

#include "platform/window_layer/win_types.h"
#include "platform/window_layer/window_backend.h"

// The virtual key of a Qt::Key; 0 for a key the program has no code for.
UINT VirtualKeyFromQtKey(int key);
// MK_ flags from Qt::MouseButtons and Qt::KeyboardModifiers.
WPARAM MouseKeyFlags(int buttons, int modifiers);
// The message of a press or release of a Qt::MouseButton; 0 for a button the program ignores.
UINT MouseButtonMessage(int button, bool pressed);
// The Qt::CursorShape that shows a cursor shape.
int QtCursorShape(CursorShape shape);
