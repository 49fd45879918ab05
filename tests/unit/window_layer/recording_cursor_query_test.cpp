// The recording backend asks for the cursor as a window system does: on a move while no
// window holds the pointer, before the move is queued, naming the control under the pointer;
// never during a capture; once more after the capture is released, once the window system runs.
#include <gtest/gtest.h>

#include <vector>

#include "platform/window_layer/window_backend_reports.h"
#include "platform/window_layer/window_layer.h"
#include "tests/support/recording_harness.h"

namespace {

struct Query {
    HWND under;
    bool moveQueued; // whether a move was queued already when the query came
};

std::vector<Query> g_queries;

LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETCURSOR) {
        g_queries.push_back(Query{reinterpret_cast<HWND>(wParam), MessagesWaiting()});
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class RecordingCursorQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_queries.clear();
        RegisterWindowClass("CursorProbe", &Procedure);
        frame = CreateWindowExA(0, "CursorProbe", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                200, nullptr, nullptr, nullptr, nullptr);
        button = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE, 50, 50, 40, 30, frame,
                                 nullptr, nullptr, nullptr);
        backend.RunWindowSystem();
        g_queries.clear();
    }

    // Takes every message the script brings, as a loop does, until the script is done.
    std::vector<MSG> Take() {
        std::vector<MSG> taken;
        MSG msg{};
        while (GetMessageA(&msg, nullptr, 0, 0))
            taken.push_back(msg);
        return taken;
    }

    RecordingHarness backend;
    HWND frame = nullptr;
    HWND button = nullptr;
};

TEST_F(RecordingCursorQueryTest, AMoveAsksFirstNamingTheControlUnderThePointer) {
    backend.ScriptMove(frame, POINT{10, 10}, 0);
    backend.ScriptMove(frame, POINT{60, 60}, 0);
    EXPECT_EQ(Take().size(), 2u);
    ASSERT_EQ(g_queries.size(), 2u);
    EXPECT_EQ(g_queries[0].under, frame);
    EXPECT_EQ(g_queries[1].under, button);
    for (const Query& query : g_queries)
        EXPECT_FALSE(query.moveQueued) << "the move was queued before the cursor query";
}

TEST_F(RecordingCursorQueryTest, NoneDuringACaptureAndOneAfterItsRelease) {
    SetCapture(frame);
    backend.ScriptMove(frame, POINT{10, 10});
    backend.ScriptMove(frame, POINT{20, 20});
    EXPECT_EQ(Take().size(), 2u);
    EXPECT_TRUE(g_queries.empty()) << "asked while the pointer was held";

    ReleaseCapture();
    EXPECT_TRUE(g_queries.empty()) << "asked from within ReleaseCapture";
    backend.RunWindowSystem();
    ASSERT_EQ(g_queries.size(), 1u);
    EXPECT_EQ(g_queries[0].under, frame);
}

} // namespace
