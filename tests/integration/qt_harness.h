// What the integration tests share: the program started as its entry starts it, on the Qt
// backend on Qt's offscreen platform; input synthesized on the frame's native window, so that Qt
// hit-tests it as it would a real pointer; the program's own message loop run while that input
// plays; and screenshots of the frame's client area.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "platform/qt/backend/qt_backend.h"
#include "shell/main_frame.h"
#include "shell/pellodex_app.h"
#include "tests/support/track_end.h"

class QWindow;
class TrackOverlay;

// The five controls as the main frame makes them, in registration order, each with a point of
// the client area where a press hits that control before any other.
struct ProgramControl {
    const char* name;
    CTrackedControl CMainFrame::*member;
    CRect rect;
    QPoint inside;
};
extern const ProgramControl kProgramControls[5];
// A point of the client area that no control or tracker covers.
constexpr QPoint kEmptySpace(400, 300);

// Who takes the capture away from a running track.
enum class CaptureThief {
    AnotherWindow, // another top-level window is activated
    AnotherGrab,   // another widget of the same window grabs the mouse; the frame stays active
};

class ProgramTest : public ::testing::Test {
protected:
    using Step = std::function<void()>;

    // Installs a Qt backend and runs theApp's InitInstance, as the program's entry does, then
    // waits until Qt shows the frame and has made it active.
    void SetUp() override;
    void TearDown() override;

    CMainFrame& Frame() const;
    HWND FrameWindow() const { return m_hFrame; }
    QWidget* TopLevel() const { return backend->Widget(m_hFrame)->window(); }
    QWidget* Client() const { return backend->Widget(m_hFrame); }
    QWidget* WidgetOf(const CWnd& window) const { return backend->Widget(window.m_hWnd); }
    CTrackedControl& Control(const ProgramControl& control) const {
        return Frame().*control.member;
    }
    std::vector<CTrackedControl*> Selection() const { return Frame().m_group.m_selection; }
    // The track's feedback, once a track has shown it.
    TrackOverlay* Overlay() const;

    // Input in client coordinates of the frame, sent to its native window.
    void Press(QPoint at, Qt::KeyboardModifiers modifiers = {},
               Qt::MouseButton button = Qt::LeftButton);
    void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton);
    void Move(QPoint to);
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});

    // The steps that end the running track as the end says, the pointer resting at the point,
    // followed by one that lets go of every button still held and hands the capture back.
    std::vector<Step> EndingSteps(TrackEnd end, QPoint at,
                                  CaptureThief thief = CaptureThief::AnotherWindow);

    // Runs the program's own message loop (CWinApp::Run) while the steps play from Qt's event
    // loop, one at a time, each after the program has taken the input of the one before; then
    // ends the loop and lets Qt paint.
    void Play(std::vector<Step> steps);
    // The same, but the loop runs until the program ends it; answers the loop's exit code.
    int PlayUntilQuit(std::vector<Step> steps);
    void Click(QPoint at, Qt::KeyboardModifiers modifiers = {});
    // Press, a move halfway, a move to the end and the release there.
    void Drag(QPoint from, QPoint to);

    // Lets Qt deliver what is pending (layout, paint, deferred deletes).
    static void Settle();
    // The client area as the screen shows it, children and feedback included.
    QImage Grab() const;

    std::unique_ptr<QtWindowBackend> backend;

private:
    QWindow* NativeWindow() const;
    QPoint InWindow(QPoint client) const;
    void TakeCapture(CaptureThief thief);
    void GiveCaptureBack();

    HWND m_hFrame = nullptr;
    std::unique_ptr<QWidget> m_otherWindow; // activated to take the capture
    QPointer<QWidget> m_grabber;            // a child of the client area that grabs the mouse
};

inline QRect ToQRect(const RECT& rect) {
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}
