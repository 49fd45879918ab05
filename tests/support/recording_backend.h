// A window-system backend for tests, written from the seam's headers alone, like any other:
// it sends no message, calls no emulated function and knows no message number. It records
// what the window layer asks of it, keeps the least state that the window-system contract
// needs (window rectangles, visibility, stacking, list-box lines, pictures, the capture, the
// cursor), and, as a window system does, reports back while the window layer waits for
// messages: first what happens on its own (a shown frame becomes active, the windows to
// repaint are painted), then the next scripted step, whose input enters through the same
// reports a real backend makes.
//
// Whoever drives it decides what a wait with nothing left to happen means (whenIdle); the
// unit tests' harness (recording_harness.h) ends the waiting loop there, and adds to the
// record the program's own calls as the window call spy sees them.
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
#include <utility>
#include <vector>

#include "platform/window_layer/window_backend.h"
#include "platform/window_layer/window_backend_reports.h"

struct BackendRequest {
    enum class Kind {
        // Intents of the window layer.
        Create,
        Destroy,
        Move,        // SetGeometry: x, y, cx, cy; flags 1 when redrawn
        StackBehind, // other: the window above (null: on top)
        ShowState,   // SetShowState: flags the ShowState
        ListLine,    // AddListLine: text
        Image,       // ShowImage: bitmap
        Update,      // PaintNow
        Erase,       // EraseBackground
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
        // The program's calls, added by the harness from the window call spy.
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
    HBITMAP bitmap = nullptr;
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

class RecordingBackend : public WindowBackend {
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

    // --- scripted steps, run one a wait once the window system has nothing of its own ---
    // A pointer event at a point of the window's client area (the pointer is then there). A
    // move while no window holds the pointer first asks for the cursor, as a window system
    // does, naming the standard control under the point.
    void ScriptPointer(HWND window, const PointerReport& report);
    void ScriptKey(HWND window, UINT virtualKey, const KeysHeld& keys);
    // The user, as a window system hands it on: the pointer moved, or the left button pressed
    // or released, at a point of the top-level window's client area (it may lie outside),
    // hit-tested against the windows that show there, with the modifiers of modifiers held (the
    // buttons are the backend's own); a key pressed, on whatever has the keyboard.
    void ScriptUserPointer(HWND top, PointerAction action, POINT client, const KeysHeld& modifiers);
    void ScriptUserKey(UINT virtualKey, const KeysHeld& modifiers);
    // Another client takes the pointer away from the window that holds it.
    void ScriptCaptureLoss();
    void ScriptAction(std::function<void()> action);
    bool ScriptDone() const { return m_script.empty(); }
    // Called when the window layer waits with nothing scripted and nothing of the window
    // system's own to do: nothing can ever happen. Without one the run stops with a message,
    // since returning would only make the layer ask again at once, for good.
    std::function<void()> whenIdle;
    // How often the window layer waited so.
    int unscriptedWaits = 0;
    // The user presses the top-level window's close box: reported at once, as a window
    // system hands it on; the window stays until the program removes it.
    void PressCloseBox(HWND frame) { ReportCloseRequest(frame); }
    // Runs what the window system does on its own (activation, paints, the cursor asked for
    // after a capture) until nothing is left.
    void RunWindowSystem();
    // The same, and the scripted steps in between, until nothing of either is left.
    void RunUntilIdle();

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
    bool IsProgramWindow(HWND window) const;
    std::size_t WindowCount() const { return m_windows.size(); }
    // The children of a parent (null: the top-level windows), top of the stacking first.
    std::vector<HWND> StackingOf(HWND parent) const;
    std::vector<std::string> ListBoxLines(HWND listBox) const;
    HBITMAP ImageOf(HWND window) const;
    CursorShape cursor = CursorShape::Arrow;
    bool feedbackVisible = false;
    // The shape last shown over the window; none while it shows its own.
    std::optional<CursorShape> CursorOn(HWND window) const;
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
    bool IsKeyDown(UINT virtualKey) override;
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
    void Record(BackendRequest request) { requests.push_back(std::move(request)); }
    void Unstack(HWND window);
    bool IsShownWithAncestors(HWND window) const;
    // The shown standard control of the window under the point (client coordinates), the one
    // on top; the window itself when there is none.
    HWND ControlUnder(HWND window, POINT client) const;
    void AskForCursor(HWND window, POINT client);
    void AskForCursorOver(HWND owner, HWND under);
    HWND DeepestAt(HWND window, POINT client) const;
    // What takes the pointer at the point of the screen, and the program window asked for
    // the cursor there; nulls over no window.
    std::pair<HWND, HWND> HitTest(POINT screen);
    void DeliverPointer(PointerAction action, POINT screen, KeysHeld keys);
    bool Within(HWND window, HWND ancestor) const;
    void LoseCaptureWithin(HWND window);
    void Paint(HWND window, const RECT& area);
    // What the window system does next on its own; false when there is nothing.
    bool RunWindowSystemStep();
    void SchedulePaint(HWND window, const RECT& area);
    void ScheduleShownTree(HWND window);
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
    // Frames shown, to become active, and hidden, to stop being.
    std::deque<std::function<void()>> m_activations;
    std::optional<std::pair<HWND, POINT>> m_pointer; // the window and point of the last event
    bool m_askForCursor = false;                     // after ReleasePointer
    std::vector<HWND> m_pendingPaints;               // in the order they were asked for
    std::map<HWND, RECT> m_paintAreas;               // what each of them is to paint
    std::set<HBITMAP> m_bitmaps;                     // made and not freed
    std::map<HWND, std::optional<CursorShape>> m_cursorOn;
    HWND m_cursorTarget = nullptr; // where the last cursor query showed its cursor
    bool m_inQuery = false;
    bool m_queryDeclined = false;
    bool m_leftDown = false;
    HWND m_painting = nullptr; // the window whose ReportPaint runs
    bool m_drawing = false;    // its drawing context is open
    HDC m_openDc = nullptr;
    bool m_failListLines = false;
    bool m_failImages = false;
    bool m_failBitmaps = false;
    std::uintptr_t m_nextDc = 0x7000;
    std::uintptr_t m_nextBitmap = 0x9000;
};
