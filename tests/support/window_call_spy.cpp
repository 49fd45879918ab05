// The wrappers the linker puts in the place of the window layer's functions. Each tells the
// watcher, then calls the real function (the linker's __real_ name for it). The symbols are
// the functions' C++ names as the compiler mangles them, given by tests/CMakeLists.txt, which
// also passes the linker the matching --wrap options: a name that no longer matches the
// function leaves its __real_ name undefined, and the tests fail to link.
#include "tests/support/window_call_spy.h"

#include "platform/window_layer/win_queue.h"
#include "platform/window_layer/win_windows.h"

#define PELLODEX_REAL(symbol) __asm__("__real_" symbol)
#define PELLODEX_WRAP(symbol) __asm__("__wrap_" symbol)

namespace {

WindowCallWatcher* g_watcher = nullptr;

void Tell(const WindowCall& call) {
    if (g_watcher != nullptr) g_watcher->Called(call);
}

} // namespace

void WatchWindowCalls(WindowCallWatcher* watcher) {
    g_watcher = watcher;
}

BOOL RealSetWindowPos(HWND, HWND, int, int, int, int, UINT)
    PELLODEX_REAL(PELLODEX_SYMBOL_SetWindowPos);
BOOL RealShowWindow(HWND, int) PELLODEX_REAL(PELLODEX_SYMBOL_ShowWindow);
BOOL RealInvalidateRect(HWND, LPCRECT, BOOL) PELLODEX_REAL(PELLODEX_SYMBOL_InvalidateRect);
LRESULT RealSendMessageA(HWND, UINT, WPARAM, LPARAM) PELLODEX_REAL(PELLODEX_SYMBOL_SendMessageA);
LRESULT RealDefWindowProcA(HWND, UINT, WPARAM, LPARAM)
    PELLODEX_REAL(PELLODEX_SYMBOL_DefWindowProcA);

BOOL SpySetWindowPos(HWND, HWND, int, int, int, int, UINT)
    PELLODEX_WRAP(PELLODEX_SYMBOL_SetWindowPos);
BOOL SpyShowWindow(HWND, int) PELLODEX_WRAP(PELLODEX_SYMBOL_ShowWindow);
BOOL SpyInvalidateRect(HWND, LPCRECT, BOOL) PELLODEX_WRAP(PELLODEX_SYMBOL_InvalidateRect);
LRESULT SpySendMessageA(HWND, UINT, WPARAM, LPARAM) PELLODEX_WRAP(PELLODEX_SYMBOL_SendMessageA);
LRESULT SpyDefWindowProcA(HWND, UINT, WPARAM, LPARAM) PELLODEX_WRAP(PELLODEX_SYMBOL_DefWindowProcA);

BOOL SpySetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Tell(WindowCall{.function = WindowCall::Function::SetWindowPos,
                    .window = window,
                    .insertAfter = insertAfter,
                    .x = x,
                    .y = y,
                    .cx = cx,
                    .cy = cy,
                    .flags = flags});
    return RealSetWindowPos(window, insertAfter, x, y, cx, cy, flags);
}

BOOL SpyShowWindow(HWND window, int command) {
    Tell(WindowCall{.function = WindowCall::Function::ShowWindow,
                    .window = window,
                    .flags = static_cast<UINT>(command)});
    return RealShowWindow(window, command);
}

BOOL SpyInvalidateRect(HWND window, LPCRECT rect, BOOL erase) {
    Tell(WindowCall{.function = WindowCall::Function::InvalidateRect,
                    .window = window,
                    .flags = static_cast<UINT>(erase),
                    .rect = rect != nullptr ? *rect : RECT{},
                    .wholeClient = rect == nullptr});
    return RealInvalidateRect(window, rect, erase);
}

LRESULT SpySendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Tell(WindowCall{.function = WindowCall::Function::SendMessage,
                    .window = window,
                    .message = message,
                    .wParam = wParam,
                    .lParam = lParam});
    return RealSendMessageA(window, message, wParam, lParam);
}

// Only for a window that exists, as the default processing does nothing for another.
LRESULT SpyDefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsWindow(window)) {
        Tell(WindowCall{.function = WindowCall::Function::DefWindowProc,
                        .window = window,
                        .message = message,
                        .wParam = wParam,
                        .lParam = lParam});
    }
    return RealDefWindowProcA(window, message, wParam, lParam);
}
