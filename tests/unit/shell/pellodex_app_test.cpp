// Start-up through the application object on the recording backend. The tests use theApp
// itself, the one application object of the program, and give its main window back when done.
#include <gtest/gtest.h>

#include <string>

#include "resources/resource.h"
#include "shell/main_frame.h"
#include "shell/pellodex_app.h"
#include "tests/support/recording_harness.h"
#include "tests/support/window_layout.h"

namespace {

class PellodexAppTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (theApp.m_pMainWnd != nullptr && IsWindow(theApp.m_pMainWnd->m_hWnd)) {
            DestroyWindow(theApp.m_pMainWnd->m_hWnd); // the frame deletes itself
        }
        theApp.m_pMainWnd = nullptr;
    }

    std::size_t IndexOf(RequestKind kind, HWND window) const {
        for (std::size_t i = 0; i < backend.requests.size(); ++i) {
            if (backend.requests[i].kind == kind && backend.requests[i].window == window) return i;
        }
        ADD_FAILURE() << "no such request";
        return backend.requests.size();
    }

    RecordingHarness backend;
};

TEST_F(PellodexAppTest, InitInstanceLoadsTheFrameAsTheMainWindowAndShowsIt) {
    ASSERT_EQ(theApp.InitInstance(), TRUE);
    ASSERT_NE(theApp.m_pMainWnd, nullptr);
    ASSERT_TRUE(theApp.m_pMainWnd->IsKindOf(RUNTIME_CLASS(CMainFrame)));
    const HWND hFrame = theApp.m_pMainWnd->m_hWnd;
    ASSERT_TRUE(IsWindow(hFrame));

    const BackendRequest& created = backend.requests.at(IndexOf(RequestKind::Create, hFrame));
    EXPECT_EQ(created.create.parent, nullptr);
    EXPECT_EQ(created.create.style, 0x00CF8000u);
    EXPECT_EQ(created.create.text, "Pellodex");
    // Placed by the window system, with the default client area of 480 by 400.
    EXPECT_TRUE(created.create.defaultPlacement);
    EXPECT_EQ(created.create.rect.right - created.create.rect.left,
              window_layout::kDefaultClientWidth);
    EXPECT_EQ(created.create.rect.bottom - created.create.rect.top,
              window_layout::kDefaultClientHeight);
    EXPECT_EQ(backend.CountOf(RequestKind::SetMenu), 1u);
    EXPECT_EQ(static_cast<CMainFrame*>(theApp.m_pMainWnd)->m_group.m_controls.size(), 5u);

    // Shown, then painted at once: the last thing start-up asks for, so the frame is painted
    // by the time InitInstance returns.
    const std::size_t shown = IndexOf(RequestKind::Show, hFrame);
    ASSERT_LT(shown, backend.requests.size());
    EXPECT_EQ(backend.requests[shown].flags, static_cast<UINT>(SW_SHOW));
    EXPECT_EQ(backend.CountOf(RequestKind::Show), 1u);
    const std::size_t updated = IndexOf(RequestKind::Update, hFrame);
    ASSERT_LT(updated, backend.requests.size());
    EXPECT_GT(updated, shown);
    EXPECT_EQ(backend.CountOf(RequestKind::Update), 1u);
    // The frame paints all of its client area itself: nothing fills it first.
    EXPECT_EQ(IndexOf(RequestKind::BeginPaint, hFrame), updated + 1);
    EXPECT_EQ(backend.CountOf(RequestKind::Erase), 0u);
    EXPECT_EQ(backend.requests.back().kind, RequestKind::EndPaint);
    EXPECT_EQ(backend.requests.back().window, hFrame);
}

TEST_F(PellodexAppTest, InitInstanceFailsWithoutTouchingAFrameWhoseWindowWasNotMade) {
    backend.FailCreationOfClass(kAfxFrameWindowClass);
    EXPECT_EQ(theApp.InitInstance(), FALSE);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_EQ(backend.CountOf(RequestKind::Create), 1u);
    EXPECT_EQ(backend.CountOf(RequestKind::Show), 0u);
    EXPECT_EQ(backend.CountOf(RequestKind::Update), 0u);
}

} // namespace
