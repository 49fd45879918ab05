#include "tests/support/recording_backend.h"

#include <algorithm>

#include "platform/window_layer/win_internal.h"
#include "platform/window_layer/window_layer.h"

namespace {

const std::set<std::string>& StandardClasses() {
    static const std::set<std::string> classes = {"SCROLLBAR", "STATIC",  "BUTTON",
                                                  "EDIT",      "LISTBOX", "COMBOBOX"};
    return classes;
}

BackendRequest Request(RequestKind kind, HWND window) {
    BackendRequest request{};
    request.kind = kind;
    request.window = window;
    return request;
}

} // namespace

RecordingBackend::RecordingBackend() {
    ResetWindowLayer();
    InstallWindowBackend(this);
}

RecordingBackend::~RecordingBackend() {
    ResetWindowLayer();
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

void RecordingBackend::ScriptMouse(HWND window, UINT message, POINT client, UINT keyFlags) {
    m_script.push_back([this, window, message, client, keyFlags] {
        SetCursorClientPos(window, client);
        PostMessageA(window, message, keyFlags, MAKELPARAM(client.x, client.y));
    });
}

void RecordingBackend::ScriptMove(HWND window, POINT client, UINT keyFlags) {
    ScriptMouse(window, WM_MOUSEMOVE, client, keyFlags);
}

void RecordingBackend::ScriptPress(HWND window, POINT client, UINT keyFlags) {
    ScriptMouse(window, WM_LBUTTONDOWN, client, keyFlags);
}

void RecordingBackend::ScriptRelease(HWND window, POINT client, UINT keyFlags) {
    ScriptMouse(window, WM_LBUTTONUP, client, keyFlags);
}

void RecordingBackend::ScriptRightPress(HWND window, POINT client) {
    ScriptMouse(window, WM_RBUTTONDOWN, client, MK_LBUTTON | MK_RBUTTON);
}

void RecordingBackend::ScriptKey(HWND window, UINT virtualKey) {
    m_script.push_back([window, virtualKey] { PostMessageA(window, WM_KEYDOWN, virtualKey, 1); });
}

void RecordingBackend::ScriptCaptureLoss() {
    // The window system takes the capture away first, then tells the window layer.
    m_script.push_back([this] {
        m_capture = nullptr;
        NotifyCaptureLost();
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

void RecordingBackend::WaitForMessages() {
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

// --- state -----------------------------------------------------------------------------------

void RecordingBackend::SetCursorClientPos(HWND window, POINT client) {
    const POINT origin = GetClientOrigin(window);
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

std::string RecordingBackend::ClassOf(HWND window) const {
    auto it = m_windows.find(window);
    return it == m_windows.end() ? std::string{} : it->second.create.className;
}

std::string RecordingBackend::TextOf(HWND window) const {
    auto it = m_windows.find(window);
    return it == m_windows.end() ? std::string{} : it->second.text;
}

HBITMAP RecordingBackend::ImageOf(HWND window) const {
    auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : it->second.image;
}

// --- WindowBackend: windows ------------------------------------------------------------------

bool RecordingBackend::CreateWindow(const WindowCreateRequest& request) {
    BackendRequest record = Request(RequestKind::Create, request.handle);
    record.create = request;
    Record(record);
    const bool known = request.isProgramWindow || StandardClasses().count(request.className) > 0;
    if (!known || m_failingClasses.count(request.className) > 0) return false;

    Window window;
    window.create = request;
    window.rect = request.rect;
    window.visible = (request.style & WS_VISIBLE) != 0;
    window.text = request.text;
    m_windows[request.handle] = window;
    // A new window goes on top of its siblings.
    auto& siblings = m_stacking[request.parent];
    siblings.insert(siblings.begin(), request.handle);
    return true;
}

void RecordingBackend::Unstack(HWND window) {
    for (auto& [parent, children] : m_stacking) {
        children.erase(std::remove(children.begin(), children.end(), window), children.end());
    }
}

void RecordingBackend::DestroyWindow(HWND window) {
    Record(Request(RequestKind::Destroy, window));
    Unstack(window);
    m_stacking.erase(window);
    m_windows.erase(window);
    if (m_capture == window) m_capture = nullptr;
}

void RecordingBackend::MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    BackendRequest record = Request(RequestKind::Move, window);
    record.x = x;
    record.y = y;
    record.cx = width;
    record.cy = height;
    record.flags = static_cast<UINT>(repaint);
    Record(record);
    auto it = m_windows.find(window);
    if (it != m_windows.end()) it->second.rect = RECT{x, y, x + width, y + height};
}

void RecordingBackend::SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy,
                                    UINT flags) {
    BackendRequest record = Request(RequestKind::SetWindowPos, window);
    record.other = insertAfter;
    record.x = x;
    record.y = y;
    record.cx = cx;
    record.cy = cy;
    record.flags = flags;
    Record(record);
    auto it = m_windows.find(window);
    if (it == m_windows.end()) return;
    Window& state = it->second;
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) {
        const int width = (flags & SWP_NOSIZE) ? state.rect.right - state.rect.left : cx;
        const int height = (flags & SWP_NOSIZE) ? state.rect.bottom - state.rect.top : cy;
        const int left = (flags & SWP_NOMOVE) ? state.rect.left : x;
        const int top = (flags & SWP_NOMOVE) ? state.rect.top : y;
        state.rect = RECT{left, top, left + width, top + height};
    }
    if (flags & SWP_SHOWWINDOW) state.visible = true;
    if (flags & SWP_HIDEWINDOW) state.visible = false;
    // Behind itself is no change; otherwise the window goes directly behind insertAfter.
    if (!(flags & SWP_NOZORDER) && insertAfter != window) {
        auto& siblings = m_stacking[state.create.parent];
        siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
        auto after = std::find(siblings.begin(), siblings.end(), insertAfter);
        siblings.insert(after == siblings.end() ? siblings.begin() : after + 1, window);
    }
}

void RecordingBackend::ShowWindow(HWND window, int command) {
    BackendRequest record = Request(RequestKind::Show, window);
    record.flags = static_cast<UINT>(command);
    Record(record);
    auto it = m_windows.find(window);
    if (it != m_windows.end()) it->second.visible = command != SW_HIDE;
}

void RecordingBackend::SetWindowText(HWND window, const std::string& text) {
    BackendRequest record = Request(RequestKind::SetText, window);
    record.text = text;
    Record(record);
    auto it = m_windows.find(window);
    if (it != m_windows.end()) it->second.text = text;
}

RECT RecordingBackend::GetClientRect(HWND window) {
    auto it = m_windows.find(window);
    if (it == m_windows.end()) return RECT{};
    if (it->second.create.parent == nullptr) return m_clientRect;
    const RECT& r = it->second.rect;
    return RECT{0, 0, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top)};
}

POINT RecordingBackend::GetClientOrigin(HWND window) {
    auto it = m_windows.find(window);
    if (it == m_windows.end() || it->second.create.parent == nullptr) return kClientOrigin;
    const POINT parent = GetClientOrigin(it->second.create.parent);
    return POINT{parent.x + it->second.rect.left, parent.y + it->second.rect.top};
}

// --- WindowBackend: painting -----------------------------------------------------------------

void RecordingBackend::InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    BackendRequest record = Request(RequestKind::Invalidate, window);
    record.wholeClient = rect == nullptr;
    if (rect != nullptr) record.rect = *rect;
    record.flags = static_cast<UINT>(erase);
    Record(record);
}

void RecordingBackend::UpdateWindow(HWND window) {
    Record(Request(RequestKind::Update, window));
}

HDC RecordingBackend::BeginPaint(HWND window, PAINTSTRUCT* paint) {
    BackendRequest record = Request(RequestKind::BeginPaint, window);
    record.dc = reinterpret_cast<HDC>(m_nextDc++);
    Record(record);
    paint->fErase = TRUE;
    paint->rcPaint = GetClientRect(window);
    return record.dc;
}

void RecordingBackend::EndPaint(HWND window, const PAINTSTRUCT* paint) {
    BackendRequest record = Request(RequestKind::EndPaint, window);
    record.dc = paint->hdc;
    Record(record);
}

void RecordingBackend::FillRect(HDC dc, const RECT& rect, COLORREF color) {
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

LRESULT RecordingBackend::SendControlMessage(HWND control, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    BackendRequest record = Request(RequestKind::ControlMessage, control);
    record.message = message;
    record.wParam = wParam;
    record.lParam = lParam;
    if (message == LB_ADDSTRING && lParam != 0) record.text = reinterpret_cast<LPCSTR>(lParam);
    Record(record);
    auto it = m_windows.find(control);
    if (it == m_windows.end()) return 0;
    Window& window = it->second;
    if (message == LB_ADDSTRING && window.create.className == "LISTBOX") {
        window.lines.push_back(record.text);
        return static_cast<LRESULT>(window.lines.size() - 1);
    }
    if (message == STM_SETIMAGE && window.create.className == "STATIC" && wParam == IMAGE_BITMAP) {
        HBITMAP previous = window.image;
        window.image = reinterpret_cast<HBITMAP>(lParam);
        return reinterpret_cast<LRESULT>(previous);
    }
    return 0;
}

void RecordingBackend::SetCapture(HWND window) {
    Record(Request(RequestKind::SetCapture, window));
    m_capture = window;
}

void RecordingBackend::ReleaseCapture() {
    Record(Request(RequestKind::ReleaseCapture, m_capture));
    m_capture = nullptr;
}

void RecordingBackend::SetCursor(CursorShape shape) {
    BackendRequest record = Request(RequestKind::SetCursor, nullptr);
    record.cursor = shape;
    Record(record);
    cursor = shape;
}

HBITMAP RecordingBackend::CreateBitmap(std::span<const std::uint8_t> bmpFile) {
    BackendRequest record = Request(RequestKind::CreateBitmap, nullptr);
    record.x = static_cast<int>(bmpFile.size());
    Record(record);
    // A .bmp file starts with "BM"; anything else cannot be decoded.
    if (bmpFile.size() < 2 || bmpFile[0] != 'B' || bmpFile[1] != 'M') return nullptr;
    return reinterpret_cast<HBITMAP>(m_nextBitmap++);
}

void RecordingBackend::DeleteBitmap(HBITMAP) {
    Record(Request(RequestKind::DeleteBitmap, nullptr));
}

void RecordingBackend::SetMenu(HWND frame, const MenuTemplate& menu) {
    BackendRequest record = Request(RequestKind::SetMenu, frame);
    record.menu = menu;
    Record(record);
}

void RecordingBackend::SetIcon(HWND frame, std::span<const std::uint8_t> icoFile) {
    BackendRequest record = Request(RequestKind::SetIcon, frame);
    record.x = static_cast<int>(icoFile.size());
    Record(record);
}

void RecordingBackend::NoteDefaultProcessing(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    BackendRequest record = Request(RequestKind::DefaultProcessing, window);
    record.message = message;
    record.wParam = wParam;
    record.lParam = lParam;
    Record(record);
}
