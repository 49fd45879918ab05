// The seam between the window layer and a real window system, in two directions. This header
// holds what the window layer asks of a backend: a small set of intents, already decoded from
// the flag and BOOL arguments of the emulated calls, each with the duties that come with it.
// window_backend_reports.h holds what a backend reports back (input, cursor queries,
// activation, closing, destruction, paints, a lost capture) and the duties of reporting. A
// backend includes these headers, the key numbers of window_backend_keys.h and the plain types
// of win_types.h, and nothing else of the window layer; it never sends a message, calls an
// emulated function or uses a message number.
//
// The window layer's free functions keep the portable bookkeeping (handles, window
// procedures, the parent tree, the message queue, capture, pending repaints, list and image
// state) and apply the layer's own rules once, for every window system: class names, parents,
// siblings, which controls pass the mouse on, painting. The program runs on the Qt backend;
// the tests also run a recording backend and a null one (tests/support), and the contract
// suite in tests/contract checks that every backend answers alike.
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

// What a static control shows, decoded from its SS_ style.
struct StaticLook {
    enum class Content { Text, Bitmap };
    enum class Align { Left, Center, Right };
    Content content = Content::Text;
    Align align = Align::Left; // text: each line's alignment
    bool centerImage = false;  // bitmap: a larger picture is centred and clipped
};

struct WindowCreateRequest {
    HWND handle = nullptr; // chosen by the window layer, unique for the whole run
    // A standard control class in capitals ("BUTTON", "EDIT", "LISTBOX", "COMBOBOX",
    // "SCROLLBAR", "STATIC"), or the program's class name as it was registered.
    std::string className;
    std::string text;
    // The window's rectangle in its parent's client coordinates; for a top-level window, the
    // frame's on the screen, whose client area is what a menu bar leaves of it. With
    // defaultPlacement the window system chooses the top-level window's place, and rect is its
    // client area at the origin, whatever menu it gets then (SetFrameMenu, right after
    // MakeWindow): the bar lies outside it, until SetGeometry places the frame.
    RECT rect{};
    bool defaultPlacement = false;
    HWND parent = nullptr; // null for a top-level window, which is always a program window
    UINT id = 0;
    bool isProgramWindow = false; // true when the program's window procedure handles it
    bool visible = false;
    bool enabled = true;
    // A press over the window reaches its parent as the parent's own press, and the window
    // itself takes none: a disabled window, or a static control that does not notify.
    bool passesMouseToParent = false;
    StaticLook staticLook; // for a "STATIC" control
    DWORD style = 0;       // the style as the program passed it, for the record
};

// What a backend is asked. Every operation names a window the backend made (or, for a
// drawing context or a bitmap, an object it handed out) and is never called for another; a
// backend asked all the same for a handle it does not hold (one never made, or removed)
// ignores it and answers as for no window: false, null, an empty rectangle, (0, 0), and no
// report. Operations that only some window systems need have a harmless default.
class WindowBackend {
public:
    virtual ~WindowBackend() = default;

    // --- windows ---
    // Returns false when the window system cannot make the window; the window layer then
    // hands out no handle. A window made visible is shown as SetShowState(Shown) shows it:
    // painted later by the window system, all of it, and a top-level one made active.
    virtual bool MakeWindow(const WindowCreateRequest& request) = 0;
    // Windows are removed children first. A window may be removed from inside one of its own
    // reports (the program destroys it while handling the paint or the close request that the
    // backend's event handler reported): whatever of it that handler still uses stays alive
    // until the handler has returned; the window is hidden at once and reports nothing more,
    // not even that it stopped being active or lost the pointer it held (the window layer
    // forgets its capture itself). It takes no more input: the pointer over where it lay is
    // over what lies beneath, and it leaves its siblings' stacking.
    virtual void RemoveWindow(HWND window) = 0;
    // The whole rectangle, in the same coordinates as the create request's; a right edge left
    // of the left one (or a bottom above the top) is shown as an empty window. With
    // Redraw::Yes the window is repainted once the window system runs, as after an
    // invalidation of all of it (the program's MoveWindow with TRUE); with Redraw::No only
    // what the window system repaints of its own accord: a window that only changes its
    // place keeps its pixels and is not painted (Qt moves an opaque widget's pixels; a
    // backend without a window system of its own repaints nothing).
    virtual void SetGeometry(HWND window, const RECT& rect, Redraw redraw) = 0;
    // Puts a child window directly behind its sibling above, or on top of its siblings when
    // above is null. A window that is not a sibling (another parent's, or the window itself)
    // changes nothing; the window layer asks only for siblings. Top-level windows are stacked
    // by whoever manages the screen: the layer never asks for one, and it stays as it is.
    virtual void StackBehind(HWND window, HWND above) = 0;
    // Showing a top-level window in any state but Minimized, also one that is shown already,
    // makes it the active window: once the window system runs, the window active before
    // reports ReportActivation(before, false), then this one ReportActivation(frame, true). A
    // minimised window or a child does not become active; showing the active window again
    // reports nothing. Hiding a window takes the pointer from a window inside it that holds
    // it (ReportCaptureLost), and hiding the active window makes it stop being active
    // (ReportActivation(frame, false)): both once the window system runs, never from inside
    // this call, the capture first. Which window becomes active then is the window system's
    // to say.
    virtual void SetShowState(HWND window, ShowState state) = 0;
    // The client area's size at the origin: empty for a window with a negative extent; for a
    // top-level window, what its menu bar leaves.
    virtual RECT ClientRectOf(HWND window) = 0;
    // The screen position of the client area's top-left corner. For a top-level window the
    // program placed, that is its rectangle's corner, or right of and below it by what of the
    // frame lies there (its edge, caption and menu bar).
    virtual POINT ClientOriginOf(HWND window) = 0;

    // --- painting ---
    // Only a window that is shown, and whose parent, its parent's parent and so on up to the
    // top-level window are all shown too, is ever painted (ReportPaint). A repaint asked for
    // while it is hidden is not lost: showing it paints all of it anyway.
    //
    // Schedules a repaint of the area (client coordinates; null: all of it). The window system
    // paints it later, while the program waits for messages, with one ReportPaint whose area
    // is the smallest rectangle that holds every area asked for since the window was last
    // painted, within the client area; it paints more only of its own accord.
    virtual void Invalidate(HWND window, const RECT* area) = 0;
    // Paints all of the program window's client area before returning, with ReportPaint,
    // whatever part of it was invalidated; asked for only for a window that is shown with all
    // its ancestors. A top-level window shown a
    // moment ago that the window system has not put on the screen yet is first given that
    // moment, within a short bound (the Qt backend: 500 ms), with the window system's events
    // of its showing let through and input left queued; past the bound, the window system
    // paints it once it shows it.
    virtual void PaintNow(HWND window) = 0;
    // Fills the area with the window's background colour, the one the window system's theme
    // gives windows (the program paints its own white itself); asked for from within
    // ReportPaint when the repaint erases the background, just before WM_PAINT. Asked for at
    // any other time, or while the window's drawing context is open, it erases nothing.
    virtual void EraseBackground(HWND window, const RECT& area) = 0;
    // A drawing context on the window's client area, asked for only from within the WM_PAINT
    // that ReportPaint sends, one at a time: null outside the window's own ReportPaint, for
    // any other window then, and while the one handed out is still open.
    virtual HDC BeginDrawing(HWND window) = 0;
    virtual void EndDrawing(HWND window, HDC dc) = 0;
    virtual void FillArea(HDC dc, const RECT& rect, COLORREF color) = 0;

    // The feedback rectangle of a running track, drawn above the window's children.
    virtual void ShowTrackFeedback(HWND window, const RECT& rect) = 0;
    virtual void HideTrackFeedback(HWND window) = 0;

    // --- standard controls ---
    // A new last line of a list box; false when the list cannot take it (it shows nothing new)
    // and for a window that is no list box.
    virtual bool AddListLine(HWND listBox, const std::string& line) = 0;
    // The picture of a static control that shows a bitmap; null, or a bitmap the backend does
    // not know (never made, or freed), shows none. False when the control cannot show it and
    // for a window that is no static control.
    virtual bool ShowImage(HWND staticControl, HBITMAP bitmap) = 0;

    // --- messages ---
    // Runs the native event loop until MessagesWaiting() (window_backend_reports.h) answers
    // true: a report has queued a message, or the program asked to quit. It may return sooner,
    // after a paint say: the window layer asks again while its queue is empty. When nothing is
    // pending and nothing can ever come (no window, no input, no timer), a window system with
    // an event loop of its own waits, for good if need be, as Qt's does. A backend without
    // one (a test's) leaves that moment to whoever drives it, which reports something or
    // quits; returning with nothing done only makes GetMessageA ask again at once.
    virtual void WaitForMessages() = 0;

    // --- input ---
    // While a window holds the pointer, every pointer event is reported to it, also outside
    // it, and the keyboard's keys too. Losing it to the window system is reported with
    // ReportCaptureLost; ReleasePointer is the program letting go. A frame that stops being
    // active, or is hidden, takes the pointer from the window inside it that holds it.
    virtual void GrabPointer(HWND window) = 0;
    // Afterwards the window under the pointer is asked for its cursor once more
    // (ReportCursorQuery), from the event loop, not from within this call.
    virtual void ReleasePointer() = 0;
    // Screen coordinates: where the last pointer event reported was; before the first, where
    // the window system says the pointer is, or (0, 0) for one that has no pointer.
    virtual POINT PointerPosition() = 0;
    // The window system's own key state, asked for only before any input was reported or once
    // newer input is queued: until then the keys reported with the input taken last answer.
    // Only the modifiers and the buttons are asked for (VK_SHIFT, VK_CONTROL, VK_MENU,
    // VK_LBUTTON, VK_RBUTTON); any other key answers false.
    virtual bool IsKeyDown(UINT /*virtualKey*/) { return false; }
    // Within a cursor query (ReportCursorQuery), the shape shows where that query was asked:
    // on the window, or on the control under the pointer. Outside one, it goes where the last
    // query showed its cursor; while a window holds the pointer, on that window, and wherever
    // the pointer goes, also outside it.
    virtual void ShowCursorShape(CursorShape shape) = 0;
    // The pointer is over a standard control whose parent left WM_SETCURSOR to the default
    // processing: the control shows its own cursor (a line edit's I-beam, say), and nothing
    // set later in the same query replaces it. Nothing to do for a window system whose
    // controls keep no cursor of their own.
    virtual void ShowControlCursor(HWND /*control*/) {}

    // --- images and frame decorations ---
    // Takes a complete .bmp file; returns null when it cannot be decoded, at least for fewer
    // bytes than a file header and a bitmap header, no "BM" at the start, a bitmap header of
    // neither 12 nor at least 40 bytes, and pixels that do not start inside the file.
    virtual HBITMAP DecodeBitmap(std::span<const std::uint8_t> bmpFile) = 0;
    // A static showing the bitmap (ShowImage) keeps showing its picture.
    virtual void FreeBitmap(HBITMAP /*bitmap*/) {}
    // The menu bar of a top-level window; its commands are reported with ReportMenuCommand. A
    // menu without items shows no bar and takes nothing from the client area.
    virtual void SetFrameMenu(HWND /*frame*/, const MenuTemplate& /*menu*/) {}
    // Takes a complete .ico file.
    virtual void SetFrameIcon(HWND /*frame*/, std::span<const std::uint8_t> /*icoFile*/) {}
};

// Installs the backend that every window-layer call goes to; null uninstalls it. The caller
// keeps ownership. Windows, queued messages, the capture and drawing objects belong to the
// window system they were made on: installing or uninstalling a backend forgets those of the
// one before, so that the window layer starts afresh on the new one. The program sees no
// WM_DESTROY for what is forgotten: whoever ends a backend while the program still has windows
// on it has them reported first (ReportWindowDestroyed, window_backend_reports.h), with the
// backend still installed; a backend's destructor reports nothing.
void InstallWindowBackend(WindowBackend* backend);
