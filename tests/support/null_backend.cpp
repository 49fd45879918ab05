#include "tests/support/null_backend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/decoders/bmp_file.h"
#include "tests/support/rect_arithmetic.h"

using namespace rect_arithmetic;

void NullBackend::RunPending() {
    while (!m_events.empty()) {
        auto event = std::move(m_events.front());
        m_events.pop_front();
        event();
    }
}

// A wait with nothing pending can only end from outside: without whenIdle it would never end.
void NullBackend::WaitForMessages() {
    if (m_events.empty()) {
        if (!whenIdle) {
            std::fputs("the null backend waits with nothing to come\n", stderr);
            std::abort();
        }
        whenIdle();
        return;
    }
    auto event = std::move(m_events.front());
    m_events.pop_front();
    event();
}

void NullBackend::TakePointerAway() {
    Post([this] {
        if (capture == nullptr) return;
        capture = nullptr;
        ReportCaptureLost();
    });
}

void NullBackend::UserPointer(PointerAction action, POINT screen, KeysHeld modifiers) {
    Post([this, action, screen, modifiers] { DeliverPointer(action, screen, modifiers); });
}

// The keyboard is the window's that holds the pointer, else the active frame's.
void NullBackend::UserKey(UINT virtualKey, KeysHeld modifiers) {
    Post([this, virtualKey, modifiers] {
        KeysHeld keys = modifiers;
        keys.leftButton = m_leftDown;
        keys.rightButton = false;
        m_held = keys;
        const HWND target = capture != nullptr ? capture : m_active;
        if (target != nullptr) ReportKey(target, virtualKey, keys);
    });
}

NullBackend::Window* NullBackend::Find(HWND window) {
    auto it = windows.find(window);
    return it == windows.end() ? nullptr : &it->second;
}

HWND NullBackend::TopLevelOf(HWND window) {
    for (Window* w = Find(window); w != nullptr; w = Find(w->made.parent)) {
        if (w->made.parent == nullptr) return w->made.handle;
    }
    return nullptr;
}

bool NullBackend::Within(HWND window, HWND ancestor) {
    for (Window* w = Find(window); w != nullptr; w = Find(w->made.parent)) {
        if (w->made.handle == ancestor) return true;
    }
    return false;
}

// --- windows ---------------------------------------------------------------------------------

bool NullBackend::MakeWindow(const WindowCreateRequest& request) {
    if (request.parent != nullptr && Find(request.parent) == nullptr) return false;
    Window made;
    made.made = request;
    made.rect = request.rect;
    windows[request.handle] = made;
    auto& siblings = stacking[request.parent];
    siblings.insert(siblings.begin(), request.handle);
    if (request.visible) SetShowState(request.handle, ShowState::Shown);
    return true;
}

// Gone at once and for good: no report names it any more, not even its deactivation or the
// capture it held, which the window layer forgets itself.
void NullBackend::RemoveWindow(HWND window) {
    Window* removed = Find(window);
    if (removed == nullptr) return;
    auto& siblings = stacking[removed->made.parent];
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    stacking.erase(window);
    windows.erase(window);
    m_toPaint.erase(window);
    if (capture == window) capture = nullptr;
    if (m_active == window) m_active = nullptr;
    if (m_cursorOn == window) m_cursorOn = nullptr;
    ++removals;
}

void NullBackend::SetGeometry(HWND window, const RECT& rect, Redraw redraw) {
    Window* moved = Find(window);
    if (moved == nullptr) return;
    moved->rect = rect;
    moved->made.defaultPlacement = false;
    if (redraw == Redraw::Yes) SchedulePaint(window, ClientRectOf(window));
}

// Top-level windows are stacked by whoever manages the screen, never on the program's asking.
void NullBackend::StackBehind(HWND window, HWND above) {
    Window* restacked = Find(window);
    if (restacked == nullptr || restacked->made.parent == nullptr) return;
    auto& siblings = stacking[restacked->made.parent];
    const auto at = std::find(siblings.begin(), siblings.end(), above);
    if (above == window || (above != nullptr && at == siblings.end())) return;
    siblings.erase(std::find(siblings.begin(), siblings.end(), window));
    const auto behind = std::find(siblings.begin(), siblings.end(), above);
    siblings.insert(behind == siblings.end() ? siblings.begin() : behind + 1, window);
}

// Appearing paints the window and what shows inside it; showing a frame activates it; hiding
// one takes the pointer from whatever inside it held it, and the activation from the frame.
void NullBackend::SetShowState(HWND window, ShowState state) {
    Window* shown = Find(window);
    if (shown == nullptr) return;
    const bool appears = !shown->shown && state != ShowState::Hidden;
    const bool disappears = shown->shown && state == ShowState::Hidden;
    shown->shown = state != ShowState::Hidden;
    if (appears) {
        std::vector<HWND> tree{window};
        while (!tree.empty()) {
            const HWND next = tree.back();
            tree.pop_back();
            SchedulePaint(next, ClientRectOf(next));
            for (HWND child : stacking[next])
                if (windows.at(child).shown) tree.push_back(child);
        }
    }
    if (disappears) {
        Post([this, window] {
            const Window* hidden = Find(window);
            if (hidden == nullptr || hidden->shown) return;
            LoseCaptureWithin(window);
            if (m_active == window) {
                m_active = nullptr;
                ReportActivation(window, false);
            }
        });
    }
    if (shown->made.parent != nullptr || state == ShowState::Hidden ||
        state == ShowState::Minimized) {
        return;
    }
    Post([this, window] { Activate(window); });
}

void NullBackend::Activate(HWND frame) {
    if (Find(frame) == nullptr || m_active == frame) return;
    const HWND before = m_active;
    m_active = frame;
    auto& tops = stacking[nullptr];
    tops.erase(std::remove(tops.begin(), tops.end(), frame), tops.end());
    tops.insert(tops.begin(), frame);
    if (before != nullptr) Deactivate(before);
    ReportActivation(frame, true);
}

// A frame that stops being active first loses the pointer held inside it.
void NullBackend::Deactivate(HWND frame) {
    LoseCaptureWithin(frame);
    ReportActivation(frame, false);
}

void NullBackend::LoseCaptureWithin(HWND window) {
    if (capture == nullptr || !Within(capture, window)) return;
    capture = nullptr;
    ReportCaptureLost();
}

// A frame that the program placed has its menu bar inside its rectangle.
RECT NullBackend::ClientRectOf(HWND window) {
    const Window* w = Find(window);
    if (w == nullptr) return RECT{};
    const bool barInside = w->made.parent == nullptr && w->hasMenu && !w->made.defaultPlacement;
    const int bar = barInside ? kMenuBarHeight : 0;
    return RECT{0, 0, std::max<LONG>(0, w->rect.right - w->rect.left),
                std::max<LONG>(0, w->rect.bottom - w->rect.top - bar)};
}

// The screen has no decorations: a placed frame's client area starts at its rectangle's corner,
// under its menu bar.
POINT NullBackend::ClientOriginOf(HWND window) {
    const Window* w = Find(window);
    if (w == nullptr) return POINT{0, 0};
    if (w->made.parent == nullptr) {
        const bool barInside = w->hasMenu && !w->made.defaultPlacement;
        return POINT{w->rect.left, w->rect.top + (barInside ? kMenuBarHeight : 0)};
    }
    const POINT parent = ClientOriginOf(w->made.parent);
    return POINT{parent.x + w->rect.left, parent.y + w->rect.top};
}

bool NullBackend::ShownWithAncestors(HWND window) {
    for (Window* w = Find(window); w != nullptr; w = Find(w->made.parent)) {
        if (!w->shown) return false;
        if (w->made.parent == nullptr) return true;
    }
    return false;
}

// --- painting --------------------------------------------------------------------------------

void NullBackend::Invalidate(HWND window, const RECT* area) {
    SchedulePaint(window, area != nullptr ? *area : ClientRectOf(window));
}

// One repaint however often it is asked for, of every area asked for, and none for a window
// that does not show.
void NullBackend::SchedulePaint(HWND window, const RECT& area) {
    const Window* w = Find(window);
    if (w == nullptr || !w->made.isProgramWindow || IsEmpty(area)) return;
    auto pending = m_toPaint.find(window);
    if (pending != m_toPaint.end()) {
        pending->second = Union(pending->second, area);
        return;
    }
    m_toPaint.emplace(window, area);
    Post([this, window] {
        auto it = m_toPaint.find(window);
        if (it == m_toPaint.end()) return;
        const RECT asked = it->second;
        m_toPaint.erase(it);
        const RECT clipped = Intersection(asked, ClientRectOf(window));
        if (ShownWithAncestors(window) && !IsEmpty(clipped)) Paint(window, clipped);
    });
}

void NullBackend::Paint(HWND window, const RECT& area) {
    const HWND outer = m_painting;
    const bool outerDrawing = m_drawing;
    m_painting = window;
    m_drawing = false;
    ReportPaint(window, area);
    m_painting = outer;
    m_drawing = outerDrawing;
}

void NullBackend::PaintNow(HWND window) {
    if (Find(window) == nullptr) return;
    m_toPaint.erase(window);
    Paint(window, ClientRectOf(window));
}

// Only within the window's own paint, before its drawing context is open.
void NullBackend::EraseBackground(HWND window, const RECT& area) {
    Window* w = Find(window);
    if (w == nullptr || m_painting != window || m_drawing) return;
    w->paint.emplace_back(area, true);
}

HDC NullBackend::BeginDrawing(HWND window) {
    if (Find(window) == nullptr || m_painting != window || m_drawing) return nullptr;
    m_drawing = true;
    return reinterpret_cast<HDC>(window);
}

void NullBackend::EndDrawing(HWND, HDC dc) {
    if (m_drawing && dc == reinterpret_cast<HDC>(m_painting)) m_drawing = false;
}

void NullBackend::FillArea(HDC dc, const RECT& rect, COLORREF) {
    const auto window = reinterpret_cast<HWND>(dc);
    if (!m_drawing || window != m_painting) return;
    if (Window* w = Find(window)) w->paint.emplace_back(rect, false);
}

void NullBackend::SetFeedback(HWND window, bool shown) {
    if (Window* w = Find(window)) w->feedback = shown;
}

// --- controls --------------------------------------------------------------------------------

bool NullBackend::AddListLine(HWND listBox, const std::string& line) {
    Window* w = Find(listBox);
    if (w == nullptr || w->made.isProgramWindow || w->made.className != "LISTBOX") return false;
    w->lines.push_back(line);
    return true;
}

// A bitmap freed or never made shows nothing; the static keeps its own copy of a picture.
bool NullBackend::ShowImage(HWND staticControl, HBITMAP bitmap) {
    Window* w = Find(staticControl);
    if (w == nullptr || w->made.isProgramWindow || w->made.className != "STATIC") return false;
    w->image = m_bitmaps.count(bitmap) > 0 ? bitmap : nullptr;
    return true;
}

// No pixels are decoded, but what no window system could decode is refused.
HBITMAP NullBackend::DecodeBitmap(std::span<const std::uint8_t> file) {
    if (!HoldsWholeBmpHeaders(file)) return nullptr;
    const auto made = reinterpret_cast<HBITMAP>(m_nextBitmap++);
    m_bitmaps.insert(made);
    return made;
}

// A menu without items shows no bar.
void NullBackend::SetFrameMenu(HWND frame, const MenuTemplate& menu) {
    Window* w = Find(frame);
    if (w != nullptr && w->made.parent == nullptr) w->hasMenu = !menu.items.empty();
}

// --- pointer and keyboard --------------------------------------------------------------------

void NullBackend::GrabPointer(HWND window) {
    if (Find(window) != nullptr) capture = window;
}

// The window under the pointer is asked for its cursor once the event loop runs.
void NullBackend::ReleasePointer() {
    capture = nullptr;
    Post([this] {
        if (capture != nullptr || !m_pointerKnown) return;
        const Hit hit = HitTest(m_pointer);
        if (hit.owner != nullptr) AskForCursor(hit);
    });
}

bool NullBackend::IsKeyDown(UINT virtualKey) {
    switch (virtualKey) {
    case VK_SHIFT: return m_held.shift;
    case VK_CONTROL: return m_held.control;
    case VK_MENU: return m_held.alt;
    case VK_LBUTTON: return m_leftDown;
    default: return false;
    }
}

// While a window holds the pointer the shape shows on it; within a query where the query
// asked, unless the control there keeps its own; otherwise where the last query showed it.
void NullBackend::ShowCursorShape(CursorShape shape) {
    if (m_inQuery && m_queryDeclined) return;
    if (Window* w = Find(capture != nullptr ? capture : m_cursorOn)) w->cursor = shape;
}

void NullBackend::ShowControlCursor(HWND control) {
    Window* w = Find(control);
    if (w == nullptr) return;
    w->cursor.reset();
    if (m_inQuery) m_queryDeclined = true;
}

void NullBackend::AskForCursor(const Hit& hit) {
    m_cursorOn = hit.window;
    m_inQuery = true;
    m_queryDeclined = false;
    ReportCursorQuery(hit.owner, hit.window);
    m_inQuery = false;
}

POINT NullBackend::ToClient(HWND window, POINT screen) {
    const POINT origin = ClientOriginOf(window);
    return POINT{screen.x - origin.x, screen.y - origin.y};
}

HWND NullBackend::DeepestAt(HWND window, POINT client) {
    for (HWND child : stacking[window]) {
        const Window* w = Find(child);
        if (w != nullptr && w->shown && Contains(w->rect, client)) {
            return DeepestAt(child, POINT{client.x - w->rect.left, client.y - w->rect.top});
        }
    }
    return window;
}

// The shown window deepest under the point, in the frame on top there; one that passes the
// mouse on gives it to its parent. A standard control takes the pointer itself, and its
// program window is asked for the cursor over it.
NullBackend::Hit NullBackend::HitTest(POINT screen) {
    for (HWND top : stacking[nullptr]) {
        const Window* frame = Find(top);
        if (frame == nullptr || !frame->shown ||
            !Contains(ClientRectOf(top), ToClient(top, screen))) {
            continue;
        }
        Hit hit;
        hit.window = DeepestAt(top, ToClient(top, screen));
        while (hit.window != top && windows.at(hit.window).made.passesMouseToParent)
            hit.window = windows.at(hit.window).made.parent;
        hit.owner = hit.window;
        while (hit.owner != nullptr && !windows.at(hit.owner).made.isProgramWindow)
            hit.owner = windows.at(hit.owner).made.parent;
        return hit;
    }
    return Hit{};
}

// While a window holds the pointer, every event goes to it, wherever the pointer is, and
// nobody is asked for a cursor.
void NullBackend::DeliverPointer(PointerAction action, POINT screen, KeysHeld keys) {
    m_pointer = screen;
    m_pointerKnown = true;
    if (action == PointerAction::Press) m_leftDown = true;
    if (action == PointerAction::Release) m_leftDown = false;
    keys.leftButton = m_leftDown;
    keys.rightButton = false;
    m_held = keys;
    PointerReport report;
    report.action = action;
    report.button = action == PointerAction::Move ? PointerButton::None : PointerButton::Left;
    report.keys = keys;
    if (capture != nullptr) {
        report.client = ToClient(capture, screen);
        ReportPointer(capture, report);
        return;
    }
    const Hit hit = HitTest(screen);
    if (hit.window == nullptr) return;
    if (action == PointerAction::Move && hit.owner != nullptr) AskForCursor(hit);
    const Window* target = Find(hit.window);
    if (target == nullptr || !target->made.isProgramWindow) return;
    report.client = ToClient(hit.window, screen);
    ReportPointer(hit.window, report);
}
