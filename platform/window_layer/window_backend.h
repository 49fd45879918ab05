// The seam between the window layer and a real window system. The window layer's free
// functions (win_user.h) keep the portable bookkeeping (handles, window procedures, the
// message queue, capture) and hand every request that a window system must carry out to the
// one installed backend. The program runs on the Qt backend; the tests install a recording one.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/decoders/menu_template.h"
#include "platform/window_layer/win_types.h"

enum class CursorShape {
    Arrow,
    SizeNWSE, // diagonal: top-left and bottom-right handles
    SizeNESW, // diagonal: top-right and bottom-left handles
    SizeWE,   // horizontal: left and right handles
    SizeNS,   // vertical: top and bottom handles
    SizeAll,  // four-way move
};

struct WindowCreateRequest {
    HWND handle = nullptr; // chosen by the window layer, unique for the whole run
    std::string className; // a standard control class in capitals, or the program's class
    std::string text;
    DWORD style = 0;
    RECT rect{};           // parent client coordinates; CW_USEDEFAULT in left for a top-level
    HWND parent = nullptr; // null for a top-level window
    UINT id = 0;
    bool isProgramWindow = false; // true when the program's window procedure handles it
};

class WindowBackend {
public:
    virtual ~WindowBackend() = default;

    // Windows. CreateWindow returns false when the class name is unknown; the window layer
    // then hands out no handle. DestroyWindow is called for children before their parent.
    virtual bool CreateWindow(const WindowCreateRequest& request) = 0;
    virtual void DestroyWindow(HWND window) = 0;
    virtual void MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) = 0;
    virtual void SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy,
                              UINT flags) = 0;
    virtual void ShowWindow(HWND window, int command) = 0;
    virtual void SetWindowText(HWND window, const std::string& text) = 0;
    virtual RECT GetClientRect(HWND window) = 0;
    // The screen position of the client area's top-left corner.
    virtual POINT GetClientOrigin(HWND window) = 0;

    // Painting. BeginPaint is only called while the window is being painted, that is from the
    // WM_PAINT that the backend itself sent.
    virtual void InvalidateRect(HWND window, const RECT* rect, BOOL erase) = 0;
    virtual void UpdateWindow(HWND window) = 0;
    virtual HDC BeginPaint(HWND window, PAINTSTRUCT* paint) = 0;
    virtual void EndPaint(HWND window, const PAINTSTRUCT* paint) = 0;
    virtual void FillRect(HDC dc, const RECT& rect, COLORREF color) = 0;

    // The feedback rectangle of a running track, drawn above the window's children.
    virtual void ShowTrackFeedback(HWND window, const RECT& rect) = 0;
    virtual void HideTrackFeedback(HWND window) = 0;

    // Messages to standard controls (LB_ADDSTRING, STM_SETIMAGE, ...).
    virtual LRESULT SendControlMessage(HWND control, UINT message, WPARAM wParam,
                                       LPARAM lParam) = 0;

    // Runs the native event loop until at least one message has been posted with
    // PostMessageA (or the quit flag is set); the window layer calls it when its queue is empty.
    virtual void WaitForMessages() = 0;

    // Input state.
    virtual void SetCapture(HWND window) = 0;
    virtual void ReleaseCapture() = 0;
    virtual POINT GetCursorPos() = 0; // screen coordinates
    virtual bool IsKeyDown(UINT virtualKey) = 0;
    virtual void SetCursor(CursorShape shape) = 0;

    // Images and frame decorations.
    // Takes a complete .bmp file; returns null when it cannot be decoded.
    virtual HBITMAP CreateBitmap(std::span<const std::uint8_t> bmpFile) = 0;
    virtual void DeleteBitmap(HBITMAP bitmap) = 0;
    virtual void SetMenu(HWND frame, const MenuTemplate& menu) = 0;
    // Takes a complete .ico file.
    virtual void SetIcon(HWND frame, std::span<const std::uint8_t> icoFile) = 0;

    // Told of every message that reaches the window layer's default processing, so that a
    // window system can add its own; nothing to do by default.
    virtual void NoteDefaultProcessing(HWND, UINT, WPARAM, LPARAM) {}
};

// Installs the backend that every window-layer call goes to; null uninstalls it. The caller
// keeps ownership.
void InstallWindowBackend(WindowBackend* backend);
WindowBackend& CurrentWindowBackend();

// Called by a backend when the capture window loses the capture to something outside the
// program (the window was deactivated, another client grabbed the pointer).
void NotifyCaptureLost();
