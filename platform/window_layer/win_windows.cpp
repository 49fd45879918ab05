// Windows: the layer's rules for making them, and their placement, stacking and visibility,
// decoded here once into the backend's intents.
#include "platform/window_layer/win_windows.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/window_layer/win_controls.h"
#include "platform/window_layer/win_input.h"
#include "platform/window_layer/win_internal.h"
#include "platform/window_layer/win_queue.h"
#include "platform/window_layer/win_window_table.h"

namespace {

struct WindowClass {
    WNDPROC procedure = nullptr;
    bool hasBackground = true;
};

// The program's classes by name in capitals, so that a name matches in any case.
std::unordered_map<std::string, WindowClass>& WindowClasses() {
    static std::unordered_map<std::string, WindowClass> classes;
    return classes;
}

// The program's class of that name; a standard control's (no procedure) otherwise.
WindowClass ProgramClass(const std::string& className) {
    auto it = WindowClasses().find(InCapitals(className));
    return it == WindowClasses().end() ? WindowClass{} : it->second;
}

// The client size of a top-level window that the window system places itself (CW_USEDEFAULT):
// the window layer's choice, the same on every window system.
constexpr int kDefaultClientWidth = 480;
constexpr int kDefaultClientHeight = 400;

// Handles are never reused within a run, so a stale handle can never reach another window.
std::uintptr_t g_nextHandle = 0x1000;

// What the window system is asked to make, or nothing when the layer's rules refuse it.
bool DescribeWindow(WindowCreateRequest& request, const std::string& className, WNDPROC procedure,
                    int x, int y, int width, int height) {
    if (procedure == nullptr) {
        request.className = StandardClassName(className);
        if (request.className.empty() || request.parent == nullptr) return false;
    } else {
        request.className = className;
        request.isProgramWindow = true;
    }
    if (request.parent == nullptr && x == CW_USEDEFAULT) {
        request.defaultPlacement = true;
        request.rect = RECT{0, 0, kDefaultClientWidth, kDefaultClientHeight};
    } else if (x == CW_USEDEFAULT) {
        request.rect = RECT{}; // a child has no default place: it starts empty at the origin
    } else {
        request.rect = RECT{x, y, x + width, y + height};
    }
    return true;
}

StaticLook StaticLookOf(DWORD style) {
    StaticLook look;
    switch (style & SS_TYPEMASK) {
    case SS_BITMAP: look.content = StaticLook::Content::Bitmap; break;
    case SS_CENTER: look.align = StaticLook::Align::Center; break;
    case SS_RIGHT: look.align = StaticLook::Align::Right; break;
    default: break;
    }
    look.centerImage = (style & SS_CENTERIMAGE) != 0;
    return look;
}

// A disabled window and a static that does not notify take no press: it reaches the parent.
bool PassesMouseToParent(const WindowCreateRequest& request) {
    if (request.style & WS_DISABLED) return true;
    return request.className == "STATIC" && (request.style & SS_NOTIFY) == 0;
}

// What the window system needs of the style, decoded once here for every backend.
void DecodeStyle(WindowCreateRequest& request) {
    request.visible = (request.style & WS_VISIBLE) != 0;
    request.enabled = (request.style & WS_DISABLED) == 0;
    if (request.isProgramWindow) return;
    request.passesMouseToParent = PassesMouseToParent(request);
    if (request.className == "STATIC") request.staticLook = StaticLookOf(request.style);
}

WindowRecord RecordOf(const WindowCreateRequest& request, const WindowClass& windowClass) {
    WindowRecord record;
    record.procedure = windowClass.procedure;
    record.hasBackground = windowClass.hasBackground;
    record.parent = request.parent;
    record.style = request.style;
    record.className = request.isProgramWindow ? std::string() : request.className;
    record.rect = request.rect;
    record.defaultPlacement = request.defaultPlacement;
    // A window that is shown has all of its client area still to paint.
    record.paintPending = record.eraseOnPaint = (request.style & WS_VISIBLE) != 0;
    return record;
}

bool SendCreate(HWND window, const CREATESTRUCTA& create) {
    return SendMessageA(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) != -1;
}

void SetVisibleStyle(WindowRecord& record, bool visible) {
    const bool wasVisible = (record.style & WS_VISIBLE) != 0;
    if (visible) {
        record.style |= WS_VISIBLE;
    } else {
        record.style &= ~WS_VISIBLE;
    }
    if (visible && !wasVisible) record.paintPending = record.eraseOnPaint = true;
}

ShowState ShowStateOf(int command) {
    switch (command) {
    case SW_HIDE: return ShowState::Hidden;
    case SW_SHOWNORMAL: return ShowState::Restored;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE: return ShowState::Minimized;
    case SW_SHOWMAXIMIZED: return ShowState::Maximized;
    default: return ShowState::Shown;
    }
}

// The rectangle SetWindowPos asks for, from the one the window has and the parts not kept.
// A top-level window that the window system placed keeps its own place unless it is moved.
RECT PlacementOf(const WindowRecord& record, int x, int y, int cx, int cy, UINT flags) {
    RECT rect = record.rect;
    if (!(flags & SWP_NOMOVE)) {
        rect = RECT{x, y, x + (rect.right - rect.left), y + (rect.bottom - rect.top)};
    }
    if (!(flags & SWP_NOSIZE)) rect = RECT{rect.left, rect.top, rect.left + cx, rect.top + cy};
    return rect;
}

// Whether a restack behind insertAfter changes anything, by the layer's sibling rule.
bool CanStackBehind(const WindowRecord& record, HWND window, HWND insertAfter) {
    if (record.parent == nullptr || insertAfter == window) return false;
    if (insertAfter == nullptr) return true;
    const WindowRecord* above = FindWindowRecord(insertAfter);
    return above != nullptr && above->parent == record.parent;
}

} // namespace

// --- classes and windows ---------------------------------------------------------------------

BOOL RegisterWindowClass(LPCSTR className, WNDPROC procedure, BOOL hasBackground) {
    if (className == nullptr || procedure == nullptr) return FALSE;
    WindowClasses()[InCapitals(className)] = WindowClass{procedure, hasBackground != FALSE};
    return TRUE;
}

HWND CreateWindowExA(DWORD, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                     void* param) {
    if (className == nullptr) return nullptr;
    if (parent != nullptr && FindWindowRecord(parent) == nullptr) return nullptr;
    const WindowClass windowClass = ProgramClass(className);
    const WNDPROC procedure = windowClass.procedure;
    WindowCreateRequest request;
    request.parent = parent;
    request.style = style;
    request.text = windowName ? windowName : "";
    if (!DescribeWindow(request, className, procedure, x, y, width, height)) return nullptr;
    const bool isChild = (style & WS_CHILD) != 0;
    request.id = isChild ? static_cast<UINT>(reinterpret_cast<std::uintptr_t>(menuOrId)) : 0;
    request.handle = reinterpret_cast<HWND>(g_nextHandle++);
    DecodeStyle(request);

    // The record comes first: a window system may send messages while it makes the window.
    const HWND window = request.handle;
    WindowRecords()[window] = RecordOf(request, windowClass);
    if (!CurrentWindowBackend().MakeWindow(request)) {
        // The window's object hears that its window is gone, as after a refused WM_CREATE, so
        // that an object which lives only as long as its window does not outlive it.
        if (procedure != nullptr) SendMessageA(window, WM_NCDESTROY, 0, 0);
        WindowRecords().erase(window);
        return nullptr;
    }
    if (!isChild && menuOrId != nullptr) {
        if (const MenuTemplate* menu = MenuFromHandle(menuOrId)) {
            CurrentWindowBackend().SetFrameMenu(window, *menu);
        }
    }
    if (procedure == nullptr) return window;
    const CREATESTRUCTA create{
        param,      instance,  menuOrId, parent, height, width, y, x, static_cast<LONG>(style),
        windowName, className, 0};
    if (!SendCreate(window, create)) {
        DestroyWindow(window);
        return nullptr;
    }
    return window;
}

BOOL DestroyWindow(HWND window) {
    WindowRecord* record = FindWindowRecord(window);
    if (record == nullptr || record->destroying) return FALSE;
    record->destroying = true;
    const bool hasProcedure = record->procedure != nullptr;
    if (hasProcedure) SendMessageA(window, WM_DESTROY, 0, 0);

    std::vector<HWND> children;
    for (const auto& [handle, child] : WindowRecords()) {
        if (child.parent == window) children.push_back(handle);
    }
    for (HWND child : children)
        DestroyWindow(child);

    if (GetCapture() == window) ReleaseCapture();
    if (hasProcedure) SendMessageA(window, WM_NCDESTROY, 0, 0);
    CurrentWindowBackend().RemoveWindow(window);
    WindowRecords().erase(window);
    return TRUE;
}

BOOL IsWindow(HWND window) {
    return FindWindowRecord(window) != nullptr;
}

HWND GetParent(HWND window) {
    WindowRecord* record = FindWindowRecord(window);
    return record ? record->parent : nullptr;
}

// --- placement, stacking and visibility ------------------------------------------------------

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    WindowRecord* record = FindWindowRecord(window);
    if (record == nullptr) return FALSE;
    record->rect = RECT{x, y, x + width, y + height};
    record->defaultPlacement = false;
    CurrentWindowBackend().SetGeometry(window, record->rect, repaint ? Redraw::Yes : Redraw::No);
    return TRUE;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    WindowRecord* record = FindWindowRecord(window);
    if (record == nullptr) return FALSE;
    WindowBackend& backend = CurrentWindowBackend();
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
        record->rect = PlacementOf(*record, x, y, cx, cy, flags);
        record->defaultPlacement = false;
        backend.SetGeometry(window, record->rect, Redraw::Yes);
    }
    if (!(flags & SWP_NOZORDER) && CanStackBehind(*record, window, insertAfter)) {
        backend.StackBehind(window, insertAfter);
    }
    // Hiding wins when both are asked for.
    if (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) {
        const bool visible = (flags & SWP_HIDEWINDOW) == 0;
        SetVisibleStyle(*record, visible);
        backend.SetShowState(window, visible ? ShowState::Shown : ShowState::Hidden);
    }
    return TRUE;
}

BOOL ShowWindow(HWND window, int command) {
    WindowRecord* record = FindWindowRecord(window);
    if (record == nullptr) return FALSE;
    const BOOL wasVisible = (record->style & WS_VISIBLE) != 0;
    const ShowState state = ShowStateOf(command);
    SetVisibleStyle(*record, state != ShowState::Hidden);
    CurrentWindowBackend().SetShowState(window, state);
    return wasVisible;
}

// --- client geometry -------------------------------------------------------------------------

BOOL GetClientRect(HWND window, LPRECT rect) {
    if (rect == nullptr || !IsWindow(window)) return FALSE;
    *rect = CurrentWindowBackend().ClientRectOf(window);
    return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
    if (point == nullptr || !IsWindow(window)) return FALSE;
    const POINT origin = CurrentWindowBackend().ClientOriginOf(window);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}
