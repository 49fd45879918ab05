// The window layer's record of every window it handed out, shared by its source files: what
// the program asked for and what the layer answers itself without asking the window system.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/window_layer/win_types.h"

struct WindowRecord {
    WNDPROC procedure = nullptr; // null for a standard control, which the backend drives
    HWND parent = nullptr;
    DWORD style = 0;
    std::string className; // a standard control's class in capitals; empty for program windows
    // The rectangle last asked for, in the parent's client coordinates, with its true extent
    // (a negative width stays negative here). A top-level window placed by the window system
    // has none: defaultPlacement is then set.
    RECT rect{};
    bool defaultPlacement = false;
    bool destroying = false;
    // A repaint is pending from the window's showing or an invalidation, and whether that
    // repaint erases the background first.
    bool paintPending = false;
    bool eraseOnPaint = false;
    bool hasBackground = true; // false: the window paints all of its client area itself
    int listLines = 0;         // list boxes: the lines added so far
    HBITMAP image = nullptr;   // bitmap statics: the picture set last
};

std::unordered_map<HWND, WindowRecord>& WindowRecords();
// The window's record; null for a handle that names no window (any more).
WindowRecord* FindWindowRecord(HWND window);
