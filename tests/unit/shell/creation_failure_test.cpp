// What the main frame's window creation does when the window system refuses part of it: a
// control, a list-box line, the bitmap or the picture. Nothing is reported, every later step
// still runs in its order, and the frame's window is made all the same. Also the order of
// start-up that a window destroyed while it is being made relies on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "shell/main_frame.h"
#include "shell/pellodex_app.h"
#include "tests/support/recording_harness.h"

namespace {

using Member = CTrackedControl CMainFrame::*;

// The five controls in the order the frame makes and registers them.
constexpr Member kControls[] = {&CMainFrame::m_ctlStatic, &CMainFrame::m_ctlListBox,
                                &CMainFrame::m_ctlEdit, &CMainFrame::m_ctlScrollBar,
                                &CMainFrame::m_ctlButton};

struct FailureCase {
    const char* name;
    std::function<void(RecordingHarness&)> refuse;
    Member missingControl; // whose window is not made; null when all are
    std::size_t listLines; // the list box's lines afterwards
    bool pictureShown;
    bool bitmapLoaded; // what STM_SETIMAGE passes
};

const FailureCase kFailures[] = {
    {"PictureNotMade", [](RecordingHarness& b) { b.FailCreationOfClass("STATIC"); },
     &CMainFrame::m_ctlStatic, 3, false, true},
    {"ListBoxNotMade", [](RecordingHarness& b) { b.FailCreationOfClass("LISTBOX"); },
     &CMainFrame::m_ctlListBox, 0, true, true},
    {"EditNotMade", [](RecordingHarness& b) { b.FailCreationOfClass("EDIT"); },
     &CMainFrame::m_ctlEdit, 3, true, true},
    {"ScrollBarNotMade", [](RecordingHarness& b) { b.FailCreationOfClass("SCROLLBAR"); },
     &CMainFrame::m_ctlScrollBar, 3, true, true},
    {"ButtonNotMade", [](RecordingHarness& b) { b.FailCreationOfClass("BUTTON"); },
     &CMainFrame::m_ctlButton, 3, true, true},
    {"ListLinesRefused", [](RecordingHarness& b) { b.FailListLines(); }, nullptr, 0, true, true},
    {"BitmapMissing", [](RecordingHarness& b) { b.FailBitmaps(); }, nullptr, 3, false, false},
    {"PictureRefused", [](RecordingHarness& b) { b.FailImages(); }, nullptr, 3, false, true},
};

class CreationFailureTest : public ::testing::TestWithParam<FailureCase> {
protected:
    void TearDown() override {
        if (IsWindow(hFrame)) DestroyWindow(hFrame); // the frame deletes itself
    }

    // Where in the requests each creation step happened, for every step that did.
    struct Steps {
        std::vector<std::size_t> controls, lines, restacks, bitmap, picture;
    };
    Steps StepsOf() const {
        Steps steps;
        for (std::size_t i = 0; i < backend.requests.size(); ++i) {
            const BackendRequest& r = backend.requests[i];
            if (r.kind == RequestKind::Create && r.create.parent == hFrame)
                steps.controls.push_back(i);
            if (r.kind == RequestKind::ControlMessage && r.message == LB_ADDSTRING) {
                steps.lines.push_back(i);
            }
            if (r.kind == RequestKind::SetWindowPos) steps.restacks.push_back(i);
            if (r.kind == RequestKind::CreateBitmap) steps.bitmap.push_back(i);
            if (r.kind == RequestKind::ControlMessage && r.message == STM_SETIMAGE) {
                steps.picture.push_back(i);
            }
        }
        return steps;
    }

    RecordingHarness backend;
    CMainFrame* frame = nullptr;
    HWND hFrame = nullptr;
};

TEST_P(CreationFailureTest, EveryLaterStepStillRunsInOrderAndTheFrameIsMade) {
    const FailureCase& failure = GetParam();
    failure.refuse(backend);
    std::vector<CWnd*> ownerAtEachControl;
    frame = new CMainFrame;
    backend.onMakeWindow = [&](const WindowCreateRequest& request) {
        if (request.parent != nullptr) ownerAtEachControl.push_back(frame->m_group.m_pOwner);
    };

    ASSERT_TRUE(
        frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr))
        << "the frame's creation handler gave up";
    hFrame = frame->m_hWnd;
    ASSERT_TRUE(IsWindow(hFrame));

    // The owner was set before the first control was asked for.
    ASSERT_EQ(ownerAtEachControl.size(), std::size(kControls)) << "a control was not asked for";
    for (CWnd* owner : ownerAtEachControl)
        EXPECT_EQ(owner, frame);

    // Every control is registered in its order, also one without a window.
    ASSERT_EQ(frame->m_group.m_controls.size(), std::size(kControls));
    for (std::size_t i = 0; i < std::size(kControls); ++i) {
        CTrackedControl* control = &(frame->*kControls[i]);
        EXPECT_EQ(frame->m_group.m_controls[i], control) << "registration " << i;
        const bool missing = kControls[i] == failure.missingControl;
        EXPECT_EQ(control->m_hWnd == nullptr, missing) << "control " << i;
    }

    const Steps steps = StepsOf();
    ASSERT_EQ(steps.controls.size(), 5u);
    ASSERT_EQ(steps.lines.size(), 3u) << "every line is asked for";
    ASSERT_FALSE(steps.restacks.empty());
    ASSERT_EQ(steps.bitmap.size(), 1u);
    ASSERT_EQ(steps.picture.size(), 1u) << "the picture is set, whatever the bitmap";
    EXPECT_LT(steps.controls.back(), steps.lines.front());
    EXPECT_LT(steps.lines.back(), steps.restacks.front());
    EXPECT_LT(steps.restacks.back(), steps.bitmap.front());
    EXPECT_LT(steps.bitmap.back(), steps.picture.front());

    const BackendRequest& picture = backend.requests[steps.picture.front()];
    EXPECT_EQ(picture.lParam != 0, failure.bitmapLoaded);
    EXPECT_EQ(backend.ListBoxLines(frame->m_ctlListBox.m_hWnd).size(), failure.listLines);
    EXPECT_EQ(backend.ImageOf(frame->m_ctlStatic.m_hWnd) != nullptr, failure.pictureShown);
}

INSTANTIATE_TEST_SUITE_P(Refusals, CreationFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// A window destroyed while it is being made must already be known as the main window, so the
// frame is the main window before its window is asked for.
TEST(StartUpOrderTest, TheFrameIsTheMainWindowBeforeItsWindowIsMade) {
    RecordingHarness backend;
    CWnd* mainWindowAtTheFrame = nullptr;
    bool frameAskedFor = false;
    backend.onMakeWindow = [&](const WindowCreateRequest& request) {
        if (request.parent != nullptr) return;
        frameAskedFor = true;
        mainWindowAtTheFrame = theApp.m_pMainWnd;
    };
    ASSERT_EQ(theApp.InitInstance(), TRUE);
    EXPECT_TRUE(frameAskedFor);
    EXPECT_NE(mainWindowAtTheFrame, nullptr);
    EXPECT_EQ(mainWindowAtTheFrame, theApp.m_pMainWnd);
    DestroyWindow(theApp.m_pMainWnd->m_hWnd); // the frame deletes itself
    theApp.m_pMainWnd = nullptr;
}

} // namespace
