#include "tests/support/recording_backend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/decoders/bmp_file.h"
#include "tests/support/rect_arithmetic.h"

using namespace rect_arithmetic;

namespace {

// ClientRectOf uses this to tell whether a frame still has the rectangle it was made with.
bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Starts each record from a value-initialised request, so callers fill in only the fields that
// their kind uses.
BackendRequest Request(RequestKind kind, HWND window) {
    BackendRequest request{};
    request.kind = kind;
    request.window = window;
    return request;
}

} // namespace

RecordingBackend::RecordingBackend() {
    InstallWindowBackend(this);
}

RecordingBackend::~RecordingBackend() {
    InstallWindowBackend(nullptr);
}

std::vector<BackendRequest> RecordingBackend::RequestsOf(RequestKind kind) const {
    std::vector<BackendRequest> matching;
    for (const BackendRequest& request : requests) {
        if (request.kind == kind) matching.push_back(request);
    }
    return matching;
}

// --- scripting -------------------------------------------------------------------------------

void RecordingBackend::ScriptPointer(HWND window, const PointerReport& report) {
    m_script.push_back([this, window, report] {
        SetCursorClientPos(window, report.client);
        m_pointer = std::pair{window, report.client};
        if (report.action == PointerAction::Move && m_capture == nullptr) {
            AskForCursor(window, report.client);
        }
        ReportPointer(window, report);
    });
}

void RecordingBackend::ScriptKey(HWND window, UINT virtualKey, const KeysHeld& keys) {
    m_script.push_back([window, virtualKey, keys] { ReportKey(window, virtualKey, keys); });
}

void RecordingBackend::ScriptUserPointer(HWND top, PointerAction action, POINT client,
                                         const KeysHeld& modifiers) {
    const POINT origin = ClientOriginOf(top);
    const POINT screen{origin.x + client.x, origin.y + client.y};
    m_script.push_back(
        [this, action, screen, modifiers] { DeliverPointer(action, screen, modifiers); });
}

// The keyboard is the window's that holds the pointer, else the active frame's.
void RecordingBackend::ScriptUserKey(UINT virtualKey, const KeysHeld& modifiers) {
    m_script.push_back([this, virtualKey, modifiers] {
        KeysHeld keys = modifiers;
        keys.leftButton = m_leftDown;
        keys.rightButton = false;
        const HWND target = m_capture != nullptr ? m_capture : m_active;
        if (target != nullptr) ReportKey(target, virtualKey, keys);
    });
}

void RecordingBackend::ScriptCaptureLoss() {
    // The window system takes the capture away first, then tells the window layer.
    m_script.push_back([this] {
        m_capture = nullptr;
        ReportCaptureLost();
    });
}

void RecordingBackend::ScriptAction(std::function<void()> action) {
    m_script.push_back(std::move(action));
}

// What the window system does on its own comes first, one step a wait: the window layer
// waits again while nothing is queued.
void RecordingBackend::WaitForMessages() {
    if (RunWindowSystemStep()) return;
    if (m_script.empty()) {
        ++unscriptedWaits;
        if (!whenIdle) {
            std::fprintf(stderr, "the recording backend waits with nothing to come and nobody "
                                 "to end the wait\n");
            std::abort();
        }
        whenIdle();
        return;
    }
    auto step = std::move(m_script.front());
    m_script.pop_front();
    step();
}

// Drains activations and paints without playing any script, including those that a handler adds
// meanwhile.
void RecordingBackend::RunWindowSystem() {
    while (RunWindowSystemStep()) {
    }
}

void RecordingBackend::RunUntilIdle() {
    for (;;) {
        RunWindowSystem();
        if (m_script.empty()) return;
        auto step = std::move(m_script.front());
        m_script.pop_front();
        step();
    }
}

// A frame that was shown becomes the active one (the one before stops being), a frame hidden
// stops being; then the windows asked to be painted are painted, each once, in the order they
// were asked for, as long as they show; last, after a capture ended, the window under the
// pointer is asked for its cursor.
bool RecordingBackend::RunWindowSystemStep() {
    if (!m_activations.empty()) {
        const std::function<void()> step = std::move(m_activations.front());
        m_activations.pop_front();
        step();
        return true;
    }
    if (!m_pendingPaints.empty()) {
        const HWND window = m_pendingPaints.front();
        m_pendingPaints.erase(m_pendingPaints.begin());
        const RECT asked = m_paintAreas[window];
        m_paintAreas.erase(window);
        // One that does not show is painted when it does: showing asks for all of it.
        const RECT area = Intersection(asked, ClientRectOf(window));
        if (IsShownWithAncestors(window) && !IsEmpty(area)) Paint(window, area);
        return true;
    }
    if (m_askForCursor) {
        m_askForCursor = false;
        if (m_pointer && m_capture == nullptr && HoldsWindow(m_pointer->first)) {
            AskForCursor(m_pointer->first, m_pointer->second);
        }
        return true;
    }
    return false;
}

void RecordingBackend::Paint(HWND window, const RECT& area) {
    const HWND outer = m_painting;
    const bool outerDrawing = m_drawing;
    m_painting = window;
    m_drawing = false;
    ReportPaint(window, area);
    m_painting = outer;
    m_drawing = outerDrawing;
}

bool RecordingBackend::Within(HWND window, HWND ancestor) const {
    for (auto it = m_windows.find(window); it != m_windows.end();
         it = m_windows.find(it->second.create.parent)) {
        if (it->first == ancestor) return true;
    }
    return false;
}

void RecordingBackend::LoseCaptureWithin(HWND window) {
    if (m_capture == nullptr || !Within(m_capture, window)) return;
    m_capture = nullptr;
    ReportCaptureLost();
}

bool RecordingBackend::IsShownWithAncestors(HWND window) const {
    for (auto it = m_windows.find(window); it != m_windows.end();
         it = m_windows.find(it->second.create.parent)) {
        if (!it->second.visible) return false;
        if (it->second.create.parent == nullptr) return true;
    }
    return false;
}

// A control that passes the mouse to its parent is not under the pointer: its parent is.
HWND RecordingBackend::ControlUnder(HWND window, POINT client) const {
    for (HWND child : StackingOf(window)) {
        const Window& shown = m_windows.at(child);
        if (shown.visible && !shown.create.isProgramWindow && !shown.create.passesMouseToParent &&
            Contains(shown.rect, client)) {
            return child;
        }
    }
    return window;
}

void RecordingBackend::AskForCursor(HWND window, POINT client) {
    AskForCursorOver(window, ControlUnder(window, client));
}

void RecordingBackend::AskForCursorOver(HWND owner, HWND under) {
    m_cursorTarget = under;
    m_inQuery = true;
    m_queryDeclined = false;
    ReportCursorQuery(owner, under);
    m_inQuery = false;
}

// A frame that stops being active first loses the pointer held inside it.
void RecordingBackend::Activate(HWND frame) {
    if (!HoldsWindow(frame) || m_active == frame) return;
    const HWND before = m_active;
    m_active = frame;
    auto& tops = m_stacking[nullptr];
    tops.erase(std::remove(tops.begin(), tops.end(), frame), tops.end());
    tops.insert(tops.begin(), frame);
    if (before != nullptr && HoldsWindow(before)) {
        LoseCaptureWithin(before);
        ReportActivation(before, false);
    }
    ReportActivation(frame, true);
}

void RecordingBackend::SchedulePaint(HWND window, const RECT& area) {
    auto it = m_windows.find(window);
    if (it == m_windows.end() || !it->second.create.isProgramWindow || IsEmpty(area)) return;
    auto pending = m_paintAreas.find(window);
    if (pending != m_paintAreas.end()) {
        pending->second = Union(pending->second, area);
        return;
    }
    m_paintAreas.emplace(window, area);
    m_pendingPaints.push_back(window);
}

// A window that appears shows its children that were shown already, all of them to paint.
void RecordingBackend::ScheduleShownTree(HWND window) {
    SchedulePaint(window, ClientRectOf(window));
    for (HWND child : StackingOf(window)) {
        if (IsVisible(child)) ScheduleShownTree(child);
    }
}

// --- state -----------------------------------------------------------------------------------

void RecordingBackend::SetCursorClientPos(HWND window, POINT client) {
    // Client points become screen points: (5, 6) in a child placed at (10, 20) in its frame is
    // (15, 26) from the frame's client origin.
    const POINT origin = ClientOriginOf(window);
    m_cursorPos = POINT{origin.x + client.x, origin.y + client.y};
}

// --- the user's pointer, hit-tested as a window system does ----------------------------------

HWND RecordingBackend::DeepestAt(HWND window, POINT client) const {
    for (HWND child : StackingOf(window)) {
        const Window& shown = m_windows.at(child);
        if (shown.visible && Contains(shown.rect, client)) {
            return DeepestAt(child, POINT{client.x - shown.rect.left, client.y - shown.rect.top});
        }
    }
    return window;
}

// The shown window deepest under the point, in the frame on top there; one that passes the
// mouse on gives it to its parent. A standard control takes the pointer itself, and its
// program window is asked for the cursor over it.
std::pair<HWND, HWND> RecordingBackend::HitTest(POINT screen) {
    for (HWND top : StackingOf(nullptr)) {
        const POINT origin = ClientOriginOf(top);
        const POINT client{screen.x - origin.x, screen.y - origin.y};
        if (!IsVisible(top) || !Contains(ClientRectOf(top), client)) continue;
        HWND hit = DeepestAt(top, client);
        while (hit != top && m_windows.at(hit).create.passesMouseToParent)
            hit = m_windows.at(hit).create.parent;
        HWND owner = hit;
        while (owner != nullptr && !m_windows.at(owner).create.isProgramWindow)
            owner = m_windows.at(owner).create.parent;
        return {hit, owner};
    }
    return {nullptr, nullptr};
}

// While a window holds the pointer, every event goes to it, wherever the pointer is, and
// nobody is asked for a cursor.
void RecordingBackend::DeliverPointer(PointerAction action, POINT screen, KeysHeld keys) {
    m_cursorPos = screen;
    if (action == PointerAction::Press) m_leftDown = true;
    if (action == PointerAction::Release) m_leftDown = false;
    keys.leftButton = m_leftDown;
    keys.rightButton = false;
    PointerReport report;
    report.action = action;
    report.button = action == PointerAction::Move ? PointerButton::None : PointerButton::Left;
    report.keys = keys;
    const auto inClient = [this, screen](HWND window) {
        const POINT origin = ClientOriginOf(window);
        return POINT{screen.x - origin.x, screen.y - origin.y};
    };
    // The window under the pointer, asked for its cursor once a capture ends.
    const auto [hit, owner] = HitTest(screen);
    if (owner != nullptr) m_pointer = std::pair{owner, inClient(owner)};
    if (m_capture != nullptr) {
        report.client = inClient(m_capture);
        ReportPointer(m_capture, report);
        return;
    }
    if (hit == nullptr) return;
    if (action == PointerAction::Move && owner != nullptr) AskForCursorOver(owner, hit);
    if (!IsProgramWindow(hit)) return;
    report.client = inClient(hit);
    ReportPointer(hit, report);
}

std::optional<CursorShape> RecordingBackend::CursorOn(HWND window) const {
    auto it = m_cursorOn.find(window);
    return it == m_cursorOn.end() ? std::nullopt : it->second;
}

void RecordingBackend::SetKeyDown(UINT virtualKey, bool down) {
    if (down) {
        m_keysDown.insert(virtualKey);
    } else {
        m_keysDown.erase(virtualKey);
    }
}

// An unknown or destroyed window gives an empty rectangle; the other queries below answer such
// handles with false, null or an empty list in the same way.
RECT RecordingBackend::WindowRect(HWND window) const {
    auto it = m_windows.find(window);
    return it == m_windows.end() ? RECT{} : it->second.rect;
}

bool RecordingBackend::IsProgramWindow(HWND window) const {
    auto it = m_windows.find(window);
    return it != m_windows.end() && it->second.create.isProgramWindow;
}

bool RecordingBackend::IsVisible(HWND window) const {
    auto it = m_windows.find(window);
    return it != m_windows.end() && it->second.visible;
}

// Topmost first, because MakeWindow inserts at the front; a null parent gives the top-level
// windows.
std::vector<HWND> RecordingBackend::StackingOf(HWND parent) const {
    auto it = m_stacking.find(parent);
    return it == m_stacking.end() ? std::vector<HWND>{} : it->second;
}

std::vector<std::string> RecordingBackend::ListBoxLines(HWND listBox) const {
    auto it = m_windows.find(listBox);
    return it == m_windows.end() ? std::vector<std::string>{} : it->second.lines;
}

HBITMAP RecordingBackend::ImageOf(HWND window) const {
    auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : it->second.image;
}

// --- WindowBackend: windows ------------------------------------------------------------------

bool RecordingBackend::MakeWindow(const WindowCreateRequest& request) {
    // Recorded, and shown to the test's hook, before the failure check: a refused creation still
    // appears among the requests.
    BackendRequest record = Request(RequestKind::Create, request.handle);
    record.create = request;
    Record(record);
    if (onMakeWindow) onMakeWindow(request);
    // Leaving here stores nothing, so the refused window is unknown to every later query.
    if (m_failingClasses.count(request.className) > 0) return false;

    Window window;
    window.create = request;
    window.rect = request.rect;
    m_windows[request.handle] = window; // hidden until SetShowState shows it below
    // A new window goes on top of its siblings.
    auto& siblings = m_stacking[request.parent];
    siblings.insert(siblings.begin(), request.handle);
    // Has to follow the insertion above, since SetShowState ignores windows it cannot find.
    if (request.visible) SetShowState(request.handle, ShowState::Shown);
    return true;
}

void RecordingBackend::Unstack(HWND window) {
    // Looks through every parent's list, so it needs no entry for the window itself.
    for (auto& [parent, children] : m_stacking) {
        children.erase(std::remove(children.begin(), children.end(), window), children.end());
    }
}

// Gone at once and for good: no report names it any more, not even its deactivation or the
// capture it held, which the window layer forgets itself.
void RecordingBackend::RemoveWindow(HWND window) {
    Record(Request(RequestKind::Destroy, window));
    Unstack(window);
    m_stacking.erase(window);
    m_windows.erase(window);
    m_pendingPaints.erase(std::remove(m_pendingPaints.begin(), m_pendingPaints.end(), window),
                          m_pendingPaints.end());
    m_paintAreas.erase(window);
    m_cursorOn.erase(window);
    if (m_capture == window) m_capture = nullptr;
    if (m_active == window) m_active = nullptr;
    if (m_cursorTarget == window) m_cursorTarget = nullptr;
}

void RecordingBackend::SetGeometry(HWND window, const RECT& rect, Redraw redraw) {
    BackendRequest record = Request(RequestKind::Move, window);
    record.x = rect.left;
    record.y = rect.top;
    record.cx = rect.right - rect.left;
    record.cy = rect.bottom - rect.top;
    record.flags = redraw == Redraw::Yes ? 1u : 0u;
    Record(record);
    auto it = m_windows.find(window);
    if (it == m_windows.end()) return;
    it->second.rect = rect;
    if (redraw == Redraw::Yes) SchedulePaint(window, ClientRectOf(window));
}

// Behind a window that is not a sibling (another parent's, or the window itself) nothing
// changes, nor for a top-level window, which whoever manages the screen stacks.
void RecordingBackend::StackBehind(HWND window, HWND above) {
    BackendRequest record = Request(RequestKind::StackBehind, window);
    record.other = above;
    Record(record);
    auto it = m_windows.find(window);
    if (it == m_windows.end() || above == window || it->second.create.parent == nullptr) return;
    auto& siblings = m_stacking[it->second.create.parent];
    if (above != nullptr && std::find(siblings.begin(), siblings.end(), above) == siblings.end()) {
        return;
    }
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    auto at = std::find(siblings.begin(), siblings.end(), above);
    siblings.insert(at == siblings.end() ? siblings.begin() : at + 1, window);
}

// A program window that appears is painted, with what shows inside it, and a top-level one
// shown (also when it showed already) becomes the active window, both once the window layer
// waits.
void RecordingBackend::SetShowState(HWND window, ShowState state) {
    BackendRequest record = Request(RequestKind::ShowState, window);
    record.flags = static_cast<UINT>(state);
    Record(record);
    auto it = m_windows.find(window);
    if (it == m_windows.end()) return;
    const bool appears = !it->second.visible && state != ShowState::Hidden;
    const bool disappears = it->second.visible && state == ShowState::Hidden;
    it->second.visible = state != ShowState::Hidden;
    if (appears) ScheduleShownTree(window);
    // Hiding takes the pointer from whatever inside held it, and the activation from a frame.
    if (disappears) {
        m_activations.push_back([this, window] {
            if (!HoldsWindow(window) || IsVisible(window)) return;
            LoseCaptureWithin(window);
            if (m_active == window) {
                m_active = nullptr;
                ReportActivation(window, false);
            }
        });
    }
    if (it->second.create.parent == nullptr && state != ShowState::Hidden &&
        state != ShowState::Minimized) {
        m_activations.push_back([this, window] { Activate(window); });
    }
}

// A top-level window that the program placed has its menu bar inside its rectangle; one at
// the default place was given its client area.
RECT RecordingBackend::ClientRectOf(HWND window) {
    auto it = m_windows.find(window);
    if (it == m_windows.end()) return RECT{};
    const Window& shown = it->second;
    // A client rectangle set by the test overrides the computed one, for top-level windows only.
    if (shown.create.parent == nullptr && m_clientRect) return *m_clientRect;
    const RECT& r = shown.rect;
    // The bar is taken off once a frame with a menu has a rectangle other than its default one:
    // placed at 300 by 200, its client height is 200 less kMenuBarHeight.
    const bool barInside = shown.create.parent == nullptr && shown.hasMenu &&
                           !(shown.create.defaultPlacement && SameRect(r, shown.create.rect));
    const int bar = barInside ? kMenuBarHeight : 0;
    // Clamped, so a negative size or a frame lower than its menu bar gives an empty area.
    return RECT{0, 0, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top - bar)};
}

// A top-level window at the default place has its client area at kClientOrigin; a placed one
// at its rectangle's corner, under its menu bar.
POINT RecordingBackend::ClientOriginOf(HWND window) {
    auto it = m_windows.find(window);
    if (it == m_windows.end()) return POINT{0, 0};
    const Window& shown = it->second;
    if (shown.create.parent == nullptr) {
        if (shown.create.defaultPlacement && SameRect(shown.rect, shown.create.rect)) {
            return kClientOrigin;
        }
        return POINT{shown.rect.left, shown.rect.top + (shown.hasMenu ? kMenuBarHeight : 0)};
    }
    const POINT parent = ClientOriginOf(it->second.create.parent);
    return POINT{parent.x + it->second.rect.left, parent.y + it->second.rect.top};
}

// --- WindowBackend: painting -----------------------------------------------------------------

// Not recorded: the harness records the program's InvalidateRect with its exact arguments.
void RecordingBackend::Invalidate(HWND window, const RECT* area) {
    SchedulePaint(window, area != nullptr ? *area : ClientRectOf(window));
}

// Painted at once, as a window system does when asked: the window layer sends WM_PAINT.
void RecordingBackend::PaintNow(HWND window) {
    Record(Request(RequestKind::Update, window));
    m_pendingPaints.erase(std::remove(m_pendingPaints.begin(), m_pendingPaints.end(), window),
                          m_pendingPaints.end());
    m_paintAreas.erase(window);
    if (HoldsWindow(window)) Paint(window, ClientRectOf(window));
}

// Only within the window's own paint, before its drawing context is open.
void RecordingBackend::EraseBackground(HWND window, const RECT& area) {
    if (window != m_painting || m_drawing) return;
    BackendRequest record = Request(RequestKind::Erase, window);
    record.rect = area;
    Record(record);
}

// Only within the window's own paint, one at a time.
HDC RecordingBackend::BeginDrawing(HWND window) {
    if (window != m_painting || m_drawing) return nullptr;
    m_drawing = true;
    BackendRequest record = Request(RequestKind::BeginPaint, window);
    record.dc = reinterpret_cast<HDC>(m_nextDc++);
    Record(record);
    m_openDc = record.dc;
    return record.dc;
}

void RecordingBackend::EndDrawing(HWND window, HDC dc) {
    BackendRequest record = Request(RequestKind::EndPaint, window);
    record.dc = dc;
    Record(record);
    if (m_drawing && dc == m_openDc) m_drawing = false;
}

void RecordingBackend::FillArea(HDC dc, const RECT& rect, COLORREF color) {
    // Filling knows no window; the dc ties this record to the BeginPaint that handed it out.
    BackendRequest record = Request(RequestKind::FillRect, nullptr);
    record.dc = dc;
    record.rect = rect;
    record.color = color;
    Record(record);
}

void RecordingBackend::ShowTrackFeedback(HWND window, const RECT& rect) {
    BackendRequest record = Request(RequestKind::ShowFeedback, window);
    record.rect = rect;
    Record(record);
    feedbackVisible = true;
}

void RecordingBackend::HideTrackFeedback(HWND window) {
    Record(Request(RequestKind::HideFeedback, window));
    feedbackVisible = false;
}

// --- WindowBackend: controls, input, images ---------------------------------------------------

bool RecordingBackend::AddListLine(HWND listBox, const std::string& line) {
    BackendRequest record = Request(RequestKind::ListLine, listBox);
    record.text = line;
    Record(record);
    auto it = m_windows.find(listBox);
    if (it == m_windows.end() || it->second.create.isProgramWindow ||
        it->second.create.className != "LISTBOX" || m_failListLines) {
        return false;
    }
    it->second.lines.push_back(line);
    return true;
}

bool RecordingBackend::ShowImage(HWND staticControl, HBITMAP bitmap) {
    BackendRequest record = Request(RequestKind::Image, staticControl);
    record.bitmap = bitmap;
    Record(record);
    auto it = m_windows.find(staticControl);
    if (it == m_windows.end() || it->second.create.isProgramWindow ||
        it->second.create.className != "STATIC" || m_failImages) {
        return false;
    }
    // A bitmap freed or never made shows nothing; the static keeps its own copy of a picture.
    it->second.image = m_bitmaps.count(bitmap) > 0 ? bitmap : nullptr;
    return true;
}

void RecordingBackend::GrabPointer(HWND window) {
    Record(Request(RequestKind::SetCapture, window));
    if (HoldsWindow(window)) m_capture = window;
}

// The window under the pointer is asked for its cursor again once the window system runs.
void RecordingBackend::ReleasePointer() {
    Record(Request(RequestKind::ReleaseCapture, m_capture));
    m_capture = nullptr;
    m_askForCursor = true;
}

void RecordingBackend::ShowCursorShape(CursorShape shape) {
    BackendRequest record = Request(RequestKind::SetCursor, nullptr);
    record.cursor = shape;
    Record(record);
    cursor = shape;
    // While a window holds the pointer the shape shows on it; within a query where the query
    // asked, unless the control there keeps its own; otherwise where the last query showed it.
    if (m_inQuery && m_queryDeclined) return;
    const HWND on = m_capture != nullptr ? m_capture : m_cursorTarget;
    if (HoldsWindow(on)) m_cursorOn[on] = shape;
}

void RecordingBackend::ShowControlCursor(HWND control) {
    Record(Request(RequestKind::ControlCursor, control));
    if (!HoldsWindow(control)) return;
    m_cursorOn.erase(control);
    if (m_inQuery) m_queryDeclined = true;
}

bool RecordingBackend::IsKeyDown(UINT virtualKey) {
    switch (virtualKey) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LBUTTON:
    case VK_RBUTTON: return m_keysDown.count(virtualKey) > 0;
    default: return false;
    }
}

HBITMAP RecordingBackend::DecodeBitmap(std::span<const std::uint8_t> bmpFile) {
    BackendRequest record = Request(RequestKind::CreateBitmap, nullptr);
    record.x = static_cast<int>(bmpFile.size());
    Record(record);
    if (m_failBitmaps || !HoldsWholeBmpHeaders(bmpFile)) return nullptr;
    const auto made = reinterpret_cast<HBITMAP>(m_nextBitmap++);
    m_bitmaps.insert(made);
    return made;
}

void RecordingBackend::FreeBitmap(HBITMAP bitmap) {
    Record(Request(RequestKind::DeleteBitmap, nullptr));
    m_bitmaps.erase(bitmap);
}

void RecordingBackend::SetFrameMenu(HWND frame, const MenuTemplate& menu) {
    BackendRequest record = Request(RequestKind::SetMenu, frame);
    record.menu = menu;
    Record(record);
    // A menu without items shows no bar.
    auto it = m_windows.find(frame);
    if (it != m_windows.end() && it->second.create.parent == nullptr) {
        it->second.hasMenu = !menu.items.empty();
    }
}

void RecordingBackend::SetFrameIcon(HWND frame, std::span<const std::uint8_t> icoFile) {
    BackendRequest record = Request(RequestKind::SetIcon, frame);
    record.x = static_cast<int>(icoFile.size());
    Record(record);
}
