// The contract suite's own program window: a window class registered with the window layer
// alone (no class layer), whose procedure records what it is sent and paints as told. It is
// the least a program needs to look at the seam from above.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/window_layer/window_layer.h"

// What one WM_PAINT saw.
struct ProbePaint {
    HDC dc = nullptr;       // what BeginPaint handed out
    HDC secondDc = nullptr; // a second BeginPaint while the first is open
    BOOL erase = FALSE;     // PAINTSTRUCT::fErase
    RECT area{};            // PAINTSTRUCT::rcPaint
};

struct ProbeState {
    std::vector<MSG> received; // every message, sent or dispatched
    std::vector<ProbePaint> paints;
    // Called with the paint's drawing context, between BeginPaint and EndPaint.
    std::function<void(HDC)> draw;
    // Answers a message in place of the default processing when it returns a value; WM_PAINT
    // is always the probe's own.
    std::function<std::optional<LRESULT>(UINT, WPARAM, LPARAM)> answer;
};

class ProbeWindows {
public:
    static constexpr LPCSTR kClassName = "ContractProbe";

    // Registers the class (again: the window layer keeps classes for the whole run).
    static void Register();
    static ProbeState& State(HWND window) { return States()[window]; }
    // Every message of every probe window, in the order the procedure got them.
    static const std::vector<MSG>& Received() { return Log(); }
    static void Forget() {
        States().clear();
        Log().clear();
    }

    // A top-level probe window; at CW_USEDEFAULT when no rectangle is given.
    static HWND MakeTopLevel(DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                             const RECT* rect = nullptr, HMENU menu = nullptr);
    static HWND MakeChild(HWND parent, LPCSTR className, RECT rect, DWORD style = 0);

private:
    static std::map<HWND, ProbeState>& States();
    static std::vector<MSG>& Log();
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

// Fills a rectangle with a solid colour through the window layer.
void FillWith(HDC dc, const RECT& rect, COLORREF color);
