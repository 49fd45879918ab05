// What the window system does on its own, on every backend: the client area a menu bar
// leaves, a shown frame becoming the active one, also when it showed already, and an
// invalidated window painted once the window system runs.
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

// Whether the window got WM_ACTIVATE with the given state since the given point of its log.
bool ActivatedSince(HWND window, std::size_t from, WORD state) {
    const std::vector<MSG>& received = ProbeWindows::State(window).received;
    return std::any_of(received.begin() + static_cast<std::ptrdiff_t>(from), received.end(),
                       [state](const MSG& msg) {
                           return msg.message == WM_ACTIVATE && LOWORD(msg.wParam) == state;
                       });
}

// Showing the first frame again while the second is the active one: it becomes the active one
// again, the second stops being; showing it minimised does not.
TYPED_TEST(WindowSystemContract, ShowingAFrameThatShowsAlreadyMakesItActiveAgain) {
    const HWND first = ProbeWindows::MakeTopLevel();
    this->seam.Settle();
    const HWND second = ProbeWindows::MakeTopLevel();
    this->seam.Settle();
    ASSERT_TRUE(ActivatedSince(second, 0, WA_ACTIVE)) << "the frame shown last is not active";
    const std::size_t fromFirst = ProbeWindows::State(first).received.size();
    const std::size_t fromSecond = ProbeWindows::State(second).received.size();

    ShowWindow(first, SW_SHOW);
    this->seam.Settle();
    EXPECT_TRUE(ActivatedSince(first, fromFirst, WA_ACTIVE));
    EXPECT_TRUE(ActivatedSince(second, fromSecond, WA_INACTIVE));

    const std::size_t fromSecondAgain = ProbeWindows::State(second).received.size();
    ShowWindow(second, SW_SHOWMINIMIZED);
    this->seam.Settle();
    EXPECT_FALSE(ActivatedSince(second, fromSecondAgain, WA_ACTIVE))
        << "a frame shown minimised became active";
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
