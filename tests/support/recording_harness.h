// The unit tests' window system: the recording backend driven as the program's tests need it.
// Input is scripted with the MK_ flags of the mouse message it becomes (a test reads the
// same flags back from the program), a wait with nothing left to happen ends the loop that
// waits, as a quit would, and the record holds, in the order they happen, the window layer's
// intents and the program's own SetWindowPos, ShowWindow, InvalidateRect, SendMessageA and
// DefWindowProcA with their exact arguments, as the window call spy sees them.
#pragma once

#include <ostream>
#include <vector>

#include "platform/class_layer/afx_geometry.h"
#include "platform/window_layer/win_messages.h"
#include "tests/support/recording_backend.h"
#include "tests/support/window_call_spy.h"

class RecordingHarness : public RecordingBackend, private WindowCallWatcher {
public:
    RecordingHarness();
    ~RecordingHarness() override;
    RecordingHarness(const RecordingHarness&) = delete;
    RecordingHarness& operator=(const RecordingHarness&) = delete;

    // --- scripted input, in client coordinates of the given window ---
    using RecordingBackend::ScriptKey;
    void ScriptMove(HWND window, POINT client, UINT keyFlags = MK_LBUTTON);
    void ScriptPress(HWND window, POINT client, UINT keyFlags = MK_LBUTTON);
    void ScriptRelease(HWND window, POINT client, UINT keyFlags = 0);
    void ScriptRightPress(HWND window, POINT client);
    // With the modifiers the test holds down (SetKeyDown).
    void ScriptKey(HWND window, UINT virtualKey);
    void ScriptMessage(const MSG& msg);
    // Moves through the points in order, then releases the button at the last one.
    void ScriptDrag(HWND window, const std::vector<POINT>& path, UINT keyFlags = MK_LBUTTON);

private:
    void Called(const WindowCall& call) override;
    void ScriptMouse(HWND window, PointerAction action, PointerButton button, POINT client,
                     UINT keyFlags);
    // The buttons and modifiers the MK_ flags name, and those the test holds down.
    KeysHeld KeysWith(UINT keyFlags);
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
