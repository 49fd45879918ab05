// The program's calls into the window layer as it made them, before the layer decodes them
// into the backend's intents: the exact arguments of SetWindowPos, ShowWindow, InvalidateRect
// and of messages sent to standard controls, and every message that reaches default
// processing. A test that
// checks what the program passes watches it; the program itself never installs a watcher.
#pragma once

#include "platform/window_layer/win_types.h"

struct WindowCall {
    enum class Function {
        SetWindowPos,
        ShowWindow,
        InvalidateRect,
        SendToControl,
        DefaultProcessing
    };
    Function function;
    HWND window = nullptr;
    HWND insertAfter = nullptr;       // SetWindowPos
    int x = 0, y = 0, cx = 0, cy = 0; // SetWindowPos
    UINT flags = 0; // SetWindowPos flags, ShowWindow command, InvalidateRect erase
    RECT rect{};    // InvalidateRect, unless wholeClient
    bool wholeClient = false;
    UINT message = 0; // SendToControl, DefaultProcessing
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class WindowCallWatcher {
public:
    virtual ~WindowCallWatcher() = default;
    virtual void Called(const WindowCall& call) = 0;
};

// Installs the one watcher (null: none). The caller keeps ownership.
void WatchWindowCalls(WindowCallWatcher* watcher);
// Tells the watcher, if there is one.
void TraceWindowCall(const WindowCall& call);
