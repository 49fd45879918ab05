// Windows and messages: handles, window procedures, the parent tree, the posted-message queue
// and default processing. What a window system must do goes to the installed backend.
#include "platform/window_layer/win_user.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/window_layer/win_input.h"
#include "platform/window_layer/win_internal.h"
#include "platform/window_layer/window_backend.h"

namespace {

// Only the pointer is kept and nothing here deletes it, so the backend must outlive its use by the
// window layer.
WindowBackend* g_backend = nullptr;

struct WindowRecord {
    WNDPROC procedure = nullptr; // null for a standard control, which the backend drives
    HWND parent = nullptr;
    DWORD style = 0;
    // Set at the start of DestroyWindow, so that a nested call for the same window, such as one
    // from its WM_DESTROY handler, returns FALSE instead of starting over.
    bool destroying = false;
};

std::unordered_map<HWND, WindowRecord>& Windows() {
    static std::unordered_map<HWND, WindowRecord> windows;
    return windows;
}

std::unordered_map<std::string, WNDPROC>& WindowClasses() {
    static std::unordered_map<std::string, WNDPROC> classes;
    return classes;
}

// Handles are never reused within a run, so a stale handle can never reach another window.
std::uintptr_t g_nextHandle = 0x1000;

std::deque<MSG> g_queue;
bool g_quitPosted = false;
int g_exitCode = 0;

// The pointer stays valid while other windows are added, since an unordered_map does not move its
// elements, but not once this window is erased. Code that sends a message in between must allow
// for that.
WindowRecord* FindWindow(HWND window) {
    auto it = Windows().find(window);
    return it == Windows().end() ? nullptr : &it->second;
}

} // namespace

// --- backend -------------------------------------------------------------------------------

void InstallWindowBackend(WindowBackend* backend) {
    g_backend = backend;
}

WindowBackend& CurrentWindowBackend() {
    // Callers get a reference and need no null check: without a backend the program stops here.
    if (g_backend == nullptr) {
        std::fprintf(stderr, "no window system backend is installed\n");
        std::abort();
    }
    return *g_backend;
}

// Records are dropped without WM_DESTROY or a call to the backend. The registered classes, the
// installed backend and the handle counter stay, so a handle from before the reset matches no
// later window.
void ResetWindowLayer() {
    Windows().clear();
    g_queue.clear();
    g_quitPosted = false;
    g_exitCode = 0;
    ResetInputState();
    ResetGdiObjects();
}

// --- classes and windows ---------------------------------------------------------------------

BOOL RegisterWindowClass(LPCSTR className, WNDPROC procedure) {
    if (className == nullptr || procedure == nullptr) return FALSE;
    // Registering a name again replaces the procedure for windows created later; existing windows
    // keep the one copied into their record.
    WindowClasses()[className] = procedure;
    return TRUE;
}

HWND CreateWindowExA(DWORD, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                     void* param) {
    if (className == nullptr) return nullptr;
    if (parent != nullptr && FindWindow(parent) == nullptr) return nullptr;
    const bool isChild = (style & WS_CHILD) != 0;
    auto cls = WindowClasses().find(className);
    // An unregistered class name is not an error here: the null procedure makes the window a
    // standard control, and the backend decides whether it can create it.
    WNDPROC procedure = cls == WindowClasses().end() ? nullptr : cls->second;

    WindowCreateRequest request;
    request.handle = reinterpret_cast<HWND>(g_nextHandle++);
    request.className = className;
    request.text = windowName ? windowName : "";
    request.style = style;
    // A default x makes the whole rectangle default, whatever y, width and height say. Otherwise
    // the size becomes edges: x 10, y 20, width 100, height 50 give (10,20,110,70).
    if (x == CW_USEDEFAULT) {
        request.rect = RECT{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
    } else {
        request.rect = RECT{x, y, x + width, y + height};
    }
    request.parent = parent;
    // menuOrId has two meanings: for a child it is the control's number, for any other window a
    // menu handle, which is resolved below once the window exists.
    request.id = isChild ? static_cast<UINT>(reinterpret_cast<std::uintptr_t>(menuOrId)) : 0;
    request.isProgramWindow = procedure != nullptr;
    // The record comes first: a window system may send messages while it makes the window.
    HWND window = request.handle;
    Windows()[window] = WindowRecord{procedure, parent, style, false};
    if (!CurrentWindowBackend().CreateWindow(request)) {
        // The window's object hears that its window is gone, as after a refused WM_CREATE, so
        // that an object which lives only as long as its window does not outlive it.
        if (procedure != nullptr) SendMessageA(window, WM_NCDESTROY, 0, 0);
        Windows().erase(window);
        return nullptr;
    }
    if (!isChild && menuOrId != nullptr) {
        if (const MenuTemplate* menu = MenuFromHandle(menuOrId)) {
            CurrentWindowBackend().SetMenu(window, *menu);
        }
    }
    if (procedure != nullptr) {
        // The members run height, width, y, x, the reverse of the parameters; as all four are int,
        // a swap would compile unnoticed. The structure lives only for this call, so a procedure
        // must copy what it wants to keep.
        CREATESTRUCTA create{
            param,      instance,  menuOrId, parent, height, width, y, x, static_cast<LONG>(style),
            windowName, className, 0};
        // An answer of -1 refuses the window. DestroyWindow then runs the full sequence, so the
        // procedure still gets WM_DESTROY and WM_NCDESTROY.
        if (SendMessageA(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
            DestroyWindow(window);
            return nullptr;
        }
    }
    return window;
}

BOOL DestroyWindow(HWND window) {
    WindowRecord* record = FindWindow(window);
    if (record == nullptr || record->destroying) return FALSE;
    record->destroying = true;
    const bool hasProcedure = record->procedure != nullptr;
    // WM_DESTROY goes out while the children still exist, so the handler can still reach them.
    if (hasProcedure) SendMessageA(window, WM_DESTROY, 0, 0);

    // The handles are collected first because destroying a child erases it from the map this loop
    // walks. Grandchildren go through the recursion, and a child that a sibling's handler has
    // already destroyed simply answers FALSE.
    std::vector<HWND> children;
    for (const auto& [handle, child] : Windows()) {
        if (child.parent == window) children.push_back(handle);
    }
    for (HWND child : children)
        DestroyWindow(child);

    // The capture must not stay with a handle that is about to disappear.
    if (GetCapture() == window) ReleaseCapture();
    // This is the window's last message from here, sent after its children are gone. The record
    // must still exist, since SendMessageA answers 0 for an unknown window; it is erased only
    // after the backend has finished, so messages sent during the backend's work can still arrive.
    if (hasProcedure) SendMessageA(window, WM_NCDESTROY, 0, 0);
    CurrentWindowBackend().DestroyWindow(window);
    Windows().erase(window);
    return TRUE;
}

BOOL IsWindow(HWND window) {
    return FindWindow(window) != nullptr;
}

HWND GetParent(HWND window) {
    WindowRecord* record = FindWindow(window);
    return record ? record->parent : nullptr;
}

DWORD GetWindowStyle(HWND window) {
    WindowRecord* record = FindWindow(window);
    return record ? record->style : 0;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    if (!IsWindow(window)) return FALSE;
    CurrentWindowBackend().MoveWindow(window, x, y, width, height, repaint);
    return TRUE;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    WindowRecord* record = FindWindow(window);
    if (record == nullptr) return FALSE;
    // The stored style follows visibility, so GetWindowStyle can answer without asking the
    // backend. With neither flag it stays unchanged.
    if (flags & SWP_SHOWWINDOW) record->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) record->style &= ~WS_VISIBLE;
    CurrentWindowBackend().SetWindowPos(window, insertAfter, x, y, cx, cy, flags);
    return TRUE;
}

BOOL ShowWindow(HWND window, int command) {
    WindowRecord* record = FindWindow(window);
    if (record == nullptr) return FALSE;
    // Read before the style changes: the answer is the earlier visibility, not success. FALSE
    // therefore means either a hidden window or an unknown one.
    const BOOL wasVisible = (record->style & WS_VISIBLE) != 0;
    if (command == SW_HIDE) {
        record->style &= ~WS_VISIBLE;
    } else {
        record->style |= WS_VISIBLE;
    }
    CurrentWindowBackend().ShowWindow(window, command);
    return wasVisible;
}

BOOL SetWindowTextA(HWND window, LPCSTR text) {
    if (!IsWindow(window)) return FALSE;
    CurrentWindowBackend().SetWindowText(window, text ? text : "");
    return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
    if (rect == nullptr || !IsWindow(window)) return FALSE;
    *rect = CurrentWindowBackend().GetClientRect(window);
    return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
    if (point == nullptr || !IsWindow(window)) return FALSE;
    // The client origin is in screen coordinates: with an origin of (100,50), the screen point
    // (130,70) becomes (30,20). ClientToScreen adds the same origin back.
    const POINT origin = CurrentWindowBackend().GetClientOrigin(window);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
    if (point == nullptr || !IsWindow(window)) return FALSE;
    const POINT origin = CurrentWindowBackend().GetClientOrigin(window);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

// --- messages --------------------------------------------------------------------------------

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* record = FindWindow(window);
    if (record == nullptr) return 0;
    // The call is direct, so a procedure can be entered again while it is still handling an
    // earlier message.
    if (record->procedure != nullptr) return record->procedure(window, message, wParam, lParam);
    return CurrentWindowBackend().SendControlMessage(window, message, wParam, lParam);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null window is allowed, for messages that belong to no window; a non-null one must exist
    // at this moment.
    if (window != nullptr && !IsWindow(window)) return FALSE;
    MSG msg{window, message, wParam, lParam, 0, {0, 0}};
    // The pointer position is that of the time of posting, not of taking. Posting also works
    // without a backend, and the position is then (0,0).
    if (g_backend != nullptr) msg.pt = g_backend->GetCursorPos();
    g_queue.push_back(msg);
    return TRUE;
}

BOOL PeekPostedMessage(LPMSG msg) {
    // On FALSE, *msg is left untouched.
    if (g_queue.empty()) return FALSE;
    *msg = g_queue.front();
    g_queue.pop_front();
    return TRUE;
}

BOOL GetMessageA(LPMSG msg, HWND, UINT, UINT) {
    for (;;) {
        // The window and filter arguments are ignored: whatever is first in the queue is taken. A
        // WM_QUIT posted as an ordinary message also answers FALSE.
        if (PeekPostedMessage(msg)) return msg->message != WM_QUIT;
        if (g_quitPosted) {
            // Like the native queue, the quit request comes out once everything else has.
            g_quitPosted = false;
            *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(g_exitCode), 0, 0, {0, 0}};
            return FALSE;
        }
        // The loop checks again after each wait, so the backend may return without having queued
        // anything.
        CurrentWindowBackend().WaitForMessages();
    }
}

BOOL TranslateMessage(const MSG*) {
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (msg == nullptr || msg->hwnd == nullptr) return 0;
    WindowRecord* record = FindWindow(msg->hwnd);
    // Messages for a window destroyed since they were posted are dropped here, as are those for
    // standard controls.
    if (record == nullptr || record->procedure == nullptr) return 0;
    return record->procedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
    g_quitPosted = true;
    g_exitCode = exitCode;
}

BOOL IsQuitPosted() {
    return g_quitPosted;
}

BOOL HasPostedMessages() {
    // A pending quit request is not counted; MessagesWaiting asks IsQuitPosted as well.
    return g_queue.empty() ? FALSE : TRUE;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(window)) return 0;
    // Told before the message is acted on, because WM_CLOSE below removes the window.
    CurrentWindowBackend().NoteDefaultProcessing(window, message, wParam, lParam);
    switch (message) {
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            SetCursor(LoadCursorA(nullptr, IDC_ARROW));
            return TRUE;
        }
        return FALSE;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    default: return 0;
    }
}

// --- painting --------------------------------------------------------------------------------

BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL erase) {
    if (!IsWindow(window)) return FALSE;
    CurrentWindowBackend().InvalidateRect(window, rect, erase);
    return TRUE;
}

BOOL UpdateWindow(HWND window) {
    if (!IsWindow(window)) return FALSE;
    CurrentWindowBackend().UpdateWindow(window);
    return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    if (paint == nullptr || !IsWindow(window)) return nullptr;
    *paint = PAINTSTRUCT{};
    // The structure has just been cleared, so fields that the backend leaves alone read as zero. A
    // null context is both stored and returned, so a caller can test either.
    paint->hdc = CurrentWindowBackend().BeginPaint(window, paint);
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
    if (paint == nullptr || !IsWindow(window)) return FALSE;
    CurrentWindowBackend().EndPaint(window, paint);
    return TRUE;
}

BOOL DrawTrackFeedback(HWND window, LPCRECT rect) {
    if (rect == nullptr || !IsWindow(window)) return FALSE;
    CurrentWindowBackend().ShowTrackFeedback(window, *rect);
    return TRUE;
}

BOOL EraseTrackFeedback(HWND window) {
    if (!IsWindow(window)) return FALSE;
    CurrentWindowBackend().HideTrackFeedback(window);
    return TRUE;
}
