// The least a backend must do, written from the seam's headers alone: windows kept in memory,
// no pixels, a pointer and a keyboard that whoever drives it works. It stands as the proof that
// window_backend.h and window_backend_reports.h say enough for a stranger to meet the contract
// (tests/contract).
//
// Its event loop runs what is pending, one event a wait, in the order it came: activations,
// repaints, cursor queries, and what the outside world posts (Post, UserPointer, UserKey),
// such as another client taking the pointer away. With nothing pending, whenIdle says what
// the wait means.
//
// Its screen holds the top-level windows at the places the program gave them (at the origin
// when the program left the place to the window system), the one made or activated last on
// top; the pointer is hit-tested against it as a window system does.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/window_layer/window_backend.h"
#include "platform/window_layer/window_backend_reports.h"

class NullBackend : public WindowBackend {
public:
    struct Window {
        WindowCreateRequest made;
        RECT rect{};
        bool shown = false;
        bool hasMenu = false;
        bool feedback = false;
        std::vector<std::string> lines;
        HBITMAP image = nullptr;
        // The shape the program showed over the window; none while it shows its own.
        std::optional<CursorShape> cursor;
        // What covers each area of the client area, newest last: erased (true) or filled.
        std::vector<std::pair<RECT, bool>> paint;
    };
    static constexpr int kMenuBarHeight = 20;

    NullBackend() { InstallWindowBackend(this); }
    ~NullBackend() override { InstallWindowBackend(nullptr); }
    NullBackend(const NullBackend&) = delete;
    NullBackend& operator=(const NullBackend&) = delete;

    // --- for whoever drives it ---
    void Post(std::function<void()> event) { m_events.push_back(std::move(event)); }
    void RunPending();
    // Another client takes the pointer away, once the event loop runs.
    void TakePointerAway();
    // The user moves the pointer, or presses or releases the left button, at a point of the
    // screen, with the modifiers of modifiers held (its buttons are the backend's own); then
    // presses a key. Each happens once the event loop runs.
    void UserPointer(PointerAction action, POINT screen, KeysHeld modifiers);
    void UserKey(UINT virtualKey, KeysHeld modifiers);
    void PressCloseBox(HWND frame) { ReportCloseRequest(frame); }
    std::function<void()> whenIdle;

    std::map<HWND, Window> windows;
    std::map<HWND, std::vector<HWND>> stacking; // parent -> children, top first
    HWND capture = nullptr;
    std::size_t removals = 0;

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
    void FillArea(HDC dc, const RECT& rect, COLORREF) override;
    void ShowTrackFeedback(HWND window, const RECT&) override { SetFeedback(window, true); }
    void HideTrackFeedback(HWND window) override { SetFeedback(window, false); }
    bool AddListLine(HWND listBox, const std::string& line) override;
    bool ShowImage(HWND staticControl, HBITMAP bitmap) override;
    void WaitForMessages() override;
    void GrabPointer(HWND window) override;
    void ReleasePointer() override;
    POINT PointerPosition() override { return m_pointer; }
    bool IsKeyDown(UINT virtualKey) override;
    void ShowCursorShape(CursorShape shape) override;
    void ShowControlCursor(HWND control) override;
    HBITMAP DecodeBitmap(std::span<const std::uint8_t> bmpFile) override;
    void FreeBitmap(HBITMAP bitmap) override { m_bitmaps.erase(bitmap); }
    void SetFrameMenu(HWND frame, const MenuTemplate& menu) override;

private:
    // Where the pointer is, as a window system finds it.
    struct Hit {
        HWND window = nullptr; // what takes the pointer there: a program window or a control
        HWND owner = nullptr;  // the program window asked for the cursor there
    };

    Window* Find(HWND window);
    bool ShownWithAncestors(HWND window);
    bool Within(HWND window, HWND ancestor);
    HWND TopLevelOf(HWND window);
    void SchedulePaint(HWND window, const RECT& area);
    void Paint(HWND window, const RECT& area);
    void SetFeedback(HWND window, bool shown);
    void Activate(HWND frame);
    void Deactivate(HWND frame);
    void LoseCaptureWithin(HWND window);
    Hit HitTest(POINT screen);
    HWND DeepestAt(HWND window, POINT client);
    POINT ToClient(HWND window, POINT screen);
    void AskForCursor(const Hit& hit);
    void DeliverPointer(PointerAction action, POINT screen, KeysHeld keys);

    std::deque<std::function<void()>> m_events;
    std::map<HWND, RECT> m_toPaint; // the area each window still has to paint
    std::set<HBITMAP> m_bitmaps;
    HWND m_active = nullptr;
    HWND m_painting = nullptr; // the window whose ReportPaint runs
    bool m_drawing = false;    // a drawing context is open in it
    HWND m_cursorOn = nullptr; // where the last cursor query showed its cursor
    bool m_queryDeclined = false;
    bool m_inQuery = false;
    POINT m_pointer{0, 0};
    bool m_pointerKnown = false;
    bool m_leftDown = false;
    KeysHeld m_held; // as of the last input
    std::uintptr_t m_nextBitmap = 0x5000;
};
