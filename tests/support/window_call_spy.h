// The program's calls into the window layer as it made them, before the layer decodes them
// into the backend's intents: the exact arguments of SetWindowPos, ShowWindow, InvalidateRect,
// SendMessageA and DefWindowProcA. The test executables are linked with each of these wrapped
// (the linker's --wrap, set up in tests/CMakeLists.txt), so that the spy sees every call that
// crosses into the window layer from another file, and the program itself carries no hook.
#pragma once

#include "platform/window_layer/win_types.h"

struct WindowCall {
    enum class Function { SetWindowPos, ShowWindow, InvalidateRect, SendMessage, DefWindowProc };
    Function function;
    HWND window = nullptr;
    HWND insertAfter = nullptr;       // SetWindowPos
    int x = 0, y = 0, cx = 0, cy = 0; // SetWindowPos
    UINT flags = 0; // SetWindowPos flags, ShowWindow command, InvalidateRect erase
    RECT rect{};    // InvalidateRect, unless wholeClient
    bool wholeClient = false;
    UINT message = 0; // SendMessage, DefWindowProc
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class WindowCallWatcher {
public:
    virtual ~WindowCallWatcher() = default;
    // Called before the window layer handles the call.
    virtual void Called(const WindowCall& call) = 0;
};

// Installs the one watcher (null: none). The caller keeps ownership.
void WatchWindowCalls(WindowCallWatcher* watcher);
