#include <algorithm>

#include <gtest/gtest.h>

#include "tests/contract/recording_seam.h"

namespace {

// The left and top edges are inside, the right and bottom ones are not: a rect from 0 to 10 holds
// 9 but not 10.
bool Contains(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

} // namespace

// The backend knows when nothing can come: the wait ends with the failure at once.
RecordingSeam::RecordingSeam() {
    m_backend.whenIdle = [] { BoundedWait<RecordingBackend>::EndTheWait(); };
}

void RecordingSeam::PostFromEventLoop(const MSG& msg) {
    m_backend.ScriptAction([msg] { PostMessageA(msg.hwnd, msg.message, msg.wParam, msg.lParam); });
}

// Closed by the window system itself: gone without the window layer asking to remove it.
bool RecordingSeam::AskToClose(HWND top) {
    const std::size_t removals = m_backend.CountOf(RequestKind::Destroy);
    m_backend.PressCloseBox(top);
    return !m_backend.HoldsWindow(top) && m_backend.CountOf(RequestKind::Destroy) == removals;
}

std::vector<HWND> RecordingSeam::Stacking(HWND parent, const std::vector<HWND>& children) const {
    std::vector<HWND> topFirst;
    for (HWND window : m_backend.StackingOf(parent)) {
        if (std::find(children.begin(), children.end(), window) != children.end()) {
            topFirst.push_back(window);
        }
    }
    return topFirst;
}

std::string RecordingSeam::ControlClass(HWND window) const {
    // A window the backend does not hold gets the empty answer, even if its Create request is
    // still in the list.
    if (!m_backend.HoldsWindow(window)) return {};
    for (const BackendRequest& request : m_backend.requests) {
        if (request.kind == RequestKind::Create && request.window == window &&
            !request.create.isProgramWindow) {
            return request.create.className;
        }
    }
    return {};
}

// The recorder keeps no pixels: the last fill or erase of the window that covered the point
// is looked up among the requests, fills belonging to the window's paints.
bool RecordingSeam::ErasedAt(HWND window, POINT point) const {
    HWND painting = nullptr;
    bool erased = false;
    for (const BackendRequest& request : m_backend.requests) {
        if (request.kind == RequestKind::BeginPaint) painting = request.window;
        if (request.kind == RequestKind::EndPaint) painting = nullptr;
        if (request.kind == RequestKind::Erase && request.window == window &&
            Contains(request.rect, point)) {
            erased = true;
        }
        if (request.kind == RequestKind::FillRect && painting == window &&
            Contains(request.rect, point)) {
            erased = false;
        }
    }
    return erased;
}
