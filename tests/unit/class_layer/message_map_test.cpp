// Message maps and the dispatch of window messages: tables searched in order and chained to
// the base class's, commands routed frame then application, default processing, creation
// that fails, and the end of the message loop when the main window goes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/class_layer/class_layer.h"
#include "tests/support/recording_harness.h"

namespace {

// The handlers below append their names here in the order they run. Tests compare the whole
// vector, so an extra call fails them just as a missing or misplaced one does.
std::vector<std::string> g_calls;

class BaseWindow : public CWnd {
public:
    BOOL CreateTopLevel() {
        return CreateEx(0, nullptr, "Base", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr);
    }

protected:
    void OnPaint() {
        CPaintDC dc(this);
        g_calls.push_back("Base::OnPaint");
    }
    void OnLButtonDown(UINT, CPoint) { g_calls.push_back("Base::OnLButtonDown"); }
    DECLARE_MESSAGE_MAP()
};

// The handlers are not virtual: DerivedWindow's OnLButtonDown only hides this class's, so the
// order in which the maps are searched decides which of the two runs.
BEGIN_MESSAGE_MAP(BaseWindow, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class DerivedWindow : public BaseWindow {
public:
    CPoint lastPoint;
    UINT lastFlags = 0;

protected:
    void OnLButtonDown(UINT flags, CPoint point) {
        g_calls.push_back("Derived::OnLButtonDown");
        lastFlags = flags;
        lastPoint = point;
        // Passes the message on to default processing, not to BaseWindow's handler, so
        // "Base::OnLButtonDown" never joins the calls after a press.
        Default();
    }
    void OnMouseMove(UINT, CPoint) { g_calls.push_back("Derived::OnMouseMove(first)"); }
    void OnMouseMoveSecond(UINT, CPoint) { g_calls.push_back("Derived::OnMouseMove(second)"); }
    DECLARE_MESSAGE_MAP()
};

// WM_MOUSEMOVE is entered twice on purpose. The second entry is written out by hand because the
// macro takes no handler name; it unpacks the parameters itself and would log "(second)" if the
// search went past the first match.
BEGIN_MESSAGE_MAP(DerivedWindow, BaseWindow)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    {WM_MOUSEMOVE, 0, [](CCmdTarget* target, WPARAM w, LPARAM l) -> LRESULT {
         // The cast holds only because this map serves DerivedWindow objects, whose handlers alone
         // it may call.
         static_cast<DerivedWindow*>(target)->OnMouseMoveSecond(static_cast<UINT>(w), CPoint(l));
         return 0;
     }},
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test {
protected:
    // The vector is global and outlives each test, so calls left by an earlier one must go before
    // the comparison.
    void SetUp() override { g_calls.clear(); }
    // As a fixture member, the backend exists before a test body creates its windows and is still
    // there when those locals are destroyed.
    RecordingHarness backend;
};

TEST_F(MessageMapTest, DerivedEntriesComeFirstAndTheBaseMapTakesTheRest) {
    DerivedWindow window;
    ASSERT_TRUE(window.CreateTopLevel());
    // Both maps have an entry for the press but only the base map has one for WM_PAINT, so one
    // message shows precedence and the other chaining.
    window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(12, 34));
    window.SendMessage(WM_PAINT);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Derived::OnLButtonDown", "Base::OnPaint"}));
    EXPECT_EQ(window.lastPoint, CPoint(12, 34));
    EXPECT_EQ(window.lastFlags, MK_LBUTTON | MK_CONTROL);
}

TEST_F(MessageMapTest, TheFirstEntryForAMessageWins) {
    DerivedWindow window;
    ASSERT_TRUE(window.CreateTopLevel());
    window.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Derived::OnMouseMove(first)"}));
}

TEST_F(MessageMapTest, MessagesNoMapTakesGetDefaultProcessing) {
    DerivedWindow window;
    ASSERT_TRUE(window.CreateTopLevel());
    // Drops whatever creation requested, so that the one default-processing request expected below
    // can only come from the button message.
    backend.ClearRequests();
    window.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 6));
    const auto defaults = backend.RequestsOf(RequestKind::DefaultProcessing);
    ASSERT_EQ(defaults.size(), 1u);
    EXPECT_EQ(defaults[0].message, WM_LBUTTONUP);
    EXPECT_EQ(defaults[0].lParam, MAKELPARAM(5, 6));
}

TEST_F(MessageMapTest, DefaultProcessesTheMessageBeingHandled) {
    DerivedWindow window;
    ASSERT_TRUE(window.CreateTopLevel());
    backend.ClearRequests();
    window.SendMessage(WM_LBUTTONDOWN, MK_SHIFT, MAKELPARAM(7, 8));
    const auto defaults = backend.RequestsOf(RequestKind::DefaultProcessing);
    // Default() takes no arguments, yet the request must carry the flags and position sent. A
    // count of one also shows that the message is not processed a second time after the handler
    // returns.
    ASSERT_EQ(defaults.size(), 1u);
    EXPECT_EQ(defaults[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(defaults[0].wParam, MK_SHIFT);
    EXPECT_EQ(defaults[0].lParam, MAKELPARAM(7, 8));
}

class RefusingWindow : public CWnd {
public:
    BOOL CreateTopLevel() {
        return CreateEx(0, nullptr, "No", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr);
    }

protected:
    // -1 from WM_CREATE refuses the window. By then a handle exists, which is why the test expects
    // a Destroy request as well as a null m_hWnd.
    int OnCreate(LPCREATESTRUCT) { return -1; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RefusingWindow, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(MessageMapTest, WindowWhoseCreationIsRefusedIsDestroyedAgain) {
    RefusingWindow window;
    EXPECT_FALSE(window.CreateTopLevel());
    EXPECT_EQ(window.m_hWnd, nullptr);
    EXPECT_EQ(backend.CountOf(RequestKind::Destroy), 1u);
}

// --- commands --------------------------------------------------------------------------------

class CommandFrame : public CFrameWnd {
public:
    BOOL CreateTopLevel() {
        return CreateEx(0, nullptr, "Frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr);
    }

protected:
    void OnFrameCommand() { g_calls.push_back("frame 100"); }
    // MFC's frame deletes itself in this call, the last of its destruction; for a local variable
    // that would be a delete of stack memory.
    void PostNcDestroy() override {} // lives on the stack in these tests
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CommandFrame, CFrameWnd)
    ON_COMMAND(100, OnFrameCommand)
END_MESSAGE_MAP()

class CommandApp : public CWinApp {
protected:
    void OnAppCommand() { g_calls.push_back("app 100"); }
    void OnOtherCommand() { g_calls.push_back("app 200"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CommandApp, CWinApp)
    ON_COMMAND(100, OnAppCommand)
    ON_COMMAND(200, OnOtherCommand)
END_MESSAGE_MAP()

TEST_F(MessageMapTest, CommandsGoToTheFrameFirstThenTheApplication) {
    // Never handed to the frame: constructing the application is enough for commands the frame
    // leaves unhandled to reach it.
    CommandApp app;
    CommandFrame frame;
    ASSERT_TRUE(frame.CreateTopLevel());
    // The low word of wParam is the command. Both maps take 100, so only the frame's handler may
    // run; 200 is missing from the frame's map and falls through to the application.
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(100, 0));
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(200, 0));
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(300, 0)); // nobody's: nothing happens
    EXPECT_EQ(g_calls, (std::vector<std::string>{"frame 100", "app 200"}));
    EXPECT_TRUE(IsWindow(frame.m_hWnd));
}

TEST_F(MessageMapTest, ExitCommandClosesTheMainWindowAndEndsTheLoop) {
    CommandApp app;
    CommandFrame frame;
    ASSERT_TRUE(frame.CreateTopLevel());
    // Ties the frame to the application, so that losing this window ends Run(); the pointer must
    // be null again afterwards.
    app.m_pMainWnd = &frame;
    // Scripted rather than sent, so that Run() itself fetches and dispatches it. Neither test map
    // lists ID_APP_EXIT, which leaves it to the base classes' handling.
    backend.ScriptMessage(MSG{frame.m_hWnd, WM_COMMAND, MAKEWPARAM(ID_APP_EXIT, 0), 0, 0, {}});
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(frame.m_hWnd, nullptr);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(backend.unscriptedWaits, 0);
}

TEST_F(MessageMapTest, CloseBoxDestroysTheMainWindowAndEndsTheLoop) {
    CommandApp app;
    CommandFrame frame;
    ASSERT_TRUE(frame.CreateTopLevel());
    app.m_pMainWnd = &frame;
    // The action runs inside the loop, and WM_CLOSE is sent straight to the window instead of
    // being queued. The loop must then end by itself, without waiting for input beyond the script.
    backend.ScriptAction([&] { frame.SendMessage(WM_CLOSE); });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_FALSE(backend.IsVisible(frame.m_hWnd));
    EXPECT_EQ(backend.CountOf(RequestKind::Destroy), 1u);
    EXPECT_EQ(backend.unscriptedWaits, 0);
}

TEST_F(MessageMapTest, DestroyingAParentDestroysItsChildrenFirst) {
    DerivedWindow parent;
    ASSERT_TRUE(parent.CreateTopLevel());
    CWnd child;
    ASSERT_TRUE(child.Create("BUTTON", "b", WS_VISIBLE, RECT{1, 1, 20, 20}, &parent, 0));
    // Copied first, because destruction clears m_hWnd and the checks below still need the value.
    const HWND childHandle = child.m_hWnd;
    parent.DestroyWindow();
    // Requests are kept in the order they were made, so the child's handle at index 0 of two shows
    // that it went before its parent.
    const auto destroyed = backend.RequestsOf(RequestKind::Destroy);
    ASSERT_EQ(destroyed.size(), 2u);
    EXPECT_EQ(destroyed[0].window, childHandle);
    EXPECT_FALSE(IsWindow(childHandle));
}

} // namespace
