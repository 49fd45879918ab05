// The window layer's free functions: windows, messages, painting, input and resources, with the
// semantics the program relies on. They keep the portable bookkeeping themselves and pass what
// a window system must do to the installed WindowBackend.
#pragma once

#include "platform/win_messages.h"
#include "platform/win_types.h"

// Rectangles.
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL CopyRect(LPRECT destination, LPCRECT source);
// Empty when the width or the height is zero or negative.
BOOL IsRectEmpty(LPCRECT rect);
// Without overlap the result is (0, 0, 0, 0) and the answer FALSE.
BOOL IntersectRect(LPRECT destination, LPCRECT a, LPCRECT b);
BOOL EqualRect(LPCRECT a, LPCRECT b);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
BOOL InflateRect(LPRECT rect, int dx, int dy);
BOOL PtInRect(LPCRECT rect, POINT point);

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
HBRUSH CreateSolidBrush(COLORREF color);
BOOL DeleteObject(HGDIOBJ object);
int FillRect(HDC dc, LPCRECT rect, HBRUSH brush);

// Input.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
BOOL GetCursorPos(LPPOINT point);
short GetKeyState(int virtualKey);
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR cursorName);
HCURSOR SetCursor(HCURSOR cursor);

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

// The feedback rectangle of a running track, drawn over the window's children; shown again
// at each call, erased by EraseTrackFeedback.
BOOL DrawTrackFeedback(HWND window, LPCRECT rect);
BOOL EraseTrackFeedback(HWND window);
