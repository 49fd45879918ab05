/*
 * Drives a probe window with synthesized Qt mouse and key events and collects the window messages
 * that come of them. The input helpers map a client point to the top-level widget and send the
 * event to its native window, so a window has to be shown before they are used. Messages are then
 * read either by draining the queue or by a capture loop that plays scripted steps while it waits.
 */
#include "tests/contract/qt_input_fixture.h"

#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/qt/backend/qt_backend.h"
#include "tests/support/qt/input_script.h"

namespace {

// Long enough for any loop here; a fault that would hang the loop ends it instead.
constexpr int kDeadlineMs = 5000;

} // namespace

HWND QtInputTest::ShowProbe() {
    const HWND top = ProbeWindows::MakeTopLevel();
    if (top == nullptr) return nullptr;
    QWidget* frame = TopLevelOf(top);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(frame));
    EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
    // Qt drops a move to where the pointer already is, and the windows of earlier tests lay in
    // the same place: the pointer starts in a corner that no test uses.
    Move(top, QPoint(1, 1));
    // Lets the parking move arrive first, so that the drain below removes its messages too.
    Settle();
    TakePosted();
    return top;
}

QWidget* QtInputTest::WidgetOf(HWND window) const {
    return seam.QtBackend().Widget(window);
}

QWidget* QtInputTest::TopLevelOf(HWND window) const {
    QWidget* widget = seam.QtBackend().Widget(window);
    return widget != nullptr ? widget->window() : nullptr;
}

QWindow* QtInputTest::NativeWindow(HWND top) const {
    return TopLevelOf(top)->windowHandle();
}

void QtInputTest::Press(HWND top, QPoint client, Qt::KeyboardModifiers modifiers,
                        Qt::MouseButton button) {
    QWidget* widget = WidgetOf(top);
    // The native window spans the whole top-level widget: with a client area 20 pixels down,
    // client (100, 100) is sent as (100, 120).
    QTest::mousePress(NativeWindow(top), button, modifiers,
                      widget->mapTo(widget->window(), client));
}

void QtInputTest::Release(HWND top, QPoint client, Qt::MouseButton button) {
    QWidget* widget = WidgetOf(top);
    QTest::mouseRelease(NativeWindow(top), button, {}, widget->mapTo(widget->window(), client));
}

void QtInputTest::Move(HWND top, QPoint client) {
    QWidget* widget = WidgetOf(top);
    QTest::mouseMove(NativeWindow(top), widget->mapTo(widget->window(), client));
}

void QtInputTest::Key(HWND top, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(NativeWindow(top), key, modifiers);
}

std::vector<MSG> QtInputTest::TakePosted() {
    std::vector<MSG> posted;
    MSG msg{};
    while (PeekPostedMessage(&msg))
        posted.push_back(msg);
    return posted;
}

std::vector<MSG> QtInputTest::TakePosted(UINT message) {
    std::vector<MSG> matching;
    // Drains the whole queue, so messages of other kinds are lost to later calls.
    for (const MSG& msg : TakePosted()) {
        if (msg.message == message) matching.push_back(msg);
    }
    return matching;
}

CaptureLoopResult QtInputTest::RunCaptureLoop(HWND window, std::vector<Step> steps) {
    CaptureLoopResult result;
    InputScript script(std::move(steps));
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&result, window] {
        result.timedOut = true;
        // The flag alone would not wake a loop waiting in GetMessageA; this message does.
        PostMessageA(window, WM_NULL, 0, 0);
    });
    deadline.start(kDeadlineMs);
    SetCapture(window);
    MSG msg{};
    while (!result.timedOut && GetMessageA(&msg, nullptr, 0, 0)) {
        result.messages.push_back(msg);
        // Checked before the message itself, so a release that arrives with the capture already
        // gone counts as lost, not released.
        if (GetCapture() != window) {
            result.lost = true;
            break;
        }
        if (msg.message == WM_LBUTTONUP) {
            result.released = true;
            break;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            result.escaped = true;
            break;
        }
        DispatchMessageA(&msg);
    }
    // After a loss the capture is no longer this window's, and a new holder keeps it.
    if (GetCapture() == window) ReleaseCapture();
    EXPECT_FALSE(result.timedOut) << "the loop did not end within " << kDeadlineMs << " ms";
    EXPECT_TRUE(script.Done()) << "the loop ended before every step had run";
    return result;
}
