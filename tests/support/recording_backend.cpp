#include "tests/support/recording_backend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The recorder decodes no pixels, but refuses what a window system could not decode either: a
// .bmp file is a 14-byte file header starting with "BM", a bitmap header of 12 or at least 40
// bytes, and pixels at the offset the file header names, inside the file.
bool LooksLikeBmpFile(std::span<const std::uint8_t> file) {
    constexpr std::size_t kFileHeaderSize = 14;
    const auto dword = [file](std::size_t at) {
        return std::uint32_t{file[at]} | std::uint32_t{file[at + 1]} << 8 |
               std::uint32_t{file[at + 2]} << 16 | std::uint32_t{file[at + 3]} << 24;
    };
    if (file.size() < kFileHeaderSize + 4 || file[0] != 'B' || file[1] != 'M') return false;
    const std::uint32_t headerSize = dword(kFileHeaderSize);
    if (headerSize != 12 && headerSize < 40) return false;
    const std::uint64_t pixels = dword(10);
    return kFileHeaderSize + headerSize <= pixels && pixels < file.size();
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool Contains(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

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

void RecordingBackend::RunWindowSystem() {
    while (RunWindowSystemStep()) {
    }
}

// A frame that was shown becomes the active one (the one before stops being), then the
// windows asked to be painted are painted, each once, in the order they were asked for, as
// long as they show; last, after a capture ended, the window under the pointer is asked for
// its cursor.
bool RecordingBackend::RunWindowSystemStep() {
    if (!m_activations.empty()) {
        const HWND frame = m_activations.front();
        m_activations.pop_front();
        if (HoldsWindow(frame)) Activate(frame);
        return true;
    }
    if (!m_pendingPaints.empty()) {
        const HWND window = m_pendingPaints.front();
        m_pendingPaints.erase(m_pendingPaints.begin());
        // One that does not show is painted when it does: showing asks for all of it.
        if (IsShownWithAncestors(window)) ReportPaint(window, ClientRectOf(window));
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

bool RecordingBackend::IsShownWithAncestors(HWND window) const {
    for (auto it = m_windows.find(window); it != m_windows.end();
         it = m_windows.find(it->second.create.parent)) {
        if (!it->second.visible) return false;
        if (it->second.create.parent == nullptr) return true;
    }
    return false;
}

HWND RecordingBackend::ControlUnder(HWND window, POINT client) const {
    for (HWND child : StackingOf(window)) {
        const Window& shown = m_windows.at(child);
        if (shown.visible && !shown.create.isProgramWindow && Contains(shown.rect, client)) {
            return child;
        }
    }
    return window;
}

void RecordingBackend::AskForCursor(HWND window, POINT client) {
    ReportCursorQuery(window, ControlUnder(window, client));
}

void RecordingBackend::Activate(HWND frame) {
    if (m_active == frame) return;
    const HWND before = m_active;
    m_active = frame;
    if (before != nullptr && HoldsWindow(before)) ReportActivation(before, false);
    ReportActivation(frame, true);
}

void RecordingBackend::SchedulePaint(HWND window) {
    auto it = m_windows.find(window);
    if (it == m_windows.end() || !it->second.create.isProgramWindow) return;
    if (std::find(m_pendingPaints.begin(), m_pendingPaints.end(), window) ==
        m_pendingPaints.end()) {
        m_pendingPaints.push_back(window);
    }
}

// A window that appears shows its children that were shown already, all of them to paint.
void RecordingBackend::ScheduleShownTree(HWND window) {
    SchedulePaint(window);
    for (HWND child : StackingOf(window)) {
        if (IsVisible(child)) ScheduleShownTree(child);
    }
}

// --- state -----------------------------------------------------------------------------------

void RecordingBackend::SetCursorClientPos(HWND window, POINT client) {
    const POINT origin = ClientOriginOf(window);
    m_cursorPos = POINT{origin.x + client.x, origin.y + client.y};
}

void RecordingBackend::SetKeyDown(UINT virtualKey, bool down) {
    if (down) {
        m_keysDown.insert(virtualKey);
    } else {
        m_keysDown.erase(virtualKey);
    }
}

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
    BackendRequest record = Request(RequestKind::Create, request.handle);
    record.create = request;
    Record(record);
    if (onMakeWindow) onMakeWindow(request);
    if (m_failingClasses.count(request.className) > 0) return false;

    Window window;
    window.create = request;
    window.rect = request.rect;
    m_windows[request.handle] = window; // hidden until SetShowState shows it below
    // A new window goes on top of its siblings.
    auto& siblings = m_stacking[request.parent];
    siblings.insert(siblings.begin(), request.handle);
    if (request.visible) SetShowState(request.handle, ShowState::Shown);
    return true;
}

void RecordingBackend::Unstack(HWND window) {
    for (auto& [parent, children] : m_stacking) {
        children.erase(std::remove(children.begin(), children.end(), window), children.end());
    }
}

void RecordingBackend::RemoveWindow(HWND window) {
    Record(Request(RequestKind::Destroy, window));
    Unstack(window);
    m_stacking.erase(window);
    m_windows.erase(window);
    if (m_capture == window) m_capture = nullptr;
    if (m_active == window) m_active = nullptr;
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
    if (redraw == Redraw::Yes) SchedulePaint(window);
}

// Behind a window that is not a sibling (another parent's, or the window itself) nothing
// changes.
void RecordingBackend::StackBehind(HWND window, HWND above) {
    BackendRequest record = Request(RequestKind::StackBehind, window);
    record.other = above;
    Record(record);
    auto it = m_windows.find(window);
    if (it == m_windows.end() || above == window) return;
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
    it->second.visible = state != ShowState::Hidden;
    if (appears) ScheduleShownTree(window);
    if (it->second.create.parent == nullptr && state != ShowState::Hidden &&
        state != ShowState::Minimized) {
        m_activations.push_back(window);
    }
}

// A top-level window that the program placed has its menu bar inside its rectangle; one at
// the default place was given its client area.
RECT RecordingBackend::ClientRectOf(HWND window) {
    auto it = m_windows.find(window);
    if (it == m_windows.end()) return RECT{};
    const Window& shown = it->second;
    if (shown.create.parent == nullptr && m_clientRect) return *m_clientRect;
    const RECT& r = shown.rect;
    const bool barInside = shown.create.parent == nullptr && shown.hasMenu &&
                           !(shown.create.defaultPlacement && SameRect(r, shown.create.rect));
    const int bar = barInside ? kMenuBarHeight : 0;
    return RECT{0, 0, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top - bar)};
}

POINT RecordingBackend::ClientOriginOf(HWND window) {
    auto it = m_windows.find(window);
    if (it == m_windows.end() || it->second.create.parent == nullptr) return kClientOrigin;
    const POINT parent = ClientOriginOf(it->second.create.parent);
    return POINT{parent.x + it->second.rect.left, parent.y + it->second.rect.top};
}

// --- WindowBackend: painting -----------------------------------------------------------------

// Not recorded: the harness records the program's InvalidateRect with its exact arguments.
void RecordingBackend::Invalidate(HWND window, const RECT*) {
    SchedulePaint(window);
}

// Painted at once, as a window system does when asked: the window layer sends WM_PAINT.
void RecordingBackend::PaintNow(HWND window) {
    Record(Request(RequestKind::Update, window));
    m_pendingPaints.erase(std::remove(m_pendingPaints.begin(), m_pendingPaints.end(), window),
                          m_pendingPaints.end());
    ReportPaint(window, ClientRectOf(window));
}

void RecordingBackend::EraseBackground(HWND window, const RECT& area) {
    BackendRequest record = Request(RequestKind::Erase, window);
    record.rect = area;
    Record(record);
}

HDC RecordingBackend::BeginDrawing(HWND window) {
    BackendRequest record = Request(RequestKind::BeginPaint, window);
    record.dc = reinterpret_cast<HDC>(m_nextDc++);
    Record(record);
    return record.dc;
}

void RecordingBackend::EndDrawing(HWND window, HDC dc) {
    BackendRequest record = Request(RequestKind::EndPaint, window);
    record.dc = dc;
    Record(record);
}

void RecordingBackend::FillArea(HDC dc, const RECT& rect, COLORREF color) {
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
    if (it == m_windows.end() || m_failListLines) return false;
    it->second.lines.push_back(line);
    return true;
}

bool RecordingBackend::ShowImage(HWND staticControl, HBITMAP bitmap) {
    BackendRequest record = Request(RequestKind::Image, staticControl);
    record.bitmap = bitmap;
    Record(record);
    auto it = m_windows.find(staticControl);
    if (it == m_windows.end() || m_failImages) return false;
    it->second.image = bitmap;
    return true;
}

void RecordingBackend::GrabPointer(HWND window) {
    Record(Request(RequestKind::SetCapture, window));
    m_capture = window;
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
}

void RecordingBackend::ShowControlCursor(HWND control) {
    Record(Request(RequestKind::ControlCursor, control));
}

HBITMAP RecordingBackend::DecodeBitmap(std::span<const std::uint8_t> bmpFile) {
    BackendRequest record = Request(RequestKind::CreateBitmap, nullptr);
    record.x = static_cast<int>(bmpFile.size());
    Record(record);
    if (m_failBitmaps || !LooksLikeBmpFile(bmpFile)) return nullptr;
    return reinterpret_cast<HBITMAP>(m_nextBitmap++);
}

void RecordingBackend::FreeBitmap(HBITMAP) {
    Record(Request(RequestKind::DeleteBitmap, nullptr));
}

void RecordingBackend::SetFrameMenu(HWND frame, const MenuTemplate& menu) {
    BackendRequest record = Request(RequestKind::SetMenu, frame);
    record.menu = menu;
    Record(record);
    auto it = m_windows.find(frame);
    if (it != m_windows.end()) it->second.hasMenu = true;
}

void RecordingBackend::SetFrameIcon(HWND frame, std::span<const std::uint8_t> icoFile) {
    BackendRequest record = Request(RequestKind::SetIcon, frame);
    record.x = static_cast<int>(icoFile.size());
    Record(record);
}
