// The least a backend must do, written from the seam's headers alone: windows kept in memory,
// no pixels, no pointer, no keyboard. It stands as the proof that window_backend.h and
// window_backend_reports.h say enough for a stranger to meet the contract (tests/contract).
//
// Its event loop runs what is pending, one event a wait, in the order it came: activations,
// repaints, and what the outside world posts (Post), such as another client taking the
// pointer away. With nothing pending, whenIdle says what the wait means.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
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
    void Invalidate(HWND window, const RECT*) override { SchedulePaint(window); }
    void PaintNow(HWND window) override;
    void EraseBackground(HWND window, const RECT& area) override;
    HDC BeginDrawing(HWND window) override { return reinterpret_cast<HDC>(window); }
    void EndDrawing(HWND, HDC) override {}
    void FillArea(HDC dc, const RECT& rect, COLORREF) override;
    void ShowTrackFeedback(HWND window, const RECT&) override { SetFeedback(window, true); }
    void HideTrackFeedback(HWND window) override { SetFeedback(window, false); }
    bool AddListLine(HWND listBox, const std::string& line) override;
    bool ShowImage(HWND staticControl, HBITMAP bitmap) override;
    void WaitForMessages() override;
    void GrabPointer(HWND window) override { capture = window; }
    void ReleasePointer() override { capture = nullptr; }
    POINT PointerPosition() override { return POINT{0, 0}; }
    void ShowCursorShape(CursorShape) override {}
    HBITMAP DecodeBitmap(std::span<const std::uint8_t> bmpFile) override;
    void SetFrameMenu(HWND frame, const MenuTemplate&) override;

private:
    Window* Find(HWND window);
    bool ShownWithAncestors(HWND window);
    void SchedulePaint(HWND window);
    void SetFeedback(HWND window, bool shown);

    std::deque<std::function<void()>> m_events;
    std::set<HWND> m_toPaint;
    HWND m_active = nullptr;
    std::uintptr_t m_nextBitmap = 0x5000;
};
