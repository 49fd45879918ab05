// Mouse capture, the pointer, key state and cursors.
#include "platform/window_layer/win_input.h"

#include <optional>

#include "platform/window_layer/win_internal.h"
#include "platform/window_layer/win_key_state.h"
#include "platform/window_layer/win_user.h"
#include "platform/window_layer/window_backend_reports.h"

namespace {

HWND g_capture = nullptr;
HCURSOR g_cursor = nullptr;
// The key state of the input message taken last, while GetKeyState answers with it.
std::optional<KeysHeld> g_takenKeys;

// Whether the state holds the key down; nothing for a key it does not record.
std::optional<bool> HeldIn(const KeysHeld& keys, int virtualKey) {
    switch (virtualKey) {
    case VK_SHIFT: return keys.shift;
    case VK_CONTROL: return keys.control;
    case VK_MENU: return keys.alt;
    case VK_LBUTTON: return keys.leftButton;
    case VK_RBUTTON: return keys.rightButton;
    default: return std::nullopt;
    }
}

// Standard cursors are handed out as their integer resource names.
CursorShape ShapeOf(HCURSOR cursor) {
    switch (reinterpret_cast<std::uintptr_t>(cursor)) {
    case 32642: return CursorShape::SizeNWSE;
    case 32643: return CursorShape::SizeNESW;
    case 32644: return CursorShape::SizeWE;
    case 32645: return CursorShape::SizeNS;
    case 32646: return CursorShape::SizeAll;
    default: return CursorShape::Arrow;
    }
}

} // namespace

void ResetInputState() {
    g_capture = nullptr;
    g_cursor = nullptr;
    g_takenKeys.reset();
}

void NoteInputTaken(const KeysHeld& keys) {
    g_takenKeys = keys;
}

void NoteInputQueued() {
    g_takenKeys.reset();
}

HWND SetCapture(HWND window) {
    HWND previous = g_capture;
    if (!IsWindow(window)) return previous;
    g_capture = window;
    CurrentWindowBackend().GrabPointer(window);
    return previous;
}

BOOL ReleaseCapture() {
    if (g_capture == nullptr) return TRUE;
    g_capture = nullptr;
    CurrentWindowBackend().ReleasePointer();
    return TRUE;
}

HWND GetCapture() {
    return g_capture;
}

void ReportCaptureLost() {
    HWND window = g_capture;
    if (window == nullptr) return;
    g_capture = nullptr;
    // Posted, so that a modal loop waiting for input wakes up and sees the capture gone.
    PostMessageA(window, WM_CAPTURECHANGED, 0, 0);
}

BOOL GetCursorPos(LPPOINT point) {
    if (point == nullptr) return FALSE;
    *point = CurrentWindowBackend().PointerPosition();
    return TRUE;
}

short GetKeyState(int virtualKey) {
    std::optional<bool> down;
    if (g_takenKeys) down = HeldIn(*g_takenKeys, virtualKey);
    if (!down) down = CurrentWindowBackend().IsKeyDown(static_cast<UINT>(virtualKey));
    return *down ? static_cast<short>(-0x8000) : static_cast<short>(0);
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR cursorName) {
    if (!IS_INTRESOURCE(cursorName)) return nullptr;
    return reinterpret_cast<HCURSOR>(const_cast<char*>(cursorName));
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR previous = g_cursor;
    g_cursor = cursor;
    if (cursor != nullptr) CurrentWindowBackend().ShowCursorShape(ShapeOf(cursor));
    return previous;
}
