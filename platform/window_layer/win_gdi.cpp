// Brushes, rectangle fills and bitmaps. Brushes are the window layer's own (a colour); bitmaps
// are the backend's.
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "platform/window_layer/win_gdi.h"
#include "platform/window_layer/win_internal.h"
#include "platform/window_layer/win_user.h"

namespace {

struct Brush {
    COLORREF color;
};

// A brush's handle is the address of its Brush, which stays put on the heap even when the map
// rehashes.
std::unordered_map<HGDIOBJ, std::unique_ptr<Brush>>& Brushes() {
    static std::unordered_map<HGDIOBJ, std::unique_ptr<Brush>> brushes;
    return brushes;
}

std::unordered_set<HGDIOBJ>& Bitmaps() {
    static std::unordered_set<HGDIOBJ> bitmaps;
    return bitmaps;
}

} // namespace

// Bitmaps are only forgotten here: FreeBitmap is not called for them, and DeleteObject no longer
// knows their handles.
void ResetGdiObjects() {
    Brushes().clear();
    Bitmaps().clear();
}

HBRUSH CreateSolidBrush(COLORREF color) {
    auto brush = std::make_unique<Brush>(Brush{color});
    // Taken before the move below, which leaves the local pointer null.
    HBRUSH handle = reinterpret_cast<HBRUSH>(brush.get());
    Brushes().emplace(handle, std::move(brush));
    return handle;
}

BOOL DeleteObject(HGDIOBJ object) {
    if (Brushes().erase(object) > 0) return TRUE;
    // The entry goes before the bitmap is freed, so deleting the same handle again answers FALSE
    // and does not reach the backend.
    if (Bitmaps().erase(object) > 0) {
        CurrentWindowBackend().FreeBitmap(static_cast<HBITMAP>(object));
        return TRUE;
    }
    return FALSE;
}

int FillRect(HDC dc, LPCRECT rect, HBRUSH brush) {
    auto it = Brushes().find(brush);
    if (dc == nullptr || rect == nullptr || it == Brushes().end()) return 0;
    CurrentWindowBackend().FillArea(dc, *rect, it->second->color);
    return 1;
}

HBITMAP RegisterBitmap(HBITMAP bitmap) {
    if (bitmap != nullptr) Bitmaps().insert(bitmap);
    return bitmap;
}
