/*
 * Recognises the standard control classes by name and handles the four messages they take, using
 * the window's record together with the backend. SendControlMessage picks the handler. A change
 * goes to the backend first and enters the record only when the backend accepts it, so the queries
 * can be answered from the record alone. The checks compare className with names in capitals, so a
 * record must hold the form StandardClassName returns.
 */
#include "platform/window_layer/win_controls.h"

#include <algorithm>
#include <cctype>

#include "platform/window_layer/win_internal.h"
#include "platform/window_layer/win_messages.h"
#include "platform/window_layer/win_window_table.h"

namespace {

constexpr const char* kStandardClasses[] = {"BUTTON",   "EDIT",      "LISTBOX",
                                            "COMBOBOX", "SCROLLBAR", "STATIC"};

// Answers the new line's number, or LB_ERRSPACE when the list cannot take it.
LRESULT AddListLine(HWND listBox, WindowRecord& record, LPARAM lParam) {
    if (record.className != "LISTBOX" || lParam == 0) return 0;
    if (!CurrentWindowBackend().AddListLine(listBox, reinterpret_cast<LPCSTR>(lParam))) {
        return LB_ERRSPACE;
    }
    // The number is the count before this line is added: the first line gets 0, and LB_GETCOUNT
    // then answers 1.
    return record.listLines++;
}

// Answers the bitmap shown before, as the native control does.
LRESULT SetImage(HWND control, WindowRecord& record, WPARAM type, LPARAM lParam) {
    if (!IsBitmapStatic(record) || type != IMAGE_BITMAP) return 0;
    const auto bitmap = reinterpret_cast<HBITMAP>(lParam);
    // A picture the control cannot show leaves the one before in place.
    if (!CurrentWindowBackend().ShowImage(control, bitmap)) return 0;
    const HBITMAP previous = record.image;
    record.image = bitmap;
    // The earlier bitmap is handed back and not freed; with none before, the answer is 0.
    return reinterpret_cast<LRESULT>(previous);
}

} // namespace

std::string InCapitals(std::string text) {
    // The unsigned char parameter keeps bytes above 127 from reaching toupper as negative numbers,
    // which it does not accept.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string StandardClassName(const std::string& className) {
    std::string capitals = InCapitals(className);
    for (const char* standard : kStandardClasses) {
        if (capitals == standard) return capitals;
    }
    return {};
}

bool IsBitmapStatic(const WindowRecord& control) {
    return control.className == "STATIC" && (control.style & SS_TYPEMASK) == SS_BITMAP;
}

LRESULT SendControlMessage(HWND control, WindowRecord& record, UINT message, WPARAM wParam,
                           LPARAM lParam) {
    switch (message) {
    case LB_ADDSTRING: return AddListLine(control, record, lParam);
    case LB_GETCOUNT: return record.className == "LISTBOX" ? record.listLines : 0;
    case STM_SETIMAGE: return SetImage(control, record, wParam, lParam);
    case STM_GETIMAGE: return IsBitmapStatic(record) ? reinterpret_cast<LRESULT>(record.image) : 0;
    default: return 0;
    }
}
