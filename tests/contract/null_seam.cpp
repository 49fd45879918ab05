/*
 * Turns a test's gestures in client coordinates into backend input at screen positions, and
 * answers its questions from the backend's window records. Most queries share one lookup, and a
 * window without a record gives the empty answer: false, no cursor, an empty string or list. So a
 * false alone does not tell a missing window from one that lacks the property.
 */
#include "tests/contract/null_seam.h"

#include <algorithm>

#include <gtest/gtest.h>

// The backend knows when nothing can come: the wait ends with the failure at once.
NullSeam::NullSeam() {
    m_backend.whenIdle = [] { BoundedWait<NullBackend>::EndTheWait(); };
}

// With a client origin of (100, 120), the client point (5, 7) becomes (105, 127). The origin is
// read anew on each call, so a moved frame still gets the right point.
POINT NullSeam::OnScreen(HWND top, POINT client) {
    const POINT origin = m_backend.ClientOriginOf(top);
    return POINT{origin.x + client.x, origin.y + client.y};
}

void NullSeam::Press(HWND top, POINT client, const KeysHeld& keys) {
    m_backend.UserPointer(PointerAction::Press, OnScreen(top, client), keys);
}

void NullSeam::Move(HWND top, POINT client, const KeysHeld& keys) {
    m_backend.UserPointer(PointerAction::Move, OnScreen(top, client), keys);
}

void NullSeam::Release(HWND top, POINT client, const KeysHeld& keys) {
    m_backend.UserPointer(PointerAction::Release, OnScreen(top, client), keys);
}

std::optional<CursorShape> NullSeam::CursorOn(HWND window) const {
    const NullBackend::Window* found = Find(window);
    return found != nullptr ? found->cursor : std::nullopt;
}

void NullSeam::PostFromEventLoop(const MSG& msg) {
    // The message is captured by value: the caller's may be a temporary, gone before the event
    // loop runs this.
    m_backend.Post([msg] { PostMessageA(msg.hwnd, msg.message, msg.wParam, msg.lParam); });
}

// Closed by the window system itself: gone without the window layer asking to remove it.
bool NullSeam::AskToClose(HWND top) {
    const std::size_t removals = m_backend.removals;
    m_backend.PressCloseBox(top);
    // A removal counted since the close box was pressed makes this false, even though the record
    // is gone.
    return m_backend.windows.count(top) == 0 && m_backend.removals == removals;
}

// The result points into the backend's own map, so it must not be kept past the window's removal.
const NullBackend::Window* NullSeam::Find(HWND window) const {
    auto it = m_backend.windows.find(window);
    return it == m_backend.windows.end() ? nullptr : &it->second;
}

bool NullSeam::IsShown(HWND window) const {
    const NullBackend::Window* found = Find(window);
    return found != nullptr && found->shown;
}

std::string NullSeam::ControlClass(HWND window) const {
    const NullBackend::Window* found = Find(window);
    return found == nullptr || found->made.isProgramWindow ? std::string() : found->made.className;
}

// The backend's list sets the order and the children only filter it: a list of c, a, b with
// children b, a gives a, b.
std::vector<HWND> NullSeam::Stacking(HWND parent, const std::vector<HWND>& children) const {
    std::vector<HWND> topFirst;
    auto it = m_backend.stacking.find(parent);
    if (it == m_backend.stacking.end()) return topFirst;
    for (HWND window : it->second) {
        if (std::find(children.begin(), children.end(), window) != children.end()) {
            topFirst.push_back(window);
        }
    }
    return topFirst;
}

// The feedback is no child: it lies above all of them.
bool NullSeam::FeedbackOnTop(HWND window) const {
    const NullBackend::Window* found = Find(window);
    return found != nullptr && found->feedback;
}

std::vector<std::string> NullSeam::ListLines(HWND listBox) const {
    const NullBackend::Window* found = Find(listBox);
    return found != nullptr ? found->lines : std::vector<std::string>{};
}

bool NullSeam::ShowsPicture(HWND staticControl) const {
    const NullBackend::Window* found = Find(staticControl);
    return found != nullptr && found->image != nullptr;
}

// The newest entry covering the point decides, so a later drawing hides an earlier erase. Right
// and bottom edges lie outside.
bool NullSeam::ErasedAt(HWND window, POINT point) const {
    const NullBackend::Window* found = Find(window);
    if (found == nullptr) return false;
    for (auto it = found->paint.rbegin(); it != found->paint.rend(); ++it) {
        const RECT& r = it->first;
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) {
            return it->second;
        }
    }
    return false;
}
