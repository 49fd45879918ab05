// A frame's life: made from the program's resources with its menu, icon and title; told of
// activation; closed from the close box through the program; and the message loop ended by a
// posted quit.
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "platform/class_layer/afx_app.h"
#include "platform/class_layer/afx_frame.h"
#include "resources/resource.h"
#include "tests/integration/qt_harness.h"

namespace {

using LifecycleTest = QtBackendTest;

TEST_F(LifecycleTest, FrameFromTheResourcesHasItsMenuIconAndTitle) {
    auto* frame = new CFrameWnd; // deletes itself with its window
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME));
    HWND window = frame->m_hWnd;
    auto* top = qobject_cast<QMainWindow*>(backend->TopLevelWidget(window));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->windowTitle(), "Pellodex");
    EXPECT_FALSE(top->windowIcon().isNull());

    const QList<QAction*> bar = top->menuBar()->actions();
    ASSERT_EQ(bar.size(), 1);
    EXPECT_EQ(bar[0]->text(), "&File");
    ASSERT_NE(bar[0]->menu(), nullptr);
    const QList<QAction*> file = bar[0]->menu()->actions();
    ASSERT_EQ(file.size(), 1);
    EXPECT_EQ(file[0]->text(), "E&xit");
    // The menu bar takes its room from the frame, not from the client area.
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, QtWindowBackend::kDefaultClientWidth);
    EXPECT_EQ(client.bottom, QtWindowBackend::kDefaultClientHeight);

    TakePosted();
    file[0]->trigger();
    const std::vector<MSG> commands = PostedOf(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].hwnd, window);
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(ID_APP_EXIT, 0));
    DestroyWindow(window);
}

TEST_F(LifecycleTest, ActivationIsToldToTheFrame) {
    TestFrame frame;
    ShowFrame(frame);
    auto activations = [&frame] {
        std::vector<UINT> states;
        for (const MSG& msg : frame.received) {
            if (msg.message == WM_ACTIVATE) states.push_back(LOWORD(msg.wParam));
        }
        return states;
    };
    EXPECT_EQ(activations(), std::vector<UINT>{WA_ACTIVE});
    EXPECT_EQ(frame.Count(WM_SETFOCUS), 1);

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    backend->TopLevelWidget(frame.m_hWnd)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(backend->TopLevelWidget(frame.m_hWnd)));
    EXPECT_EQ(activations(), (std::vector<UINT>{WA_ACTIVE, WA_INACTIVE, WA_ACTIVE}));
    EXPECT_EQ(frame.Count(WM_SETFOCUS), 2);
}

// Qt's own close is always refused: the program answers WM_CLOSE, and only its default
// processing destroys the window, children first.
TEST_F(LifecycleTest, CloseBoxAsksTheProgram) {
    for (bool programCloses : {false, true}) {
        SCOPED_TRACE(programCloses ? "default processing" : "program keeps the window");
        TestFrame frame;
        frame.onMessage = [programCloses](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_CLOSE && !programCloses) return 0;
            return std::nullopt;
        };
        ShowFrame(frame);
        const HWND window = frame.m_hWnd;
        HWND child = MakeChild(window, "BUTTON", 0, {10, 10, 90, 40}, "Child");
        QPointer<QWidget> top = backend->TopLevelWidget(window);
        QPointer<QWidget> childWidget = backend->Widget(child);

        EXPECT_FALSE(top->close());
        Settle();
        ASSERT_EQ(frame.Count(WM_CLOSE), 1);
        EXPECT_EQ(IsWindow(window) != FALSE, !programCloses);
        EXPECT_EQ(top.isNull(), programCloses);
        EXPECT_EQ(childWidget.isNull(), programCloses);
        if (programCloses) {
            std::vector<UINT> ending;
            for (const MSG& msg : frame.received) {
                if (msg.message == WM_CLOSE || msg.message == WM_DESTROY ||
                    msg.message == WM_NCDESTROY) {
                    ending.push_back(msg.message);
                }
            }
            EXPECT_EQ(ending, (std::vector<UINT>{WM_CLOSE, WM_DESTROY, WM_NCDESTROY}));
            EXPECT_FALSE(IsWindow(child));
            EXPECT_EQ(frame.m_hWnd, nullptr);
        } else {
            EXPECT_TRUE(top->isVisible());
        }
    }
}

// The quit comes while GetMessageA waits in Qt's event loop, after what was posted before it.
TEST_F(LifecycleTest, PostedQuitEndsTheMessageLoop) {
    TestFrame frame;
    ShowFrame(frame);
    PostMessageA(frame.m_hWnd, WM_NULL, 5, 0);
    QTimer::singleShot(10, [] { PostQuitMessage(3); });
    QTimer deadline; // wakes the loop with a message should the quit not do it
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] { PostMessageA(nullptr, WM_NULL, 99, 0); });
    deadline.start(5000);

    MSG msg{};
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 5u);
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
}

} // namespace
