/*
 * Delivers messages either at once, by calling the window's procedure, or later, through one
 * first-in first-out queue shared by all windows. Posting appends to the queue; GetMessageA takes
 * from its front, waiting in the backend while it is empty, and the caller passes the result to
 * DispatchMessageA. Queued input also carries a record of the held keys, which goes to the
 * key-state code when the message is taken. A quit request is a flag and an exit code kept beside
 * the queue, and becomes WM_QUIT only when the queue is empty.
 */
#include "platform/window_layer/win_queue.h"

#include <deque>
#include <optional>

#include "platform/window_layer/win_controls.h"
#include "platform/window_layer/win_input.h"
#include "platform/window_layer/win_internal.h"
#include "platform/window_layer/win_key_state.h"
#include "platform/window_layer/win_paint.h"
#include "platform/window_layer/win_window_table.h"
#include "platform/window_layer/win_windows.h"

namespace {

struct QueuedMessage {
    MSG msg;
    std::optional<KeysHeld> keys; // with input that the window system queued
};
std::deque<QueuedMessage> g_queue;
bool g_quitPosted = false;
int g_exitCode = 0;

// The default cursor: the arrow, or a standard control's own cursor when the pointer is over
// one (the message then names the control as the window under the pointer).
LRESULT DefaultCursor(HWND window, WPARAM wParam, LPARAM lParam) {
    if (LOWORD(lParam) != HTCLIENT) return FALSE;
    const HWND under = reinterpret_cast<HWND>(wParam);
    const WindowRecord* control = under != window ? FindWindowRecord(under) : nullptr;
    // A null procedure marks a standard control. A child with a procedure of its own gets the
    // arrow, as does an unknown handle.
    if (control != nullptr && control->procedure == nullptr) {
        CurrentWindowBackend().ShowControlCursor(under);
    } else {
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    }
    return TRUE;
}

} // namespace

void ResetMessageQueue() {
    g_queue.clear();
    g_quitPosted = false;
    g_exitCode = 0;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* record = FindWindowRecord(window);
    if (record == nullptr) return 0;
    // The procedure may destroy its window, so the record must not be used after this call.
    if (record->procedure != nullptr) return record->procedure(window, message, wParam, lParam);
    return SendControlMessage(window, *record, message, wParam, lParam);
}

namespace {

BOOL Queue(HWND window, UINT message, WPARAM wParam, LPARAM lParam, std::optional<KeysHeld> keys) {
    // A null window is accepted: the message is queued, but DispatchMessageA answers 0 for it.
    if (window != nullptr && !IsWindow(window)) return FALSE;
    MSG msg{window, message, wParam, lParam, 0, {0, 0}};
    if (HasWindowBackend()) msg.pt = CurrentWindowBackend().PointerPosition();
    g_queue.push_back(QueuedMessage{msg, keys});
    return TRUE;
}

} // namespace

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return Queue(window, message, wParam, lParam, std::nullopt);
}

BOOL PostInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                      const KeysHeld& keys) {
    // A refused message is not reported to the key-state code, so NoteInputQueued is called only
    // for input that is really in the queue.
    if (!Queue(window, message, wParam, lParam, keys)) return FALSE;
    NoteInputQueued();
    return TRUE;
}

BOOL PeekPostedMessage(LPMSG msg) {
    if (g_queue.empty()) return FALSE;
    // Copied before pop_front, which destroys the element.
    const QueuedMessage taken = g_queue.front();
    g_queue.pop_front();
    *msg = taken.msg;
    if (taken.keys) NoteInputTaken(*taken.keys);
    return TRUE;
}

BOOL GetMessageA(LPMSG msg, HWND, UINT, UINT) {
    for (;;) {
        // A WM_QUIT that was itself posted also ends the loop with FALSE, leaving g_quitPosted as
        // it is.
        if (PeekPostedMessage(msg)) return msg->message != WM_QUIT;
        if (g_quitPosted) {
            // Like the native queue, the quit request comes out once everything else has.
            g_quitPosted = false;
            *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(g_exitCode), 0, 0, {0, 0}};
            return FALSE;
        }
        CurrentWindowBackend().WaitForMessages();
    }
}

BOOL TranslateMessage(const MSG*) {
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (msg == nullptr || msg->hwnd == nullptr) return 0;
    WindowRecord* record = FindWindowRecord(msg->hwnd);
    // The window may have been destroyed since the message was queued; such a message is dropped
    // here.
    if (record == nullptr || record->procedure == nullptr) return 0;
    return record->procedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
    // A second call before the request is taken replaces the exit code.
    g_quitPosted = true;
    g_exitCode = exitCode;
}

BOOL IsQuitPosted() {
    return g_quitPosted;
}

BOOL HasPostedMessages() {
    return g_queue.empty() ? FALSE : TRUE;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(window)) return 0;
    switch (message) {
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_SETCURSOR: return DefaultCursor(window, wParam, lParam);
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    default: return 0;
    }
}
