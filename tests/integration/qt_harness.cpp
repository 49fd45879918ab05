/*
 * Starts the program on a Qt window backend before each test, plays synthetic mouse and keyboard
 * input into it and takes it down again. Input points are in client coordinates, mapped to the
 * top-level window and sent to its native window. A gesture is a list of steps that a script plays
 * while the program's own message loop runs, and the exit code tells how that loop ended. The
 * frame's handle, kept from start-up, is what the widget lookups go through.
 */
#include "tests/integration/qt_harness.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "platform/qt/track/qt_track_overlay.h"
#include "platform/window_layer/window_layer.h"
#include "shell/pellodex_app.h"
#include "tests/support/qt/input_script.h"
#include "tests/support/window_layout.h"

namespace {

CRect StartingRect(window_layout::ControlIndex control) {
    const window_layout::ControlPlace& place = window_layout::kStartingPlaces[control];
    return CRect(place.left, place.top, place.right, place.bottom);
}

} // namespace

// The order matters to callers that index the table: the resize tests click entry 2 to select the
// edit.
const ProgramControl kProgramControls[5] = {
    // The picture lies under the list box and the button, yet takes the press: hit testing
    // follows registration order, not the stacking.
    {"Picture", &CMainFrame::m_ctlStatic, StartingRect(window_layout::kPicture), QPoint(40, 40)},
    {"ListBox", &CMainFrame::m_ctlListBox, StartingRect(window_layout::kListBox), QPoint(80, 80)},
    {"Edit", &CMainFrame::m_ctlEdit, StartingRect(window_layout::kEdit), QPoint(230, 180)},
    {"ScrollBar", &CMainFrame::m_ctlScrollBar, StartingRect(window_layout::kScrollBar),
     QPoint(225, 310)},
    {"Button", &CMainFrame::m_ctlButton, StartingRect(window_layout::kButton), QPoint(120, 120)},
};

namespace {

// Exit codes of the message loop that only the harness posts.
constexpr int kPlayedThrough = 77;
// Posted by the deadline timer, so a loop that ends with it never reached the quitting step of
// Play.
constexpr int kTimedOut = 124;
// Long enough for any gesture here; a fault that would hang the loop ends it instead.
constexpr int kDeadlineMs = 5000;

} // namespace

// The backend goes in before InitInstance, because the frame's widgets are later looked up in it
// by window handle.
void ProgramTest::SetUp() {
    backend = std::make_unique<QtWindowBackend>();
    InstallWindowBackend(backend.get());
    ASSERT_TRUE(theApp.InitInstance());
    ASSERT_NE(theApp.m_pMainWnd, nullptr);
    ASSERT_TRUE(theApp.m_pMainWnd->IsKindOf(RUNTIME_CLASS(CMainFrame)));
    m_hFrame = theApp.m_pMainWnd->m_hWnd;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(TopLevel()));
    ASSERT_TRUE(QTest::qWaitForWindowActive(TopLevel()));
    // The pointer is parked in a corner that no test uses: Qt drops a move to where the pointer
    // already is, and the frames of earlier tests lay in the same place.
    Move(QPoint(1, 1));
    // Start-up and the parking move may leave messages behind; they are delivered and the posted
    // queue emptied, so that a test's loop begins without them.
    Settle();
    MSG msg{};
    while (PeekPostedMessage(&msg)) {
    }
}

// The order matters: the grab is let go while the frame's widgets still exist, deferred deletes
// run while the backend is still installed, and the backend is uninstalled before it is destroyed,
// so no pointer to it is left behind.
void ProgramTest::TearDown() {
    GiveCaptureBack();
    if (theApp.m_pMainWnd != nullptr && IsWindow(theApp.m_pMainWnd->m_hWnd)) {
        DestroyWindow(theApp.m_pMainWnd->m_hWnd); // the frame deletes itself
    }
    theApp.m_pMainWnd = nullptr;
    backend->DestroyRemainingWindows();
    Settle();
    InstallWindowBackend(nullptr);
    backend.reset();
}

// The cast is unchecked here; SetUp has asserted the class.
CMainFrame& ProgramTest::Frame() const {
    return *static_cast<CMainFrame*>(theApp.m_pMainWnd);
}

// Null until the client area has such a child, so callers test for it first.
TrackOverlay* ProgramTest::Overlay() const {
    return Client()->findChild<TrackOverlay*>();
}

QWindow* ProgramTest::NativeWindow() const {
    return TopLevel()->windowHandle();
}

QPoint ProgramTest::InWindow(QPoint client) const {
    return Client()->mapTo(TopLevel(), client);
}

void ProgramTest::Press(QPoint at, Qt::KeyboardModifiers modifiers, Qt::MouseButton button) {
    QTest::mousePress(NativeWindow(), button, modifiers, InWindow(at));
}

void ProgramTest::Release(QPoint at, Qt::MouseButton button) {
    QTest::mouseRelease(NativeWindow(), button, {}, InWindow(at));
}

void ProgramTest::Move(QPoint to) {
    QTest::mouseMove(NativeWindow(), InWindow(to));
}

void ProgramTest::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(NativeWindow(), key, modifiers);
}

// --- ending a track ----------------------------------------------------------------------------

std::vector<ProgramTest::Step> ProgramTest::EndingSteps(TrackEnd end, QPoint at,
                                                        CaptureThief thief) {
    // The steps run after this method has returned, so they capture the point and the thief by
    // value.
    std::vector<Step> steps;
    switch (end) {
    case TrackEnd::Release: steps.push_back([=, this] { Release(at); }); break;
    case TrackEnd::Escape: steps.push_back([this] { Key(Qt::Key_Escape); }); break;
    case TrackEnd::RightButton:
        steps.push_back([=, this] { Press(at, {}, Qt::RightButton); });
        steps.push_back([=, this] { Release(at, Qt::RightButton); });
        break;
    case TrackEnd::CaptureLost: steps.push_back([=, this] { TakeCapture(thief); }); break;
    }
    // Every ending but the release leaves the left button down. The capture goes back first, so
    // that the release is not delivered to the grabbing widget. The right button thus takes three
    // steps, Escape two and a plain release one.
    if (end != TrackEnd::Release) {
        steps.push_back([=, this] {
            GiveCaptureBack();
            Release(at);
        });
    }
    return steps;
}

void ProgramTest::TakeCapture(CaptureThief thief) {
    if (thief == CaptureThief::AnotherWindow) {
        m_otherWindow = std::make_unique<QWidget>();
        m_otherWindow->resize(120, 80);
        m_otherWindow->show();
        m_otherWindow->activateWindow();
        return;
    }
    // The grabber covers x 460 to 469 and y 380 to 389, beyond the presses of the soak test, which
    // stop at 449 and 369.
    m_grabber = new QWidget(Client());
    m_grabber->setGeometry(460, 380, 10, 10);
    m_grabber->show();
    m_grabber->grabMouse();
}

// The frame is made active again and the mouse grab let go, so that input reaches the frame
// as before the capture was taken.
void ProgramTest::GiveCaptureBack() {
    // Does nothing when no capture was taken, so TearDown can call it regardless. Deleting the
    // widget also clears the QPointer, which makes a second call harmless.
    if (m_grabber) {
        m_grabber->releaseMouse();
        delete m_grabber;
    }
    if (m_otherWindow) {
        m_otherWindow.reset();
        if (QWidget* top = TopLevel()) top->activateWindow();
    }
}

// --- running the program -----------------------------------------------------------------------

int ProgramTest::PlayUntilQuit(std::vector<Step> steps) {
    // The script and the timer live only as long as this call, so a deadline that has not fired
    // cannot end a later loop.
    InputScript script(std::move(steps));
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] { PostQuitMessage(kTimedOut); });
    deadline.start(kDeadlineMs);
    const int exitCode = theApp.Run();
    EXPECT_NE(exitCode, kTimedOut) << "the input was not taken within " << kDeadlineMs << " ms";
    EXPECT_TRUE(script.Done()) << "the loop ended before every step had run";
    return exitCode;
}

void ProgramTest::Play(std::vector<Step> steps) {
    // Without this last step the loop would run on to the deadline and answer 124 instead of 77.
    steps.push_back([] {
        EXPECT_EQ(GetCapture(), nullptr) << "a track still runs when the input is over";
        PostQuitMessage(kPlayedThrough);
    });
    EXPECT_EQ(PlayUntilQuit(std::move(steps)), kPlayedThrough) << "the program ended its loop";
    Settle();
}

void ProgramTest::Click(QPoint at, Qt::KeyboardModifiers modifiers) {
    Play({[=, this] { Press(at, modifiers); }, [=, this] { Release(at); }});
}

void ProgramTest::Drag(QPoint from, QPoint to) {
    // From 80,80 to 120,100 this is 100,90.
    const QPoint halfway = (from + to) / 2;
    Play({[=, this] { Press(from); }, [=, this] { Move(halfway); }, [=, this] { Move(to); },
          [=, this] { Release(to); }});
}

void ProgramTest::Settle() {
    // Handling one event may post another, hence several passes.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // processEvents leaves deferred deletes alone, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Renders the widgets afresh; the fixed format lets pixels be compared with opaque colours.
QImage ProgramTest::Grab() const {
    return Client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}
