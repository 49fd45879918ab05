// Windows, messages and painting: handles, window procedures, the parent tree, the posted
// message queue and default processing. The window layer keeps this bookkeeping itself and
// passes what a window system must do to the installed WindowBackend.
#pragma once

#include "platform/window_layer/win_messages.h"
#include "platform/window_layer/win_types.h"

// Window classes. The program registers its own class names with their procedure; any other
// name is taken as a standard control class that the backend provides.
BOOL RegisterWindowClass(LPCSTR className, WNDPROC procedure);

// Windows. A program window gets WM_CREATE from within CreateWindowExA; when its procedure
// answers -1 the window is destroyed again and the result is null.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                     void* param);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
HWND GetParent(HWND window);
DWORD GetWindowStyle(HWND window);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL ShowWindow(HWND window, int command);
BOOL SetWindowTextA(HWND window, LPCSTR text);
BOOL GetClientRect(HWND window, LPRECT rect);
BOOL ScreenToClient(HWND window, LPPOINT point);
BOOL ClientToScreen(HWND window, LPPOINT point);

// Messages. SendMessageA calls a program window's procedure directly and passes a standard
// control's messages to the backend. Posted messages are taken in order by GetMessageA, which
// answers FALSE once the queue is empty and PostQuitMessage has been called.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax);
// Takes the next posted message without waiting; FALSE when none is queued.
BOOL PeekPostedMessage(LPMSG msg);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
void PostQuitMessage(int exitCode);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Painting.
BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL erase);
BOOL UpdateWindow(HWND window);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// The feedback rectangle of a running track, drawn over the window's children; shown again
// at each call, erased by EraseTrackFeedback.
BOOL DrawTrackFeedback(HWND window, LPCRECT rect);
BOOL EraseTrackFeedback(HWND window);
