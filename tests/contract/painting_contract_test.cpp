// Painting on both sides of the seam: a drawing context only inside the WM_PAINT that the
// window layer sends, UpdateWindow painting at once when a repaint is pending, and the erase
// flag kept.
#include "tests/contract/contract_seams.h"

namespace {

template <typename Seam> using PaintContract = SeamTest<Seam>;
TYPED_TEST_SUITE(PaintContract, ContractSeams, SeamNames);

constexpr RECT kMark{20, 30, 60, 50};
constexpr POINT kInMark{40, 40};

TYPED_TEST(PaintContract, BeginPaintOutsideTheLayersWmPaintHandsOutNothing) {
    const HWND top = ProbeWindows::MakeTopLevel();
    PAINTSTRUCT paint{};
    EXPECT_EQ(BeginPaint(top, &paint), nullptr);
    EXPECT_EQ(paint.hdc, nullptr);

    // A WM_PAINT the program sends itself is not one the window layer sent.
    const std::size_t before = ProbeWindows::State(top).paints.size();
    SendMessageA(top, WM_PAINT, 0, 0);
    ASSERT_EQ(ProbeWindows::State(top).paints.size(), before + 1);
    EXPECT_EQ(ProbeWindows::State(top).paints.back().dc, nullptr);
}

TYPED_TEST(PaintContract, UpdateWindowPaintsAShownWindowAtOnceAndThenNotAgain) {
    const HWND top = ProbeWindows::MakeTopLevel();
    ProbeState& state = ProbeWindows::State(top);
    const std::size_t before = state.paints.size();

    UpdateWindow(top);
    ASSERT_EQ(state.paints.size(), before + 1) << "the new window was not painted at once";
    const ProbePaint& first = state.paints.back();
    EXPECT_NE(first.dc, nullptr);
    EXPECT_EQ(first.secondDc, nullptr) << "one drawing context at a time";
    EXPECT_EQ(first.erase, TRUE);
    EXPECT_TRUE(SameRect(first.area, ClientRectOf(top)));

    UpdateWindow(top);
    EXPECT_EQ(state.paints.size(), before + 1) << "nothing was pending";

    InvalidateRect(top, nullptr, TRUE);
    UpdateWindow(top);
    ASSERT_EQ(state.paints.size(), before + 2);
    EXPECT_NE(state.paints.back().dc, nullptr);
}

TYPED_TEST(PaintContract, UpdateWindowLeavesAHiddenWindowUnpainted) {
    const HWND top = ProbeWindows::MakeTopLevel(WS_OVERLAPPEDWINDOW);
    InvalidateRect(top, nullptr, TRUE);
    UpdateWindow(top);
    EXPECT_TRUE(ProbeWindows::State(top).paints.empty());
}

TYPED_TEST(PaintContract, ARepaintErasesTheBackgroundOnlyWhenAskedTo) {
    const HWND top = ProbeWindows::MakeTopLevel();
    ProbeState& state = ProbeWindows::State(top);
    state.draw = [](HDC dc) { FillWith(dc, kMark, RGB(0, 0, 0)); };
    UpdateWindow(top);
    ASSERT_FALSE(state.paints.empty());
    EXPECT_FALSE(this->seam.ErasedAt(top, kInMark));

    // From now on the window paints nothing itself: what shows is what the erase left.
    state.draw = nullptr;
    InvalidateRect(top, nullptr, FALSE);
    UpdateWindow(top);
    EXPECT_EQ(state.paints.back().erase, FALSE);
    EXPECT_FALSE(this->seam.ErasedAt(top, kInMark));

    // Two requests before one repaint: one of them erases, so the repaint does.
    InvalidateRect(top, nullptr, FALSE);
    InvalidateRect(top, &kMark, TRUE);
    UpdateWindow(top);
    EXPECT_EQ(state.paints.back().erase, TRUE);
    EXPECT_TRUE(this->seam.ErasedAt(top, kInMark));
}

} // namespace
