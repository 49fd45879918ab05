// ControlKind names the standard window class of a tracked control, and GetControlClassName
// turns it into the class name the window layer creates the control's window with.
#pragma once

#include "platform/window_layer/win_types.h"

// The six kinds of standard control a tracked control can be. The value is passed on as a
// plain 32-bit integer, so a value outside this list can reach GetControlClassName.
enum ControlKind : int {
    kindScrollBar = 0,
    kindStatic = 1,
    kindButton = 2,
    kindEdit = 3,
    kindListBox = 4,
    kindComboBox = 5,
};

// The predefined window class of the kind, in capitals ("SCROLLBAR", "STATIC", ...), or the
// empty string for any value outside the list, negative ones included. The string lives for
// the whole run.
LPCSTR GetControlClassName(ControlKind kind);
