/*
 * Creates windows whose procedure logs each message, both per window and in one shared sequence,
 * before acting on it. WM_PAINT then runs a recorded paint cycle, while other messages go to the
 * window's answer hook or to the default processing. Register has to run before MakeTopLevel,
 * which names the class it registers.
 */
#include "tests/contract/probe_window.h"

std::map<HWND, ProbeState>& ProbeWindows::States() {
    static std::map<HWND, ProbeState> states;
    return states;
}

std::vector<MSG>& ProbeWindows::Log() {
    static std::vector<MSG> log;
    return log;
}

void ProbeWindows::Register() {
    RegisterWindowClass(kClassName, &Procedure);
}

HWND ProbeWindows::MakeTopLevel(DWORD style, const RECT* rect, HMENU menu) {
    if (rect == nullptr) {
        return CreateWindowExA(0, kClassName, "Contract probe", style, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, menu, nullptr, nullptr);
    }
    return CreateWindowExA(0, kClassName, "Contract probe", style, rect->left, rect->top,
                           rect->right - rect->left, rect->bottom - rect->top, nullptr, menu,
                           nullptr, nullptr);
}

HWND ProbeWindows::MakeChild(HWND parent, LPCSTR className, RECT rect, DWORD style) {
    // Width and height are edge differences: RECT{10, 10, 100, 100} makes a 90 by 90 child at (10,
    // 10).
    return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, nullptr,
                           nullptr);
}

LRESULT ProbeWindows::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The first message creates the entry. Nested messages may add other windows, since map
    // insertion leaves this reference valid.
    ProbeState& state = States()[window];
    const MSG msg{window, message, wParam, lParam, 0, {0, 0}};
    state.received.push_back(msg);
    Log().push_back(msg);
    if (message != WM_PAINT) {
        if (state.answer) {
            // An empty optional falls through to the default processing; an answer of 0 does not.
            if (std::optional<LRESULT> answer = state.answer(message, wParam, lParam)) {
                return *answer;
            }
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
    PAINTSTRUCT paint{};
    ProbePaint seen;
    seen.dc = BeginPaint(window, &paint);
    PAINTSTRUCT second{};
    // Asked while the first paint is open, and only recorded: drawing and EndPaint use the first.
    seen.secondDc = BeginPaint(window, &second);
    seen.erase = paint.fErase;
    seen.area = paint.rcPaint;
    if (seen.dc != nullptr && state.draw) state.draw(seen.dc);
    EndPaint(window, &paint);
    // The procedure may have been asked for a window that is gone by now.
    States()[window].paints.push_back(seen);
    return 0;
}

void FillWith(HDC dc, const RECT& rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}
