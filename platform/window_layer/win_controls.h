// The standard control classes the window layer knows, and the messages the program sends
// them. The layer answers those messages itself (list-box line numbers, the picture set
// before) and passes what must be shown to the backend.
#pragma once

#include <string>

#include "platform/window_layer/win_types.h"

struct WindowRecord;

// The class in capitals when it names a standard control, compared without regard to case
// ("Button" is "BUTTON"); empty for any other name.
std::string StandardClassName(const std::string& className);
// The same name in capitals, for comparing class names without regard to case.
std::string InCapitals(std::string text);

// Whether the control is a static that shows a bitmap (SS_BITMAP) and never its text.
bool IsBitmapStatic(const WindowRecord& control);

// Handles a message sent to a standard control; 0 for one the control does not take.
LRESULT SendControlMessage(HWND control, WindowRecord& record, UINT message, WPARAM wParam,
                           LPARAM lParam);
