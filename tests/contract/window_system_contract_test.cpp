// What the window system does on its own, on both sides of the seam: the client area a menu
// bar leaves, a shown frame becoming the active one, and an invalidated window painted once
// the window system runs.
#include <algorithm>

#include "resources/resource.h"
#include "tests/contract/contract_seams.h"

namespace {

template <typename Seam> using WindowSystemContract = SeamTest<Seam>;
TYPED_TEST_SUITE(WindowSystemContract, ContractSeams, SeamNames);

// A frame the program places is the rectangle it asked for; its menu bar takes the top of it.
TYPED_TEST(WindowSystemContract, AMenuBarTakesItsHeightFromAPlacedFramesClientArea) {
    const HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(menu, nullptr);
    const RECT rect{40, 30, 340, 230};
    const HWND top = ProbeWindows::MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, &rect, menu);
    ASSERT_NE(top, nullptr);
    this->seam.Settle();
    const RECT client = ClientRectOf(top);
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.top, 0);
    EXPECT_EQ(client.right, 300);
    EXPECT_LT(client.bottom, 200) << "the menu bar lies inside the frame";
    EXPECT_GT(client.bottom, 150) << "a menu bar is one line high";
}

TYPED_TEST(WindowSystemContract, AShownFrameBecomesActiveAndThenGetsTheFocus) {
    const HWND top = ProbeWindows::MakeTopLevel();
    ASSERT_NE(top, nullptr);
    this->seam.Settle();
    const std::vector<MSG>& received = ProbeWindows::State(top).received;
    const auto activated = std::find_if(received.begin(), received.end(), [](const MSG& msg) {
        return msg.message == WM_ACTIVATE && LOWORD(msg.wParam) == WA_ACTIVE;
    });
    ASSERT_NE(activated, received.end()) << "no WM_ACTIVATE";
    const auto focused = std::find_if(activated, received.end(),
                                      [](const MSG& msg) { return msg.message == WM_SETFOCUS; });
    EXPECT_NE(focused, received.end()) << "no WM_SETFOCUS after the activation";
}

TYPED_TEST(WindowSystemContract, AnInvalidatedWindowIsPaintedOnceTheWindowSystemRuns) {
    const HWND top = ProbeWindows::MakeTopLevel();
    this->seam.Settle();
    ProbeState& state = ProbeWindows::State(top);
    ASSERT_FALSE(state.paints.empty()) << "a shown window is painted";
    const std::size_t before = state.paints.size();

    InvalidateRect(top, nullptr, TRUE);
    InvalidateRect(top, nullptr, FALSE);
    EXPECT_EQ(state.paints.size(), before) << "painted before the window system ran";
    this->seam.Settle();
    ASSERT_EQ(state.paints.size(), before + 1);
    EXPECT_NE(state.paints.back().dc, nullptr);
    EXPECT_EQ(state.paints.back().erase, TRUE);
}

} // namespace
