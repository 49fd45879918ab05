// Painting on every backend: a drawing context only inside the WM_PAINT that the window layer
// sends, UpdateWindow painting at once when a repaint is pending, the erase flag kept, only
// windows that show painted, and a move with redraw repainting.
#include <optional>
#include <vector>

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

// A frame made hidden, and a child made visible in it: the child shows only once the frame
// does. Neither is painted while the frame is hidden, both once it shows; a hidden child of a
// shown frame is not painted either.
TYPED_TEST(PaintContract, OnlyAWindowShownWithAllItsParentsIsPainted) {
    const HWND top = ProbeWindows::MakeTopLevel(WS_OVERLAPPEDWINDOW);
    const HWND child = ProbeWindows::MakeChild(top, "contractprobe", RECT{10, 10, 110, 110});
    ASSERT_NE(child, nullptr);
    ProbeState& frame = ProbeWindows::State(top);
    ProbeState& inside = ProbeWindows::State(child);
    this->seam.Settle();
    InvalidateRect(top, nullptr, TRUE);
    InvalidateRect(child, nullptr, TRUE);
    this->seam.Settle();
    EXPECT_TRUE(frame.paints.empty()) << "the hidden frame was painted";
    EXPECT_TRUE(inside.paints.empty()) << "the child of the hidden frame was painted";

    ShowWindow(top, SW_SHOW);
    this->seam.Settle();
    EXPECT_FALSE(frame.paints.empty()) << "showing the frame paints it";
    EXPECT_FALSE(inside.paints.empty()) << "and the child that shows in it";

    ShowWindow(child, SW_HIDE);
    this->seam.Settle();
    const std::size_t before = inside.paints.size();
    InvalidateRect(child, nullptr, TRUE);
    this->seam.Settle();
    EXPECT_EQ(inside.paints.size(), before) << "the hidden child was painted";
}

// MoveWindow with TRUE, as the program moves its controls: the window is repainted once the
// window system runs, also when only its place changed.
TYPED_TEST(PaintContract, AMoveWithRedrawRepaintsTheWindow) {
    const HWND top = ProbeWindows::MakeTopLevel();
    const HWND child = ProbeWindows::MakeChild(top, "contractprobe", RECT{10, 10, 110, 110});
    ASSERT_NE(child, nullptr);
    ProbeState& state = ProbeWindows::State(child);
    this->seam.Settle();
    ASSERT_FALSE(state.paints.empty()) << "a shown window is painted";
    const std::size_t before = state.paints.size();

    MoveWindow(child, 30, 40, 100, 100, TRUE);
    EXPECT_EQ(state.paints.size(), before) << "painted before the window system ran";
    this->seam.Settle();
    EXPECT_GT(state.paints.size(), before);
}

// MoveWindow with FALSE: a window that only changes its place keeps its pixels and is not
// painted again.
TYPED_TEST(PaintContract, AMoveWithoutRedrawDoesNotRepaintTheWindow) {
    const HWND top = ProbeWindows::MakeTopLevel();
    const HWND child = ProbeWindows::MakeChild(top, "contractprobe", RECT{10, 10, 110, 110});
    ASSERT_NE(child, nullptr);
    this->seam.Settle();
    ProbeState& state = ProbeWindows::State(child);
    ASSERT_FALSE(state.paints.empty()) << "a shown window is painted";
    const std::size_t before = state.paints.size();

    MoveWindow(child, 30, 40, 100, 100, FALSE);
    this->seam.Settle();
    EXPECT_EQ(state.paints.size(), before);
}

// A window that appears is painted, all of it, without anyone asking: a frame made hidden,
// with a program window shown inside it, is shown.
TYPED_TEST(PaintContract, ShowingAWindowPaintsAllOfItWithoutAnInvalidation) {
    const HWND top = ProbeWindows::MakeTopLevel(WS_OVERLAPPEDWINDOW);
    const HWND child = ProbeWindows::MakeChild(top, "contractprobe", RECT{10, 10, 110, 90});
    ASSERT_NE(child, nullptr);
    this->seam.Settle();
    ASSERT_TRUE(ProbeWindows::State(top).paints.empty());

    ShowWindow(top, SW_SHOW);
    this->seam.Settle();
    for (HWND window : {top, child}) {
        SCOPED_TRACE(window == top ? "the frame" : "the window inside it");
        const std::vector<ProbePaint>& paints = ProbeWindows::State(window).paints;
        ASSERT_EQ(paints.size(), 1u);
        EXPECT_TRUE(SameRect(paints[0].area, ClientRectOf(window))) << "not all of it";
        EXPECT_EQ(paints[0].erase, TRUE);
        EXPECT_NE(paints[0].dc, nullptr);
    }
}

struct AreaCase {
    const char* name;
    std::vector<RECT> invalidated; // empty: the whole client area, with a null rectangle
    RECT painted;
};

// The probe frame's client area is 480 x 400.
const AreaCase kAreas[] = {
    {"OneArea", {RECT{20, 30, 60, 50}}, RECT{20, 30, 60, 50}},
    {"TwoAreasMakeOneRepaintOfBoth",
     {RECT{10, 10, 20, 20}, RECT{50, 60, 70, 80}},
     RECT{10, 10, 70, 80}},
    {"ClippedToTheClientArea", {RECT{-10, -10, 30, 30}}, RECT{0, 0, 30, 30}},
    {"AllOfIt", {}, RECT{0, 0, 480, 400}},
};

// The repaint the window system makes covers what was invalidated: the smallest rectangle
// holding every area asked for since the last paint, within the client area.
TYPED_TEST(PaintContract, TheRepaintCoversTheAreasInvalidated) {
    const HWND top = ProbeWindows::MakeTopLevel();
    this->seam.Settle();
    ProbeState& state = ProbeWindows::State(top);
    for (const AreaCase& c : kAreas) {
        SCOPED_TRACE(c.name);
        const std::size_t before = state.paints.size();
        if (c.invalidated.empty()) InvalidateRect(top, nullptr, FALSE);
        for (const RECT& area : c.invalidated)
            InvalidateRect(top, &area, FALSE);
        this->seam.Settle();
        ASSERT_EQ(state.paints.size(), before + 1);
        const RECT& area = state.paints.back().area;
        EXPECT_TRUE(SameRect(area, c.painted))
            << area.left << ", " << area.top << ", " << area.right << ", " << area.bottom;
    }
}

// UpdateWindow paints all of the client area at once, whatever part was invalidated.
TYPED_TEST(PaintContract, UpdateWindowPaintsAllOfTheClientArea) {
    const HWND top = ProbeWindows::MakeTopLevel();
    this->seam.Settle();
    ProbeState& state = ProbeWindows::State(top);
    const std::size_t before = state.paints.size();
    InvalidateRect(top, &kMark, TRUE);
    UpdateWindow(top);
    ASSERT_EQ(state.paints.size(), before + 1);
    EXPECT_TRUE(SameRect(state.paints.back().area, ClientRectOf(top)));
}

// Asked of the backend itself: a drawing context only within the window's own paint, one at a
// time, and none for another window then.
TYPED_TEST(PaintContract, TheBackendHandsOutOneDrawingContextAtATimeWithinTheWindowsPaint) {
    const HWND top = ProbeWindows::MakeTopLevel();
    const HWND other = ProbeWindows::MakeTopLevel();
    this->seam.Settle();
    WindowBackend& backend = this->seam.Backend();
    EXPECT_EQ(backend.BeginDrawing(top), nullptr) << "outside any paint";

    std::optional<HDC> second;
    std::optional<HDC> ofAnother;
    ProbeWindows::State(top).draw = [&](HDC) {
        second = backend.BeginDrawing(top);
        ofAnother = backend.BeginDrawing(other);
    };
    InvalidateRect(top, nullptr, TRUE);
    UpdateWindow(top);
    ASSERT_TRUE(second.has_value()) << "the paint had no drawing context";
    EXPECT_EQ(*second, nullptr) << "a second drawing context while the first is open";
    EXPECT_EQ(*ofAnother, nullptr) << "a drawing context of a window not being painted";
    EXPECT_EQ(backend.BeginDrawing(top), nullptr) << "after the paint";
}

// Erasing is asked for before the drawing context opens; asked for while it is open, it
// erases nothing of what was drawn.
TYPED_TEST(PaintContract, EraseBackgroundWithTheDrawingContextOpenErasesNothing) {
    const HWND top = ProbeWindows::MakeTopLevel();
    this->seam.Settle();
    WindowBackend& backend = this->seam.Backend();
    ProbeState& state = ProbeWindows::State(top);
    state.draw = [&backend, top](HDC dc) {
        FillWith(dc, kMark, RGB(0, 0, 0));
        backend.EraseBackground(top, ClientRectOf(top));
    };
    InvalidateRect(top, nullptr, TRUE);
    UpdateWindow(top);
    ASSERT_FALSE(state.paints.empty());
    EXPECT_FALSE(this->seam.ErasedAt(top, kInMark));
}

} // namespace
