#include "tests/support/recording_backend.h"

#include <algorithm>

#include "platform/window_layer/window_layer.h"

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

bool IsHeld(const std::set<UINT>& keysDown, UINT virtualKey) {
    return keysDown.count(virtualKey) > 0;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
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
    WatchWindowCalls(this);
}

RecordingBackend::~RecordingBackend() {
    WatchWindowCalls(nullptr);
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

// The keys held with a scripted event: the buttons and modifiers its MK_ flags name, and Alt
// when the test holds it down.
KeysHeld RecordingBackend::KeysWith(UINT keyFlags) const {
    KeysHeld keys;
    keys.shift = (keyFlags & MK_SHIFT) != 0 || IsHeld(m_keysDown, VK_SHIFT);
    keys.control = (keyFlags & MK_CONTROL) != 0 || IsHeld(m_keysDown, VK_CONTROL);
    keys.alt = IsHeld(m_keysDown, VK_MENU);
    keys.leftButton = (keyFlags & MK_LBUTTON) != 0;
    keys.rightButton = (keyFlags & MK_RBUTTON) != 0;
    return keys;
}

void RecordingBackend::ScriptPointer(HWND window, PointerAction action, PointerButton button,
                                     POINT client, UINT keyFlags) {
    m_script.push_back([this, window, action, button, client, keyFlags] {
        SetCursorClientPos(window, client);
        ReportPointer(window, PointerReport{action, button, client, KeysWith(keyFlags)});
    });
}

void RecordingBackend::ScriptMove(HWND window, POINT client, UINT keyFlags) {
    ScriptPointer(window, PointerAction::Move, PointerButton::None, client, keyFlags);
}

void RecordingBackend::ScriptPress(HWND window, POINT client, UINT keyFlags) {
    ScriptPointer(window, PointerAction::Press, PointerButton::Left, client, keyFlags);
}

void RecordingBackend::ScriptRelease(HWND window, POINT client, UINT keyFlags) {
    ScriptPointer(window, PointerAction::Release, PointerButton::Left, client, keyFlags);
}

void RecordingBackend::ScriptRightPress(HWND window, POINT client) {
    ScriptPointer(window, PointerAction::Press, PointerButton::Right, client,
                  MK_LBUTTON | MK_RBUTTON);
}

void RecordingBackend::ScriptKey(HWND window, UINT virtualKey) {
    m_script.push_back([this, window, virtualKey] { ReportKey(window, virtualKey, KeysWith(0)); });
}

void RecordingBackend::ScriptCaptureLoss() {
    // The window system takes the capture away first, then tells the window layer.
    m_script.push_back([this] {
        m_capture = nullptr;
        ReportCaptureLost();
    });
}

void RecordingBackend::ScriptMessage(const MSG& msg) {
    m_script.push_back([msg] { PostMessageA(msg.hwnd, msg.message, msg.wParam, msg.lParam); });
}

void RecordingBackend::ScriptAction(std::function<void()> action) {
    m_script.push_back(std::move(action));
}

void RecordingBackend::ScriptDrag(HWND window, const std::vector<POINT>& path, UINT keyFlags) {
    for (const POINT& point : path)
        ScriptMove(window, point, keyFlags);
    if (!path.empty()) ScriptRelease(window, path.back(), keyFlags & ~MK_LBUTTON);
}

// What the window system does on its own comes first, one step a wait: the window layer
// waits again while nothing is queued.
void RecordingBackend::WaitForMessages() {
    if (RunWindowSystemStep()) return;
    if (m_script.empty()) {
        // Nothing left to replay: end whatever loop is waiting, as a quit would.
        ++unscriptedWaits;
        PostQuitMessage(0);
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
// windows asked to be painted are painted, each once, in the order they were asked for.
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
        if (HoldsWindow(window)) ReportPaint(window, ClientRectOf(window));
        return true;
    }
    return false;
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

// --- the program's calls --------------------------------------------------------------------

// Messages sent to a program window are the window layer's business; any other is what the
// program asks of a standard control, or of one whose window was never made.
void RecordingBackend::Called(const WindowCall& call) {
    static constexpr RequestKind kKinds[] = {RequestKind::SetWindowPos, RequestKind::Show,
                                             RequestKind::Invalidate, RequestKind::ControlMessage,
                                             RequestKind::DefaultProcessing};
    if (call.function == WindowCall::Function::SendMessage) {
        auto it = m_windows.find(call.window);
        if (it != m_windows.end() && it->second.create.isProgramWindow) return;
    }
    BackendRequest record = Request(kKinds[static_cast<int>(call.function)], call.window);
    record.other = call.insertAfter;
    record.x = call.x;
    record.y = call.y;
    record.cx = call.cx;
    record.cy = call.cy;
    record.flags = call.flags;
    record.rect = call.rect;
    record.wholeClient = call.wholeClient;
    record.message = call.message;
    record.wParam = call.wParam;
    record.lParam = call.lParam;
    if (call.function == WindowCall::Function::SendMessage && call.message == LB_ADDSTRING &&
        call.lParam != 0) {
        record.text = reinterpret_cast<LPCSTR>(call.lParam);
    }
    Record(record);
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
    if (it != m_windows.end()) it->second.rect = rect;
}

// Behind a window that is not a sibling (another parent's, or the window itself) nothing
// changes.
void RecordingBackend::StackBehind(HWND window, HWND above) {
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

// A program window that appears is painted, and a top-level one becomes the active window,
// both once the window layer waits.
void RecordingBackend::SetShowState(HWND window, ShowState state) {
    auto it = m_windows.find(window);
    if (it == m_windows.end()) return;
    const bool appears = !it->second.visible && state != ShowState::Hidden;
    it->second.visible = state != ShowState::Hidden;
    if (!appears) return;
    SchedulePaint(window);
    if (it->second.create.parent == nullptr && state != ShowState::Minimized) {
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
    auto it = m_windows.find(listBox);
    if (it == m_windows.end() || m_failListLines) return false;
    it->second.lines.push_back(line);
    return true;
}

bool RecordingBackend::ShowImage(HWND staticControl, HBITMAP bitmap) {
    auto it = m_windows.find(staticControl);
    if (it == m_windows.end() || m_failImages) return false;
    it->second.image = bitmap;
    return true;
}

void RecordingBackend::GrabPointer(HWND window) {
    Record(Request(RequestKind::SetCapture, window));
    m_capture = window;
}

void RecordingBackend::ReleasePointer() {
    Record(Request(RequestKind::ReleaseCapture, m_capture));
    m_capture = nullptr;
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
