// The seam between the window layer and a real window system. The window layer's free
// functions keep the portable bookkeeping (handles, window procedures, the parent tree, the
// message queue, capture, pending repaints, list and image state) and apply the window layer's
// own rules once, for every window system: class names, parents, siblings, painting. What is
// left for a window system is a small set of intents, already decoded from the flag and BOOL
// arguments of the emulated calls. The program runs on the Qt backend; the tests install a
// recording one, and the contract suite in tests/contract checks that both answer alike.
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

// How a window is shown, decoded from the SW_ commands and the SWP_ show and hide flags.
enum class ShowState {
    Hidden,
    Shown,     // in whatever state it had: SW_SHOW, SWP_SHOWWINDOW
    Restored,  // SW_SHOWNORMAL, SW_RESTORE
    Minimized, // SW_SHOWMINIMIZED, SW_MINIMIZE
    Maximized, // SW_SHOWMAXIMIZED
};

// Whether a window is redrawn after it was moved: MoveWindow's BOOL, SWP_NOREDRAW.
enum class Redraw { No, Yes };

// The client size of a top-level window that the window system places itself (CW_USEDEFAULT).
// It is the window layer's choice, the same on every backend.
inline constexpr int kDefaultClientWidth = 480;
inline constexpr int kDefaultClientHeight = 400;

struct WindowCreateRequest {
    HWND handle = nullptr; // chosen by the window layer, unique for the whole run
    // A standard control class in capitals ("BUTTON", "EDIT", "LISTBOX", "COMBOBOX",
    // "SCROLLBAR", "STATIC"), or the program's class name as it was registered.
    std::string className;
    std::string text;
    DWORD style = 0;
    // The window's rectangle in its parent's client coordinates (on the screen for a top-level
    // window). With defaultPlacement the window system chooses the top-level window's place,
    // and rect is its client area at the origin: kDefaultClientWidth by kDefaultClientHeight.
    RECT rect{};
    bool defaultPlacement = false;
    HWND parent = nullptr; // null for a top-level window, which is always a program window
    UINT id = 0;
    bool isProgramWindow = false; // true when the program's window procedure handles it
};

class WindowBackend {
public:
    virtual ~WindowBackend() = default;

    // --- windows ---
    // Returns false when the window system cannot make the window; the window layer then
    // hands out no handle. DestroyWindow is called for children before their parent.
    virtual bool CreateWindow(const WindowCreateRequest& request) = 0;
    virtual void DestroyWindow(HWND window) = 0;
    // The whole rectangle, in the same coordinates as the create request's; a right edge left
    // of the left one (or a bottom above the top) is shown as an empty window.
    virtual void SetGeometry(HWND window, const RECT& rect, Redraw redraw) = 0;
    // Puts a child window directly behind its sibling above, or on top of its siblings when
    // above is null. The window layer has checked that above is a sibling and not the window.
    virtual void StackBehind(HWND window, HWND above) = 0;
    virtual void SetShowState(HWND window, ShowState state) = 0;
    virtual void SetText(HWND window, const std::string& text) = 0;
    // The client area's size at the origin: empty for a window with a negative extent.
    virtual RECT GetClientRect(HWND window) = 0;
    // The screen position of the client area's top-left corner.
    virtual POINT GetClientOrigin(HWND window) = 0;

    // --- painting ---
    // Schedules a repaint of the area (client coordinates; null: all of it). The window system
    // paints it later by calling PaintClientArea (win_paint.h), which sends WM_PAINT.
    virtual void Invalidate(HWND window, const RECT* area) = 0;
    // Paints the program window's client area before returning, through PaintClientArea.
    virtual void PaintNow(HWND window) = 0;
    // Fills the area with the window's background colour; called from PaintClientArea when the
    // repaint asked for the background to be erased, just before WM_PAINT.
    virtual void EraseBackground(HWND window, const RECT& area) = 0;
    // A drawing context on the window's client area, asked for only from within the WM_PAINT
    // that PaintClientArea sends, one at a time; null when there is none.
    virtual HDC BeginPaint(HWND window) = 0;
    virtual void EndPaint(HWND window, HDC dc) = 0;
    virtual void FillRect(HDC dc, const RECT& rect, COLORREF color) = 0;

    // The feedback rectangle of a running track, drawn above the window's children.
    virtual void ShowTrackFeedback(HWND window, const RECT& rect) = 0;
    virtual void HideTrackFeedback(HWND window) = 0;

    // --- standard controls ---
    // A new last line of a list box.
    virtual void AddListLine(HWND listBox, const std::string& line) = 0;
    // The picture of a static control with SS_BITMAP; null, or a bitmap the backend does not
    // know, shows none.
    virtual void ShowImage(HWND staticControl, HBITMAP bitmap) = 0;

    // --- messages ---
    // Runs the native event loop until at least one message has been posted with
    // PostMessageA (or the quit flag is set); the window layer calls it when its queue is empty.
    virtual void WaitForMessages() = 0;

    // --- input ---
    virtual void SetCapture(HWND window) = 0;
    virtual void ReleaseCapture() = 0;
    virtual POINT GetCursorPos() = 0; // screen coordinates
    virtual bool IsKeyDown(UINT /*virtualKey*/) { return false; }
    virtual void SetCursor(CursorShape shape) = 0;
    // The pointer is over a standard control whose parent left WM_SETCURSOR to the default
    // processing: the control shows its own cursor (a line edit's I-beam, say). Nothing to do
    // for a window system whose controls keep no cursor of their own.
    virtual void ShowControlCursor(HWND /*control*/) {}

    // --- images and frame decorations ---
    // Takes a complete .bmp file; returns null when it cannot be decoded.
    virtual HBITMAP CreateBitmap(std::span<const std::uint8_t> bmpFile) = 0;
    virtual void DeleteBitmap(HBITMAP /*bitmap*/) {}
    virtual void SetMenu(HWND /*frame*/, const MenuTemplate& /*menu*/) {}
    // Takes a complete .ico file.
    virtual void SetIcon(HWND /*frame*/, std::span<const std::uint8_t> /*icoFile*/) {}
};

// Installs the backend that every window-layer call goes to; null uninstalls it. The caller
// keeps ownership.
void InstallWindowBackend(WindowBackend* backend);
WindowBackend& CurrentWindowBackend();

// Called by a backend when the window system paints a program window's client area (area in
// client coordinates): erases the background when the pending repaint asks for it (always, for
// a paint the window system starts on its own) and sends WM_PAINT, within which BeginPaint
// hands out a drawing context.
void PaintClientArea(HWND window, const RECT& area);

// Called by a backend when the capture window loses the capture to something outside the
// program (the window was deactivated, another client grabbed the pointer).
void NotifyCaptureLost();
