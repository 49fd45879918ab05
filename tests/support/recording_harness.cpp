/*
 * Turns a test's short input calls into pointer and key reports queued as the base backend's
 * scripted steps, and adds the program's own window calls to the same requests list as the
 * backend's intents, so one list shows how the two interleave. Modifier state is read when a step
 * is scripted, not when it runs, so SetKeyDown has to come before the scripting call it should
 * affect.
 */
#include "tests/support/recording_harness.h"

#include "platform/window_layer/window_layer.h"

RecordingHarness::RecordingHarness() {
    WatchWindowCalls(this);
    // Nothing left to replay: end whatever loop is waiting, as a quit would.
    whenIdle = [] { PostQuitMessage(0); };
}

RecordingHarness::~RecordingHarness() {
    // Runs before the base destructor, so the spy lets go while requests still exists.
    WatchWindowCalls(nullptr);
}

KeysHeld RecordingHarness::KeysWith(UINT keyFlags) {
    KeysHeld keys;
    keys.shift = (keyFlags & MK_SHIFT) != 0 || IsKeyDown(VK_SHIFT);
    keys.control = (keyFlags & MK_CONTROL) != 0 || IsKeyDown(VK_CONTROL);
    // Alt has no MK_ flag, so only the held keys can supply it; the buttons below come from the
    // flags alone.
    keys.alt = IsKeyDown(VK_MENU);
    keys.leftButton = (keyFlags & MK_LBUTTON) != 0;
    keys.rightButton = (keyFlags & MK_RBUTTON) != 0;
    return keys;
}

void RecordingHarness::ScriptMouse(HWND window, PointerAction action, PointerButton button,
                                   POINT client, UINT keyFlags) {
    ScriptPointer(window, PointerReport{action, button, client, KeysWith(keyFlags)});
}

void RecordingHarness::ScriptMove(HWND window, POINT client, UINT keyFlags) {
    ScriptMouse(window, PointerAction::Move, PointerButton::None, client, keyFlags);
}

void RecordingHarness::ScriptPress(HWND window, POINT client, UINT keyFlags) {
    ScriptMouse(window, PointerAction::Press, PointerButton::Left, client, keyFlags);
}

void RecordingHarness::ScriptRelease(HWND window, POINT client, UINT keyFlags) {
    ScriptMouse(window, PointerAction::Release, PointerButton::Left, client, keyFlags);
}

void RecordingHarness::ScriptRightPress(HWND window, POINT client) {
    // The left button counts as held too, as when the right one is pressed in the middle of a
    // drag.
    ScriptMouse(window, PointerAction::Press, PointerButton::Right, client,
                MK_LBUTTON | MK_RBUTTON);
}

void RecordingHarness::ScriptKey(HWND window, UINT virtualKey) {
    ScriptKey(window, virtualKey, KeysWith(0));
}

// A message another part of the program posted while the window system ran.
void RecordingHarness::ScriptMessage(const MSG& msg) {
    // The message is copied into the step, but whatever its lParam points to must live until the
    // step runs.
    ScriptAction([msg] { PostMessageA(msg.hwnd, msg.message, msg.wParam, msg.lParam); });
}

void RecordingHarness::ScriptDrag(HWND window, const std::vector<POINT>& path, UINT keyFlags) {
    for (const POINT& point : path)
        ScriptMove(window, point, keyFlags);
    // The caller scripts the press beforehand. The release drops the left button and keeps the
    // rest: MK_LBUTTON | MK_SHIFT (5) becomes MK_SHIFT (4). An empty path scripts nothing.
    if (!path.empty()) ScriptRelease(window, path.back(), keyFlags & ~MK_LBUTTON);
}

// Messages sent to a program window are the window layer's business; any other is what the
// program asks of a standard control, or of one whose window was never made.
void RecordingHarness::Called(const WindowCall& call) {
    // Indexed by the value of WindowCall::Function, so both must keep the same order.
    static constexpr RequestKind kKinds[] = {RequestKind::SetWindowPos, RequestKind::Show,
                                             RequestKind::Invalidate, RequestKind::ControlMessage,
                                             RequestKind::DefaultProcessing};
    if (call.function == WindowCall::Function::SendMessage && IsProgramWindow(call.window)) return;
    BackendRequest record{};
    record.kind = kKinds[static_cast<int>(call.function)];
    record.window = call.window;
    record.other = call.insertAfter;
    record.x = call.x;
    record.y = call.y;
    record.cx = call.cx;
    record.cy = call.cy;
    record.flags = call.flags;
    record.rect = call.rect;
    record.wholeClient = call.wholeClient;
    record.message = call.message;
    record.wParam = call.wParam;
    record.lParam = call.lParam;
    if (call.function == WindowCall::Function::SendMessage && call.message == LB_ADDSTRING &&
        call.lParam != 0) {
        // Copied now, since the caller's string may be gone when the test reads the record.
        record.text = reinterpret_cast<LPCSTR>(call.lParam);
    }
    requests.push_back(record);
}
