// Mouse capture, the pointer, key state and cursors.
#pragma once

#include "platform/window_layer/win_messages.h"
#include "platform/window_layer/win_types.h"

// Input.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
BOOL GetCursorPos(LPPOINT point);
short GetKeyState(int virtualKey);
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR cursorName);
HCURSOR SetCursor(HCURSOR cursor);
