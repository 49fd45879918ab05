// A parent window on the recording backend, tracked controls made on demand inside it, and a
// tracker group owned by that window: the common ground of the tracking tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/class_layer/class_layer.h"
#include "tests/support/recording_harness.h"
#include "tests/support/track_end.h"
#include "tracking/tracked_control.h"
#include "tracking/tracker_group.h"

using Controls = std::vector<CTrackedControl*>;

class TrackingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(frame.CreateEx(0, nullptr, "Test", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                                   nullptr));
        group.SetOwner(&frame);
    }

    // A disabled button at the rectangle, which may be empty or reversed: MoveTo sets it
    // before the window exists, and Create keeps it when it cannot take an empty one.
    CTrackedControl* MakeControl(const CRect& rect) {
        auto control = std::make_unique<CTrackedControl>();
        control->MoveTo(rect.left, rect.top, rect.right, rect.bottom);
        EXPECT_TRUE(control->Create(kindButton, "control", &frame, WS_DISABLED, rect, 0));
        controls.push_back(std::move(control));
        return controls.back().get();
    }

    CTrackedControl* Register(const CRect& rect) {
        CTrackedControl* control = MakeControl(rect);
        group.AddControl(control);
        return control;
    }

    CRect WindowRectOf(const CTrackedControl* control) const {
        return backend.WindowRect(control->m_hWnd);
    }

    // The window each recorded Move request was for, in order.
    std::vector<HWND> MovedWindows() const {
        std::vector<HWND> windows;
        for (const BackendRequest& request : backend.RequestsOf(RequestKind::Move))
            windows.push_back(request.window);
        return windows;
    }

    // Repaint requests for the frame; each one must be for the whole client area with the
    // background erased.
    std::size_t FrameInvalidations() const {
        std::size_t count = 0;
        for (const BackendRequest& request : backend.RequestsOf(RequestKind::Invalidate)) {
            EXPECT_EQ(request.window, frame.m_hWnd);
            EXPECT_TRUE(request.wholeClient);
            EXPECT_EQ(request.flags, static_cast<UINT>(TRUE));
            ++count;
        }
        return count;
    }

    // Every registered control is flagged exactly when the selection lists it.
    void ExpectFlagsMatchSelection() const {
        for (const CTrackedControl* control : group.m_controls) {
            EXPECT_EQ(control->m_bSelected != FALSE, group.IsSelected(control) != FALSE);
        }
    }

    // Declared first so that it outlives every window below.
    RecordingHarness backend;
    CWnd frame;
    std::vector<std::unique_ptr<CTrackedControl>> controls;
    CTrackerGroup group;
};
