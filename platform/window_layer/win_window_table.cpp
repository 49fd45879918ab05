/*
 * Holds one shared map of window records and finds them by handle.
 */
#include "platform/window_layer/win_window_table.h"

std::unordered_map<HWND, WindowRecord>& WindowRecords() {
    static std::unordered_map<HWND, WindowRecord> windows;
    return windows;
}

WindowRecord* FindWindowRecord(HWND window) {
    auto it = WindowRecords().find(window);
    // The pointer stays valid through later inserts, until its own record is erased.
    return it == WindowRecords().end() ? nullptr : &it->second;
}
