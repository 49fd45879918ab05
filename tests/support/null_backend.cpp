#include "tests/support/null_backend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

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

NullBackend::Window* NullBackend::Find(HWND window) {
    auto it = windows.find(window);
    return it == windows.end() ? nullptr : &it->second;
}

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

void NullBackend::RemoveWindow(HWND window) {
    auto& siblings = stacking[windows.at(window).made.parent];
    siblings.erase(std::find(siblings.begin(), siblings.end(), window));
    windows.erase(window);
    m_toPaint.erase(window);
    if (capture == window) capture = nullptr;
    if (m_active == window) m_active = nullptr;
    ++removals;
}

void NullBackend::SetGeometry(HWND window, const RECT& rect, Redraw redraw) {
    Window& moved = windows.at(window);
    moved.rect = rect;
    moved.made.defaultPlacement = false;
    if (redraw == Redraw::Yes) SchedulePaint(window);
}

void NullBackend::StackBehind(HWND window, HWND above) {
    auto& siblings = stacking[windows.at(window).made.parent];
    const auto at = std::find(siblings.begin(), siblings.end(), above);
    if (above == window || (above != nullptr && at == siblings.end())) return;
    siblings.erase(std::find(siblings.begin(), siblings.end(), window));
    const auto behind = std::find(siblings.begin(), siblings.end(), above);
    siblings.insert(behind == siblings.end() ? siblings.begin() : behind + 1, window);
}

// Appearing paints the window and what shows inside it; showing a frame activates it.
void NullBackend::SetShowState(HWND window, ShowState state) {
    Window& shown = windows.at(window);
    const bool appears = !shown.shown && state != ShowState::Hidden;
    shown.shown = state != ShowState::Hidden;
    if (appears) {
        std::vector<HWND> tree{window};
        while (!tree.empty()) {
            const HWND next = tree.back();
            tree.pop_back();
            SchedulePaint(next);
            for (HWND child : stacking[next])
                if (windows.at(child).shown) tree.push_back(child);
        }
    }
    if (shown.made.parent != nullptr || state == ShowState::Hidden ||
        state == ShowState::Minimized) {
        return;
    }
    Post([this, window] {
        if (Find(window) == nullptr || m_active == window) return;
        const HWND before = m_active;
        m_active = window;
        if (before != nullptr) ReportActivation(before, false);
        ReportActivation(window, true);
    });
}

// A frame that the program placed has its menu bar inside its rectangle.
RECT NullBackend::ClientRectOf(HWND window) {
    const Window& w = windows.at(window);
    const bool barInside = w.made.parent == nullptr && w.hasMenu && !w.made.defaultPlacement;
    const int bar = barInside ? kMenuBarHeight : 0;
    return RECT{0, 0, std::max<LONG>(0, w.rect.right - w.rect.left),
                std::max<LONG>(0, w.rect.bottom - w.rect.top - bar)};
}

POINT NullBackend::ClientOriginOf(HWND window) {
    const Window& w = windows.at(window);
    if (w.made.parent == nullptr) return POINT{0, 0};
    const POINT parent = ClientOriginOf(w.made.parent);
    return POINT{parent.x + w.rect.left, parent.y + w.rect.top};
}

bool NullBackend::ShownWithAncestors(HWND window) {
    for (Window* w = Find(window); w != nullptr; w = Find(w->made.parent)) {
        if (!w->shown) return false;
        if (w->made.parent == nullptr) return true;
    }
    return false;
}

// One repaint however often it is asked for, and none for a window that does not show.
void NullBackend::SchedulePaint(HWND window) {
    if (!windows.at(window).made.isProgramWindow || !m_toPaint.insert(window).second) return;
    Post([this, window] {
        if (m_toPaint.erase(window) == 0) return;
        if (ShownWithAncestors(window)) ReportPaint(window, ClientRectOf(window));
    });
}

void NullBackend::PaintNow(HWND window) {
    m_toPaint.erase(window);
    ReportPaint(window, ClientRectOf(window));
}

void NullBackend::EraseBackground(HWND window, const RECT& area) {
    windows.at(window).paint.emplace_back(area, true);
}

void NullBackend::FillArea(HDC dc, const RECT& rect, COLORREF) {
    if (Window* w = Find(reinterpret_cast<HWND>(dc))) w->paint.emplace_back(rect, false);
}

void NullBackend::SetFeedback(HWND window, bool shown) {
    windows.at(window).feedback = shown;
}

bool NullBackend::AddListLine(HWND listBox, const std::string& line) {
    windows.at(listBox).lines.push_back(line);
    return true;
}

bool NullBackend::ShowImage(HWND staticControl, HBITMAP bitmap) {
    windows.at(staticControl).image = bitmap;
    return true;
}

// No pixels are decoded, but what no window system could decode is refused: a .bmp file is a
// 14-byte file header starting with "BM", a bitmap header of 12 or at least 40 bytes, and
// pixels at the offset the file header names, inside the file.
HBITMAP NullBackend::DecodeBitmap(std::span<const std::uint8_t> file) {
    const auto dword = [file](std::size_t at) {
        return std::uint32_t{file[at]} | std::uint32_t{file[at + 1]} << 8 |
               std::uint32_t{file[at + 2]} << 16 | std::uint32_t{file[at + 3]} << 24;
    };
    if (file.size() < 18 || file[0] != 'B' || file[1] != 'M') return nullptr;
    const std::uint32_t header = dword(14);
    const std::uint64_t pixels = dword(10);
    if ((header != 12 && header < 40) || 14 + header > pixels || pixels >= file.size()) {
        return nullptr;
    }
    return reinterpret_cast<HBITMAP>(m_nextBitmap++);
}

void NullBackend::SetFrameMenu(HWND frame, const MenuTemplate&) {
    windows.at(frame).hasMenu = true;
}
