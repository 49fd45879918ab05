// What the tests of the Qt side alone share: what only a real window system does (hit-testing
// the pointer, grabs, focus, activation, key events) has no counterpart in the recording
// backend. A probe window is shown and made active by Qt; input is synthesized on its native
// window, so that Qt hit-tests it as it would a real pointer; a capture loop runs as a track's
// does while the input plays from Qt's event loop.
#pragma once

#include <QPoint>
#include <Qt>

#include <functional>
#include <vector>

#include "tests/contract/qt_seam.h"
#include "tests/contract/seam_test.h"

class QWidget;
class QWindow;

// What a capture loop took, the message that ended it included.
struct CaptureLoopResult {
    std::vector<MSG> messages;
    bool released = false; // the left button came up
    bool escaped = false;  // Escape was pressed
    bool lost = false;     // the capture was taken away
    bool timedOut = false;
};

class QtInputTest : public SeamTest<QtSeam> {
protected:
    using Step = std::function<void()>;

    // A top-level probe window at the default place, shown, exposed and active, with the
    // pointer parked in its top-left corner and the queue empty.
    HWND ShowProbe();
    // The widget that shows the window (a program window's client area), and the top-level
    // widget that holds it.
    QWidget* WidgetOf(HWND window) const;
    QWidget* TopLevelOf(HWND window) const;

    // Input at a point of the top-level window's client area, sent to its native window.
    void Press(HWND top, QPoint client, Qt::KeyboardModifiers modifiers = {},
               Qt::MouseButton button = Qt::LeftButton);
    void Release(HWND top, QPoint client, Qt::MouseButton button = Qt::LeftButton);
    void Move(HWND top, QPoint client);
    void Key(HWND top, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    QWindow* NativeWindow(HWND top) const;

    // Everything posted so far, taken out of the queue; or only the messages of one kind.
    static std::vector<MSG> TakePosted();
    static std::vector<MSG> TakePosted(UINT message);

    // Takes the capture for the window and takes messages, dispatching them, until the left
    // button comes up, Escape is pressed or the capture is gone; meanwhile the steps play one
    // at a time from Qt's event loop, each once the loop has taken what the one before posted.
    // A deadline keeps a fault from hanging the run.
    CaptureLoopResult RunCaptureLoop(HWND window, std::vector<Step> steps);

    // Lets Qt deliver what is pending.
    void Settle() { seam.Settle(); }
};

inline QPoint PointOf(LPARAM lParam) {
    return QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}
