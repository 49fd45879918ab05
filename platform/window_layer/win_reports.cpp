// Where a backend's reports come in, the functions of window_backend_reports.h and no other
// way: each becomes the message the program sees, queued for GetMessageA or sent to the window
// procedure at once, as a native window system delivers it. The backend never sends a message
// itself.
#include "platform/window_layer/window_backend_reports.h"

#include "platform/window_layer/win_key_state.h"
#include "platform/window_layer/win_messages.h"
#include "platform/window_layer/win_queue.h"
#include "platform/window_layer/win_windows.h"

namespace {

UINT PointerMessage(const PointerReport& report) {
    const bool left = report.button == PointerButton::Left;
    switch (report.action) {
    case PointerAction::Move: return WM_MOUSEMOVE;
    case PointerAction::Press:
        if (report.button == PointerButton::None) return WM_NULL;
        return left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
    case PointerAction::Release:
        if (report.button == PointerButton::None) return WM_NULL;
        return left ? WM_LBUTTONUP : WM_RBUTTONUP;
    }
    return WM_NULL;
}

// The MK_ flags of a mouse message.
WPARAM MouseKeyFlags(const KeysHeld& keys) {
    WPARAM flags = 0;
    if (keys.leftButton) flags |= MK_LBUTTON;
    if (keys.rightButton) flags |= MK_RBUTTON;
    if (keys.shift) flags |= MK_SHIFT;
    if (keys.control) flags |= MK_CONTROL;
    return flags;
}

} // namespace

void ReportPointer(HWND window, const PointerReport& report) {
    const UINT message = PointerMessage(report);
    if (message == WM_NULL) return;
    PostInputMessage(window, message, MouseKeyFlags(report.keys),
                     MAKELPARAM(report.client.x, report.client.y), report.keys);
}

// A key with Alt held is a system key, as the native queue delivers it.
void ReportKey(HWND window, UINT virtualKey, const KeysHeld& keys) {
    const UINT message = keys.alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    PostInputMessage(window, message, virtualKey, 1, keys);
}

void ReportMenuCommand(HWND frame, UINT command) {
    PostMessageA(frame, WM_COMMAND, MAKEWPARAM(static_cast<int>(command), 0), 0);
}

void ReportCursorQuery(HWND window, HWND under) {
    SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(under),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

void ReportActivation(HWND frame, bool active) {
    SendMessageA(frame, WM_ACTIVATE, MAKEWPARAM(active ? WA_ACTIVE : WA_INACTIVE, 0), 0);
    if (active) SendMessageA(frame, WM_SETFOCUS, 0, 0);
}

void ReportCloseRequest(HWND frame) {
    SendMessageA(frame, WM_CLOSE, 0, 0);
}

// Nothing can be shown or take input any more, and the program cannot keep the window, so it
// is not asked (no WM_CLOSE): the window is destroyed, and the program sees its WM_DESTROY.
void ReportWindowDestroyed(HWND frame) {
    DestroyWindow(frame);
}

bool MessagesWaiting() {
    return HasPostedMessages() || IsQuitPosted();
}
