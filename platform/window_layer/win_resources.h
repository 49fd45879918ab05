// The program module's resources, loaded as window-layer handles, and accelerator translation.
#pragma once

#include "platform/window_layer/win_messages.h"
#include "platform/window_layer/win_types.h"

// Resources of the program's own module.
HINSTANCE GetModuleHandleA(LPCSTR moduleName);
HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR bitmapName);
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferSize);
HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR tableName);
// A WM_KEYDOWN or WM_SYSKEYDOWN that matches an entry of the table is sent to the window as
// WM_COMMAND with the entry's command; the answer is TRUE then.
int TranslateAcceleratorA(HWND window, HACCEL table, LPMSG msg);
HMENU LoadMenuA(HINSTANCE instance, LPCSTR menuName);
HICON LoadIconA(HINSTANCE instance, LPCSTR iconName);
BOOL SetWindowIcon(HWND window, HICON icon);
