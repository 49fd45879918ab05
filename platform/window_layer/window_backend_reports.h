// What a backend reports to the window layer: the other direction of the seam
// (window_backend.h holds what the layer asks of a backend). A backend tells the layer of
// everything that happens on the window system through these calls only, never by sending
// the program's messages itself; the layer turns each report into the messages the program
// sees, queued or sent as a native window system delivers them.
//
// Duties of every backend (and those beside each intent in window_backend.h):
// - Reports come from the window system's event loop, which runs only inside WaitForMessages
//   and PaintNow (and the window system's own nested loops, such as a menu's), never from
//   inside another intent: what a window system does at once inside one (Qt deactivates a
//   frame it hides before hiding returns) is reported once the loop runs. The program may
//   call intents from inside a report, RemoveWindow for the very window whose event is being
//   reported among them.
// - A report names only windows the backend holds: made, and not removed since.
// - WaitForMessages returns once MessagesWaiting() answers true after a report.
// - Input is reported in the order the user made it, each event with the keys and buttons
//   held at its moment; a press is reported only for a window that takes the mouse (a window
//   whose request said passesMouseToParent reports nothing: its parent reports the press, in
//   its own client coordinates). The pointer's events go to the program window under the
//   pointer, the shown one on top there; over a standard control that takes the mouse they
//   are the control's own, and only the cursor query is reported.
// - While a window holds the pointer (GrabPointer), pointer events go to it alone. When the
//   window system takes the pointer away (another client grabs it, a popup opens, the frame
//   holding it is deactivated), the backend lets go of its grab and reports ReportCaptureLost,
//   before any report that followed from it (the deactivation's ReportActivation, say).
// - Every paint of a program window's client area, whether the window system starts it
//   (showing, uncovering, an invalidation) or PaintNow asks for it, is one ReportPaint, and
//   only a window shown with all its ancestors is painted.
#pragma once

#include "platform/window_layer/win_types.h"
#include "platform/window_layer/window_backend_keys.h"

// The keys and buttons held at the moment of an input event.
struct KeysHeld {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool leftButton = false;
    bool rightButton = false;
};

enum class PointerAction { Move, Press, Release };
enum class PointerButton { None, Left, Right }; // the one pressed or released

struct PointerReport {
    PointerAction action = PointerAction::Move;
    PointerButton button = PointerButton::None;
    POINT client{0, 0}; // in the client coordinates of the window reported to
    KeysHeld keys;      // as they are with the event: a press's own button is held
};

// --- input, queued for GetMessageA ---
void ReportPointer(HWND window, const PointerReport& report);
// A key pressed while the window has the keyboard; virtualKey as in window_backend_keys.h.
// The keyboard is the active top-level window's (its client area's, unless the user put it
// in one of its standard controls, which then takes its keys itself), or, while a window holds
// the pointer, that window's. A key without a virtual key is not reported.
void ReportKey(HWND window, UINT virtualKey, const KeysHeld& keys);
// An item of the frame's menu (SetFrameMenu) was chosen.
void ReportMenuCommand(HWND frame, UINT command);
// The window system took the pointer away from the window that held it.
void ReportCaptureLost();

// --- window-system events, sent to the window procedure at once ---
// The pointer is over the window, or over its standard control under (the window itself when
// it is over no control), and the window system asks which cursor to show. What the program
// shows comes back through ShowCursorShape or ShowControlCursor, before this returns. Asked on
// every pointer move over the window's client area, before that move is reported with
// ReportPointer; never while a window holds the pointer (GrabPointer); and once more after
// ReleasePointer, from the event loop, for the window then under the pointer. window is the
// program window under the pointer (a control's parent, or the nearest program window above
// it); under is the control there, never one that passes the mouse to its parent (then the
// window itself is under).
void ReportCursorQuery(HWND window, HWND under);
// The top-level window became the active one (it then has the focus too), or stopped being.
void ReportActivation(HWND frame, bool active);
// The user asked to close the top-level window (its close box, the desktop's close request).
// The program decides: the window stays until the program destroys it.
void ReportCloseRequest(HWND frame);
// The window system destroyed the top-level window itself (its connection to another client
// went away, say): the program cannot keep it, and sees it destroyed without a close request.
// Before a backend goes, this is reported for every top-level window still there, while the
// backend is still installed: by whoever ends the backend (the Qt backend's
// DestroyRemainingWindows, which main() calls), not from the backend's destructor.
void ReportWindowDestroyed(HWND frame);
// The window system paints the area of the window's client area (client coordinates).
void ReportPaint(HWND window, const RECT& area);

// --- for WaitForMessages ---
// True while a message waits in the queue, or once the program asked to quit.
bool MessagesWaiting();
