#include "platform/window_layer/win_paint.h"

#include <utility>

#include "platform/window_layer/win_internal.h"
#include "platform/window_layer/win_queue.h"
#include "platform/window_layer/win_window_table.h"
#include "platform/window_layer/win_windows.h"
#include "platform/window_layer/window_backend_reports.h"

namespace {

// The WM_PAINT being delivered right now, if any; nested ones (a handler that makes another
// window paint at once) stack up through ReportPaint's locals.
struct PaintInProgress {
    HWND window = nullptr;
    RECT area{};
    bool erased = false;
    HDC dc = nullptr; // handed out by BeginPaint, until EndPaint
};

PaintInProgress g_painting;

// A window is painted only when it and every window it lies in are visible.
bool IsShownOnScreen(HWND window) {
    for (const WindowRecord* record = FindWindowRecord(window); record != nullptr;
         record = FindWindowRecord(record->parent)) {
        if ((record->style & WS_VISIBLE) == 0) return false;
        if (record->parent == nullptr) return true;
    }
    return false;
}

} // namespace

void ReportPaint(HWND window, const RECT& area) {
    WindowRecord* record = FindWindowRecord(window);
    if (record == nullptr || record->procedure == nullptr) return;
    // A paint the window system starts on its own (an uncovered area, say) always erases.
    const bool erase = record->paintPending ? record->eraseOnPaint : true;
    record->paintPending = record->eraseOnPaint = false;
    WindowBackend& backend = CurrentWindowBackend();
    // A window without a background paints every pixel itself: filling first would paint them
    // twice.
    if (erase && record->hasBackground) backend.EraseBackground(window, area);
    const PaintInProgress outer = std::exchange(g_painting, PaintInProgress{window, area, erase});
    SendMessageA(window, WM_PAINT, 0, 0);
    // A handler that forgot EndPaint must not leave a drawing context open. The window may be
    // gone by now: the backend ends what it handed out all the same.
    if (g_painting.dc != nullptr) backend.EndDrawing(window, g_painting.dc);
    g_painting = outer;
}

BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL erase) {
    WindowRecord* record = FindWindowRecord(window);
    if (record == nullptr) return FALSE;
    record->paintPending = true;
    record->eraseOnPaint = record->eraseOnPaint || erase != FALSE;
    CurrentWindowBackend().Invalidate(window, rect);
    return TRUE;
}

BOOL UpdateWindow(HWND window) {
    WindowRecord* record = FindWindowRecord(window);
    if (record == nullptr) return FALSE;
    if (record->paintPending && record->procedure != nullptr && IsShownOnScreen(window)) {
        CurrentWindowBackend().PaintNow(window);
    }
    return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    if (paint == nullptr || !IsWindow(window)) return nullptr;
    *paint = PAINTSTRUCT{};
    if (g_painting.window != window || g_painting.dc != nullptr) return nullptr;
    g_painting.dc = CurrentWindowBackend().BeginDrawing(window);
    paint->hdc = g_painting.dc;
    paint->fErase = g_painting.erased ? TRUE : FALSE;
    paint->rcPaint = g_painting.area;
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
    if (paint == nullptr || !IsWindow(window)) return FALSE;
    if (paint->hdc != nullptr && paint->hdc == g_painting.dc && g_painting.window == window) {
        CurrentWindowBackend().EndDrawing(window, g_painting.dc);
        g_painting.dc = nullptr;
    }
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
