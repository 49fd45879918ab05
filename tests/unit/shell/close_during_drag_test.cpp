// Closing the main window while a drag is in progress: the close request arrives inside the
// tracker's modal loop, which runs inside the frame's own press handler. The frame must stay
// alive until that handler has returned, and the drag must end as abandoned.
#include <gtest/gtest.h>

#include "platform/class_layer/class_layer.h"
#include "resources/resource.h"
#include "shell/main_frame.h"
#include "tests/support/recording_harness.h"

namespace {

bool g_frameDeleted = false;

// A main frame that says when it is deleted.
class ObservedFrame : public CMainFrame {
public:
    ~ObservedFrame() override { g_frameDeleted = true; }
};

TEST(CloseDuringDrag, FrameOutlivesTheGestureAndTheLoopEnds) {
    RecordingHarness backend;
    CWinApp* app = AfxGetApp();
    ASSERT_NE(app, nullptr);
    g_frameDeleted = false;
    auto* frame = new ObservedFrame;
    app->m_pMainWnd = frame;
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME));
    const HWND window = frame->m_hWnd;

    // Press inside the edit control, drag a little, then the window manager closes the window
    // while the button is still down.
    backend.ScriptMove(window, POINT{240, 190});
    backend.ScriptAction([&] {
        SendMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_FALSE(g_frameDeleted) << "deleted while its press handler still runs";
    });
    backend.ScriptRelease(window, POINT{250, 200});
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(230, 180));

    EXPECT_TRUE(g_frameDeleted);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    EXPECT_FALSE(backend.HasCapture());
    MSG msg{};
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0)) << "the quit request is posted";
    EXPECT_EQ(msg.wParam, 0u);
}

} // namespace
