// Messages: sent straight to a window's procedure (or to the standard control's handling),
// posted to the one queue that GetMessageA takes them from in order, and the default
// processing of the messages a procedure leaves alone.
#pragma once

#include "platform/window_layer/win_messages.h"
#include "platform/window_layer/win_types.h"

// SendMessageA calls a program window's procedure directly; a standard control's messages are
// answered by the window layer (LB_ADDSTRING, LB_GETCOUNT, STM_SETIMAGE, STM_GETIMAGE) and 0
// for any other. Posted messages are taken in order by GetMessageA, which answers FALSE once
// the queue is empty and PostQuitMessage has been called.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax);
// Takes the next posted message without waiting; FALSE when none is queued.
BOOL PeekPostedMessage(LPMSG msg);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
void PostQuitMessage(int exitCode);
// WM_CLOSE destroys the window; WM_SETCURSOR over the client area shows the arrow (over a
// standard control, the control's own cursor); WM_PAINT validates the window.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
