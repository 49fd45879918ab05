// Input and the message queue on both sides of the seam: the capture, taken and released and
// lost to the window system, posted messages in order, a message posted from the window
// system's own event loop, and the quit request.
#include <gtest/gtest-spi.h>

#include <string>

#include "tests/contract/contract_seams.h"

namespace {

// The first message number that a program may give a meaning of its own (WM_USER).
constexpr UINT kOwnMessage = 0x0400;

template <typename Seam> using InputContract = SeamTest<Seam>;
TYPED_TEST_SUITE(InputContract, ContractSeams, SeamNames);

TYPED_TEST(InputContract, TheCaptureGoesToOneWindowAtATime) {
    const HWND top = ProbeWindows::MakeTopLevel();
    const HWND child = ProbeWindows::MakeChild(top, "contractprobe", RECT{0, 0, 50, 50});
    EXPECT_EQ(SetCapture(top), nullptr);
    EXPECT_EQ(GetCapture(), top);
    EXPECT_TRUE(this->seam.HoldsPointer(top));
    EXPECT_EQ(SetCapture(child), top);
    EXPECT_TRUE(this->seam.HoldsPointer(child));
    EXPECT_FALSE(this->seam.HoldsPointer(top));
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(this->seam.HoldsPointer(child));

    SetCapture(child);
    DestroyWindow(child);
    EXPECT_EQ(GetCapture(), nullptr) << "a destroyed window holds no capture";
}

TYPED_TEST(InputContract, ACaptureLostToTheWindowSystemIsPostedToTheWindow) {
    const HWND top = ProbeWindows::MakeTopLevel();
    this->seam.Settle();
    SetCapture(top);
    this->seam.TakeCaptureAway();
    EXPECT_EQ(GetCapture(), top) << "taken at once, not once the window system ran";

    MSG msg{};
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.hwnd, top);
    EXPECT_EQ(msg.message, WM_CAPTURECHANGED);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(this->seam.HoldsPointer(top));
}

TYPED_TEST(InputContract, PostedMessagesComeOutInOrderAndTheQuitLast) {
    const HWND top = ProbeWindows::MakeTopLevel();
    EXPECT_TRUE(PostMessageA(top, kOwnMessage + 1, 10, 11));
    PostQuitMessage(7);
    EXPECT_TRUE(PostMessageA(top, kOwnMessage + 2, 20, 21));
    EXPECT_TRUE(PostMessageA(nullptr, kOwnMessage + 3, 30, 31));

    MSG msg{};
    for (UINT n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
        EXPECT_EQ(msg.hwnd, n == 3 ? nullptr : top);
        EXPECT_EQ(msg.message, kOwnMessage + n);
        EXPECT_EQ(msg.wParam, 10 * n);
        EXPECT_EQ(msg.lParam, static_cast<LPARAM>(10 * n + 1));
    }
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);

    DestroyWindow(top);
    EXPECT_FALSE(PostMessageA(top, kOwnMessage, 0, 0)) << "no window, nothing queued";
}

TYPED_TEST(InputContract, AMessagePostedFromTheEventLoopEndsTheWait) {
    const HWND top = ProbeWindows::MakeTopLevel();
    this->seam.PostFromEventLoop(MSG{top, kOwnMessage + 5, 1, 2, 0, {0, 0}});
    MSG early{};
    EXPECT_FALSE(PeekPostedMessage(&early)) << "posted at once, not from the event loop";
    MSG msg{};
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.hwnd, top);
    EXPECT_EQ(msg.message, kOwnMessage + 5u);
    for (const MSG& seen : ProbeWindows::State(top).received)
        EXPECT_NE(seen.message, kOwnMessage + 5) << "taken, not dispatched";
    DispatchMessageA(&msg);
    EXPECT_EQ(ProbeWindows::State(top).received.back().message, kOwnMessage + 5u);
}

// Nothing is queued and nothing is to come: the seam ends the wait with a failure of the row,
// as a quit would, instead of letting the run hang.
TYPED_TEST(InputContract, AWaitWithNothingToComeEndsWithAFailureInsteadOfHanging) {
    ProbeWindows::MakeTopLevel();
    this->seam.Settle();
    TakePosted();
    ::testing::TestPartResultArray failures;
    BOOL got = TRUE;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        MSG msg{};
        got = GetMessageA(&msg, nullptr, 0, 0);
    }
    EXPECT_FALSE(got) << "the wait did not end as a quit";
    ASSERT_EQ(failures.size(), 1);
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("nothing to come"),
              std::string::npos)
        << failures.GetTestPartResult(0).message();
}

} // namespace
