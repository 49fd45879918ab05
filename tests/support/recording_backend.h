// A window-system backend for unit tests. It records what the program asks for, keeps the
// least state that the window-system contract needs (window rectangles, visibility, stacking,
// list-box lines, pictures, the capture, the cursor), and, as a window system does, reports
// back while the window layer waits for messages: first what happens on its own (a shown
// frame becomes active, invalidated windows are painted), then the next scripted step, whose
// input enters through the same reports a real backend makes.
//
// Two streams go into one list of requests, in the order they happen: the window layer's
// intents for the window system (create, move, paint, ...), and, for SetWindowPos, ShowWindow,
// InvalidateRect, messages to standard controls and default processing, the program's call
// itself with its exact arguments, as the window call spy (window_call_spy.h) sees it.
//
// Constructing one installs it, which gives the window layer a clean start; destroying it
// uninstalls it again. Top-level client areas lie at kClientOrigin on the screen, so a
// forgotten coordinate conversion shows up as a wrong point.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <ostream>

#include "platform/class_layer/afx_geometry.h"
#include "platform/window_layer/win_messages.h"
#include "platform/window_layer/window_backend.h"
#include "platform/window_layer/window_backend_reports.h"
#include "tests/support/window_call_spy.h"

struct BackendRequest {
    enum class Kind {
        // Intents of the window layer.
        Create,
        Destroy,
        Move,   // SetGeometry: x, y, cx, cy; flags 1 when redrawn
        Update, // PaintNow
        Erase,  // EraseBackground
        BeginPaint,
        EndPaint,
        FillRect,
        ShowFeedback,
        HideFeedback,
        SetCapture,
        ReleaseCapture,
        SetCursor,
        ControlCursor, // ShowControlCursor
        CreateBitmap,
        DeleteBitmap,
        SetMenu,
        SetIcon,
        // The program's calls, from the window call spy.
        SetWindowPos,
        Show,
        Invalidate,
        ControlMessage,
        DefaultProcessing,
    };
    Kind kind;
    HWND window = nullptr;
    HWND other = nullptr; // insert-after window of SetWindowPos
    int x = 0, y = 0, cx = 0, cy = 0;
    UINT flags = 0; // SetWindowPos flags, ShowWindow command, redraw or erase flag
    RECT rect{};    // FillRect, feedback, invalidated rectangle (null: whole client area)
    bool wholeClient = false;
    HDC dc = nullptr;
    COLORREF color = 0;
    UINT message = 0; // control or default-processing message
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::string text;
    CursorShape cursor = CursorShape::Arrow;
    WindowCreateRequest create;
    MenuTemplate menu;
};

using RequestKind = BackendRequest::Kind;

class RecordingBackend : public WindowBackend, private WindowCallWatcher {
public:
    static constexpr POINT kClientOrigin{100, 50};
    // The height a frame's menu bar takes from a top-level window that the program placed.
    static constexpr int kMenuBarHeight = 20;

    RecordingBackend();
    ~RecordingBackend() override;
    RecordingBackend(const RecordingBackend&) = delete;
    RecordingBackend& operator=(const RecordingBackend&) = delete;

    // --- what the program asked for ---
    std::vector<BackendRequest> requests;
    std::vector<BackendRequest> RequestsOf(RequestKind kind) const;
    std::size_t CountOf(RequestKind kind) const { return RequestsOf(kind).size(); }
    void ClearRequests() { requests.clear(); }

    // --- scripted input, in client coordinates of the given window ---
    void ScriptMove(HWND window, POINT client, UINT keyFlags = MK_LBUTTON);
    void ScriptPress(HWND window, POINT client, UINT keyFlags = MK_LBUTTON);
    void ScriptRelease(HWND window, POINT client, UINT keyFlags = 0);
    void ScriptRightPress(HWND window, POINT client);
    void ScriptKey(HWND window, UINT virtualKey);
    void ScriptCaptureLoss();
    void ScriptMessage(const MSG& msg);
    void ScriptAction(std::function<void()> action);
    // Moves through the points in order, then releases the button at the last one.
    void ScriptDrag(HWND window, const std::vector<POINT>& path, UINT keyFlags = MK_LBUTTON);
    bool ScriptDone() const { return m_script.empty(); }
    // How often the window layer waited with nothing scripted (each time quits the loop).
    int unscriptedWaits = 0;
    // Runs what the window system does on its own (activation, paints) until nothing is left.
    void RunWindowSystem();

    // --- state the tests set or read ---
    void SetCursorClientPos(HWND window, POINT client);
    void SetKeyDown(UINT virtualKey, bool down);
    void FailCreationOfClass(const std::string& className) { m_failingClasses.insert(className); }
    // The list boxes take no line, the statics show no picture, no bitmap can be decoded.
    void FailListLines() { m_failListLines = true; }
    void FailImages() { m_failImages = true; }
    void FailBitmaps() { m_failBitmaps = true; }
    // Called as each window is asked for, before it is made: a look at the program's state at
    // that moment.
    std::function<void(const WindowCreateRequest&)> onMakeWindow;
    // The client area the window system gives every top-level window, as after the user
    // resized it; without one a top-level window's client area is the size it was made with.
    void SetClientRect(RECT rect) { m_clientRect = rect; }

    RECT WindowRect(HWND window) const; // last rectangle asked for, parent client coordinates
    bool IsVisible(HWND window) const;
    bool HoldsWindow(HWND window) const { return m_windows.count(window) > 0; }
    std::size_t WindowCount() const { return m_windows.size(); }
    // The children of a parent (null: the top-level windows), top of the stacking first.
    std::vector<HWND> StackingOf(HWND parent) const;
    std::vector<std::string> ListBoxLines(HWND listBox) const;
    HBITMAP ImageOf(HWND window) const;
    CursorShape cursor = CursorShape::Arrow;
    bool feedbackVisible = false;
    bool HasCapture() const { return m_capture != nullptr; }
    HWND CaptureWindow() const { return m_capture; }

    // --- WindowBackend ---
    bool MakeWindow(const WindowCreateRequest& request) override;
    void RemoveWindow(HWND window) override;
    void SetGeometry(HWND window, const RECT& rect, Redraw redraw) override;
    void StackBehind(HWND window, HWND above) override;
    void SetShowState(HWND window, ShowState state) override;
    RECT ClientRectOf(HWND window) override;
    POINT ClientOriginOf(HWND window) override;
    void Invalidate(HWND window, const RECT* area) override;
    void PaintNow(HWND window) override;
    void EraseBackground(HWND window, const RECT& area) override;
    HDC BeginDrawing(HWND window) override;
    void EndDrawing(HWND window, HDC dc) override;
    void FillArea(HDC dc, const RECT& rect, COLORREF color) override;
    void ShowTrackFeedback(HWND window, const RECT& rect) override;
    void HideTrackFeedback(HWND window) override;
    bool AddListLine(HWND listBox, const std::string& line) override;
    bool ShowImage(HWND staticControl, HBITMAP bitmap) override;
    void WaitForMessages() override;
    void GrabPointer(HWND window) override;
    void ReleasePointer() override;
    POINT PointerPosition() override { return m_cursorPos; }
    bool IsKeyDown(UINT virtualKey) override { return m_keysDown.count(virtualKey) > 0; }
    void ShowCursorShape(CursorShape shape) override;
    void ShowControlCursor(HWND control) override;
    HBITMAP DecodeBitmap(std::span<const std::uint8_t> bmpFile) override;
    void FreeBitmap(HBITMAP bitmap) override;
    void SetFrameMenu(HWND frame, const MenuTemplate& menu) override;
    void SetFrameIcon(HWND frame, std::span<const std::uint8_t> icoFile) override;

private:
    struct Window {
        WindowCreateRequest create;
        RECT rect{};
        bool visible = false;
        std::vector<std::string> lines;
        HBITMAP image = nullptr;
        bool hasMenu = false;
    };
    void Called(const WindowCall& call) override;
    void Record(BackendRequest request) { requests.push_back(std::move(request)); }
    void ScriptPointer(HWND window, PointerAction action, PointerButton button, POINT client,
                       UINT keyFlags);
    KeysHeld KeysWith(UINT keyFlags) const;
    void Unstack(HWND window);
    // What the window system does next on its own; false when there is nothing.
    bool RunWindowSystemStep();
    void SchedulePaint(HWND window);
    void Activate(HWND frame);

    std::map<HWND, Window> m_windows;
    std::map<HWND, std::vector<HWND>> m_stacking; // parent -> children, top first
    std::deque<std::function<void()>> m_script;
    std::set<std::string> m_failingClasses;
    std::set<UINT> m_keysDown;
    POINT m_cursorPos{0, 0};
    std::optional<RECT> m_clientRect;
    HWND m_capture = nullptr;
    HWND m_active = nullptr;
    std::deque<HWND> m_activations;    // frames shown, to become active
    std::vector<HWND> m_pendingPaints; // in the order they were asked for
    bool m_failListLines = false;
    bool m_failImages = false;
    bool m_failBitmaps = false;
    std::uintptr_t m_nextDc = 0x7000;
    std::uintptr_t m_nextBitmap = 0x9000;
};

// Readable failure messages for the geometry types.
inline void PrintTo(const RECT& rect, std::ostream* out) {
    *out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
         << ")";
}
inline void PrintTo(const CRect& rect, std::ostream* out) {
    PrintTo(static_cast<const RECT&>(rect), out);
}
inline void PrintTo(const POINT& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}
inline void PrintTo(const CPoint& point, std::ostream* out) {
    PrintTo(static_cast<const POINT&>(point), out);
}
