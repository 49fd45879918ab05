// Window classes and windows: creation and destruction, the parent tree, placement, stacking,
// visibility and client geometry. The window layer keeps each window's record itself,
// applies its rules here (class names, parents, siblings) and passes the window system what
// it must show.
#pragma once

#include "platform/window_layer/win_messages.h"
#include "platform/window_layer/win_types.h"

// Window classes. The program registers its own class names with their procedure; the other
// names it may use are the standard control classes ("BUTTON", "EDIT", "LISTBOX", "COMBOBOX",
// "SCROLLBAR", "STATIC"). Class names are compared without regard to case. A class without a
// background is for windows that paint all of their client area in WM_PAINT: the layer then
// never fills the background before a repaint, so no pixel is painted twice, and
// PAINTSTRUCT::fErase tells the window when it has to erase it itself.
BOOL RegisterWindowClass(LPCSTR className, WNDPROC procedure, BOOL hasBackground = TRUE);

// Windows. A program window gets WM_CREATE from within CreateWindowExA; when its procedure
// answers -1 the window is destroyed again and the result is null. An unknown class, or a
// standard control without a parent, makes no window. A top-level window at CW_USEDEFAULT is
// placed by the window system with a client area of 480 by 400 pixels.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                     void* param);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
HWND GetParent(HWND window);
// The values pass unchanged: a negative width or height stays what the program said, and the
// window shows empty.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// An insert-after window puts the window directly behind it. It must be a sibling: behind
// itself, behind a window of another parent, or any restack of a top-level window (whose
// stacking is the window system's) changes nothing. A null one puts the window on top.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL ShowWindow(HWND window, int command);
BOOL GetClientRect(HWND window, LPRECT rect);
BOOL ScreenToClient(HWND window, LPPOINT point);
