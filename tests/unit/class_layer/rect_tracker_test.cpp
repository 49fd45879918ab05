// The rectangle tracker on the recording backend: hit tests, the drag of each handle, cursors,
// inversion, abandoned tracks, the rubber band and drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/class_layer/class_layer.h"
#include "tests/support/recording_harness.h"
#include "tests/support/test_window.h"
#include "tests/support/track_end.h"

namespace {

// A tracker like the ones around the program's controls: a solid frame and 5-pixel handles
// outside the rectangle.
constexpr UINT kOutsideStyle = CRectTracker::solidLine | CRectTracker::resizeOutside;
// 100 wide and 60 high, with unequal sides so that swapping x and y shows up. The coordinates in
// the tables and tests below are worked out from it.
const CRect kRect(100, 100, 200, 160);

class RectTrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion in SetUp keeps the test body from running, so no test goes on with a
        // window that was not created.
        ASSERT_TRUE(window.CreateTopLevel());
        tracker.m_rect = kRect;
        tracker.m_nStyle = kOutsideStyle;
        tracker.m_nHandleSize = 5;
    }

    // Drags from the press point by the offset in two steps and releases there.
    BOOL DragBy(CPoint press, CSize offset, BOOL allowInvert = FALSE) {
        // Integer division truncates: an offset of (10, 7) goes first to (5, 3) and then to (10,
        // 7). The intermediate move means the final rectangle must come out right after more than
        // one step.
        const CPoint halfway(press.x + offset.cx / 2, press.y + offset.cy / 2);
        backend.ScriptDrag(window.m_hWnd, {halfway, press + offset});
        return tracker.Track(&window, press, allowInvert);
    }

    RecordingHarness backend;
    TestWindow window;
    CRectTracker tracker;
};

// One row serves the hit test, the cursor and the drag, and the inverted rectangle test walks the
// same rows. A new row must therefore hold for kRect with 5-pixel outside handles.
struct HandleCase {
    int hit;
    CPoint point; // a point on that handle of kRect, 5-pixel handles outside
    CursorShape cursor;
    CRect afterDrag; // kRect after dragging that point by (10, 7)
};

// Corner handles lie on the outer corners, side handles centred outside each edge.
const HandleCase kHandleCases[] = {
    {CRectTracker::hitTopLeft, {97, 97}, CursorShape::SizeNWSE, {110, 107, 200, 160}},
    {CRectTracker::hitTopRight, {202, 97}, CursorShape::SizeNESW, {100, 107, 210, 160}},
    {CRectTracker::hitBottomRight, {202, 162}, CursorShape::SizeNWSE, {100, 100, 210, 167}},
    {CRectTracker::hitBottomLeft, {97, 162}, CursorShape::SizeNESW, {110, 100, 200, 167}},
    {CRectTracker::hitTop, {150, 97}, CursorShape::SizeNS, {100, 107, 200, 160}},
    {CRectTracker::hitRight, {202, 130}, CursorShape::SizeWE, {100, 100, 210, 160}},
    {CRectTracker::hitBottom, {150, 162}, CursorShape::SizeNS, {100, 100, 200, 167}},
    {CRectTracker::hitLeft, {97, 130}, CursorShape::SizeWE, {110, 100, 200, 160}},
    {CRectTracker::hitMiddle, {150, 130}, CursorShape::SizeAll, {110, 107, 210, 167}},
};

// Combines the tracker set-up with a table row, so each row runs against a fresh tracker that no
// earlier drag has moved.
class TrackerHandleTest : public RectTrackerTest,
                          public ::testing::WithParamInterface<HandleCase> {};

TEST_P(TrackerHandleTest, HitTestNamesTheHandle) {
    EXPECT_EQ(tracker.HitTest(GetParam().point), GetParam().hit);
}

// SetCursor is given no point, so the pointer position has to be placed in the backend before the
// call.
TEST_P(TrackerHandleTest, CursorShowsTheHandlesShape) {
    backend.SetCursorClientPos(window.m_hWnd, GetParam().point);
    EXPECT_TRUE(tracker.SetCursor(&window, HTCLIENT));
    EXPECT_EQ(backend.cursor, GetParam().cursor);
}

// The edges move by the pointer's travel and do not jump to the pointer. Pressed at (97, 97) and
// released at (107, 104), the top left corner goes from (100, 100) to (110, 107), while the right
// and bottom edges stay put.
TEST_P(TrackerHandleTest, DragMovesExactlyTheHandlesEdges) {
    EXPECT_TRUE(DragBy(GetParam().point, CSize(10, 7)));
    EXPECT_EQ(tracker.m_rect, GetParam().afterDrag);
    EXPECT_FALSE(backend.HasCapture());
    EXPECT_FALSE(backend.feedbackVisible);
}

INSTANTIATE_TEST_SUITE_P(AllHandles, TrackerHandleTest, ::testing::ValuesIn(kHandleCases));

TEST_F(RectTrackerTest, PointsOffTheTrackerHitNothingAndSetNoCursor) {
    // The top left handle begins at 95, so (94, 94) misses it by one pixel. (99, 110) lies on the
    // drawn frame line but between two handles, which shows that the frame itself cannot be
    // grabbed.
    for (CPoint point : {CPoint(94, 94), CPoint(250, 130), CPoint(150, 170), CPoint(99, 110)}) {
        EXPECT_EQ(tracker.HitTest(point), CRectTracker::hitNothing) << point.x << "," << point.y;
        backend.SetCursorClientPos(window.m_hWnd, point);
        EXPECT_FALSE(tracker.SetCursor(&window, HTCLIENT));
    }
    // Checked after the loop, so a cursor request from any of the four points would fail it.
    EXPECT_EQ(backend.CountOf(RequestKind::SetCursor), 0u);
}

TEST_F(RectTrackerTest, SetCursorAnswersOnlyForTheClientArea) {
    // The pointer is over the middle of the rectangle, where a client hit would set the move
    // cursor. The refusal below can therefore come only from the hit code.
    backend.SetCursorClientPos(window.m_hWnd, CPoint(150, 130));
    EXPECT_FALSE(tracker.SetCursor(&window, HTCAPTION));
    EXPECT_EQ(backend.CountOf(RequestKind::SetCursor), 0u);
}

TEST_F(RectTrackerTest, InvertedRectangleIsHitTestedLikeItsNormalisedForm) {
    for (const HandleCase& c : kHandleCases) {
        // Left and right are swapped, and so are top and bottom, giving (200, 160, 100, 100). The
        // handles must still be named by where they appear, so (97, 97) remains the top left one.
        tracker.m_rect = CRect(kRect.right, kRect.bottom, kRect.left, kRect.top);
        EXPECT_EQ(tracker.HitTest(c.point), c.hit);
    }
}

TEST_F(RectTrackerTest, HandlesInsideLieWithinTheRectangle) {
    // Without the outside style the 5-pixel corner handle covers 100 to 104, so (101, 101) hits
    // it. (97, 97), which hits in the outside style, now lies off the tracker.
    tracker.m_nStyle = CRectTracker::resizeInside;
    EXPECT_EQ(tracker.HitTest(CPoint(101, 101)), CRectTracker::hitTopLeft);
    EXPECT_EQ(tracker.HitTest(CPoint(198, 158)), CRectTracker::hitBottomRight);
    EXPECT_EQ(tracker.HitTest(CPoint(97, 97)), CRectTracker::hitNothing);
}

// A tracker kept left of a limit, as one kept inside its parent would be: AdjustRect pulls the
// right edge back, which makes the rectangle narrower while the pointer is past the limit.
class RightEdgeLimitTracker : public CRectTracker {
public:
    static constexpr int kLimit = 220;
    // Only the right edge changes, so a move past the limit costs width: a right edge at 240
    // becomes 220 while the left edge stays where the pointer put it.
    void AdjustRect(int, LPRECT rect) override {
        rect->right = std::min<LONG>(rect->right, kLimit);
    }
};

// Out past the limit and back again: computed from the press, the rectangle is whole again at
// the end; moved step by step, it would keep the width lost at the limit. Many small wandering
// steps follow, so that any drift of a step-by-step computation would show as well.
TEST_F(RectTrackerTest, GeometryComesFromThePressNotFromEachStep) {
    RightEdgeLimitTracker limited;
    limited.m_rect = kRect;
    limited.m_nStyle = kOutsideStyle;
    limited.m_nHandleSize = 5;
    const CPoint press(150, 130);
    backend.ScriptMove(window.m_hWnd, POINT{190, 130});
    // Runs inside Track, after the move before it has been handled. A pointer 40 pixels to the
    // right asks for (140, 100, 240, 160), and the limit cuts the right edge to 220, leaving a
    // width of 80.
    backend.ScriptAction([&] { EXPECT_EQ(limited.m_rect, CRect(140, 100, 220, 160)); });
    std::vector<POINT> path;
    // The path wanders but stays clear of the limit: its largest x is 162, at i = 6, which puts
    // the right edge at 212. Its last point is (125, 150).
    for (int i = 1; i <= 40; ++i)
        path.push_back(POINT{150 + (i % 7) * 3 - i, 130 + i / 2});
    backend.ScriptDrag(window.m_hWnd, path);

    EXPECT_TRUE(limited.Track(&window, press));
    CRect expected = kRect;
    // The whole travel is (-25, 20), so the full-width result is (75, 120, 175, 180). Carrying the
    // clipped width of 80 forward would give a different rectangle.
    expected.OffsetRect(CPoint(path.back()) - press);
    EXPECT_EQ(limited.m_rect, expected);
    EXPECT_TRUE(backend.ScriptDone());
}

TEST_F(RectTrackerTest, FeedbackFollowsEveryMoveAndIsErasedAtTheEnd) {
    backend.ScriptDrag(window.m_hWnd, {POINT{155, 130}, POINT{160, 135}});
    tracker.Track(&window, CPoint(150, 130));
    const auto shown = backend.RequestsOf(RequestKind::ShowFeedback);
    // Fatal, because the indexed reads below need these entries to exist.
    ASSERT_EQ(shown.size(), 4u); // at the press, two moves, the release
    EXPECT_EQ(CRect(shown[0].rect), kRect);
    // The second move is (10, 5) away from the press, and the feedback shows the rectangle shifted
    // by that whole distance.
    EXPECT_EQ(CRect(shown[2].rect), CRect(110, 105, 210, 165));
    // As the release of the capture is the last request, the single hide counted below must have
    // come before it.
    EXPECT_EQ(backend.requests.back().kind, RequestKind::ReleaseCapture);
    EXPECT_EQ(backend.CountOf(RequestKind::HideFeedback), 1u);
}

TEST_F(RectTrackerTest, DraggingAnEdgeAcrossTheOtherInvertsOnlyWhenAllowed) {
    const CPoint leftHandle(97, 130);
    // The left edge goes from 100 to 250 and passes the right edge at 200. With inversion refused
    // the two swap roles and the result runs from 200 to 250.
    EXPECT_TRUE(DragBy(leftHandle, CSize(150, 0), FALSE));
    EXPECT_EQ(tracker.m_rect, CRect(200, 100, 250, 160));

    // The first drag left the rectangle at 200 to 250, where the same press point would no longer
    // touch the left handle.
    tracker.m_rect = kRect;
    EXPECT_TRUE(DragBy(leftHandle, CSize(150, 0), TRUE));
    EXPECT_EQ(tracker.m_rect, CRect(250, 100, 200, 160));
}

TEST_F(RectTrackerTest, ReleaseWithoutChangeAnswersFalse) {
    EXPECT_FALSE(DragBy(CPoint(150, 130), CSize(0, 0)));
    EXPECT_EQ(tracker.m_rect, kRect);

    // The pointer goes out by (20, 10) and comes back to the press. The answer depends on where
    // the rectangle ends up and not on whether it moved on the way.
    backend.ScriptDrag(window.m_hWnd, {POINT{170, 140}, POINT{150, 130}});
    EXPECT_FALSE(tracker.Track(&window, CPoint(150, 130)));
    EXPECT_EQ(tracker.m_rect, kRect);
}

// No input is scripted, so Track has to answer from the press point alone, before it takes the
// capture or waits for a message.
TEST_F(RectTrackerTest, PressOffTheTrackerDoesNotTrack) {
    EXPECT_FALSE(tracker.Track(&window, CPoint(300, 300)));
    EXPECT_EQ(backend.CountOf(RequestKind::SetCapture), 0u);
    EXPECT_TRUE(backend.ScriptDone());
}

// Each way of abandoning a track, after the rectangle has already followed the pointer.
class AbandonedTrackTest : public RectTrackerTest, public ::testing::WithParamInterface<TrackEnd> {
protected:
    // Queues the ending chosen by the test parameter. It must be called after the scripted moves,
    // since the script is played in the order it was queued.
    void ScriptAbandon() { ScriptTrackEnd(backend, GetParam(), window.m_hWnd, POINT{180, 150}); }
};

TEST_P(AbandonedTrackTest, RestoresTheRectangle) {
    backend.ScriptMove(window.m_hWnd, POINT{180, 150});
    // Proves that the rectangle really had moved by (30, 20) before the track ended. Without this
    // check, a tracker that ignored the move would also pass the restore check below.
    backend.ScriptAction([&] { EXPECT_EQ(tracker.m_rect, CRect(130, 120, 230, 180)); });
    ScriptAbandon();
    EXPECT_FALSE(tracker.Track(&window, CPoint(150, 130)));
    EXPECT_EQ(tracker.m_rect, kRect);
    EXPECT_FALSE(backend.HasCapture());
    EXPECT_FALSE(backend.feedbackVisible);
    EXPECT_TRUE(backend.ScriptDone());
}

// A rubber band starts as an empty rectangle at the press, so abandoning it gives back that point
// and not the kRect that the fixture had stored.
TEST_P(AbandonedTrackTest, LeavesARubberBandEmptyAtThePress) {
    backend.ScriptMove(window.m_hWnd, POINT{300, 250});
    ScriptAbandon();
    tracker.TrackRubberBand(&window, CPoint(40, 50));
    EXPECT_EQ(tracker.m_rect, CRect(40, 50, 40, 50));
}

// Names each instance after its way of ending, so a failure report shows which one broke. The
// names must be distinct and made of letters, digits or underscores for the test framework to
// accept them.
INSTANTIATE_TEST_SUITE_P(EachWay, AbandonedTrackTest, ::testing::ValuesIn(kEveryAbandon),
                         [](const auto& paramInfo) { return TrackEndName(paramInfo.param); });

TEST_F(RectTrackerTest, OtherMessagesAreDispatchedDuringATrack) {
    backend.ScriptMove(window.m_hWnd, POINT{155, 130});
    // Placed between the move and the release, so it can be painted only if the tracking loop
    // passes on messages it does not use itself.
    backend.ScriptMessage(MSG{window.m_hWnd, WM_PAINT, 0, 0, 0, {0, 0}});
    backend.ScriptRelease(window.m_hWnd, POINT{160, 130});
    EXPECT_TRUE(tracker.Track(&window, CPoint(150, 130)));
    EXPECT_EQ(window.paints, 1);
}

TEST_F(RectTrackerTest, QuitDuringATrackAbandonsItAndReachesTheOuterLoop) {
    backend.ScriptMove(window.m_hWnd, POINT{155, 130});
    // No release is scripted: the quit request alone has to end the tracking loop.
    backend.ScriptAction([] { PostQuitMessage(3); });
    EXPECT_FALSE(tracker.Track(&window, CPoint(150, 130)));
    EXPECT_EQ(tracker.m_rect, kRect);
    MSG msg{};
    // GetMessage answers zero for WM_QUIT. Tracking must therefore leave the quit message for this
    // outer call, with its exit code 3 intact, and not swallow it.
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 3u);
}

// The band keeps the press as its left and top and the release as its right and bottom, even when
// that makes it inverted. Released at (60, 70), it is (100, 100, 60, 70).
struct BandCase {
    const char* direction;
    CPoint release;
    CRect band; // press at (100, 100)
};

class RubberBandTest : public RectTrackerTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(RubberBandTest, SpansPressToReleaseInAnyDirection) {
    backend.ScriptDrag(window.m_hWnd, {GetParam().release});
    EXPECT_TRUE(tracker.TrackRubberBand(&window, CPoint(100, 100)));
    EXPECT_EQ(tracker.m_rect, GetParam().band) << GetParam().direction;
}

INSTANTIATE_TEST_SUITE_P(FourDirections, RubberBandTest,
                         ::testing::Values(BandCase{"down-right", {140, 130}, {100, 100, 140, 130}},
                                           BandCase{"up-left", {60, 70}, {100, 100, 60, 70}},
                                           BandCase{"up-right", {140, 70}, {100, 100, 140, 70}},
                                           BandCase{"down-left", {60, 130}, {100, 100, 60, 130}}));

TEST_F(RectTrackerTest, RubberBandWithoutInversionIsNormalised) {
    backend.ScriptDrag(window.m_hWnd, {POINT{60, 70}});
    // The same up-left drag as in the table above, but with inversion refused: the corners are
    // sorted to (60, 70, 100, 100).
    tracker.TrackRubberBand(&window, CPoint(100, 100), FALSE);
    EXPECT_EQ(tracker.m_rect, CRect(60, 70, 100, 100));
}

TEST_F(RectTrackerTest, DrawShowsFrameJustOutsideAndEightHandles) {
    CDC dc;
    // A made-up handle value is enough, because the result is read from the recorded fills and not
    // from a drawing surface.
    dc.m_hDC = reinterpret_cast<HDC>(0x1234);
    tracker.Draw(&dc);
    std::vector<CRect> fills;
    for (const BackendRequest& r : backend.RequestsOf(RequestKind::FillRect)) {
        EXPECT_EQ(r.color, RGB(0, 0, 0));
        fills.emplace_back(r.rect);
    }
    // The comparison is exact in order as well as in coordinates. Side handles are centred with
    // truncation: (100 - 5) / 2 = 47 puts the top one at x 147, and (60 - 5) / 2 = 27 puts the
    // right one at y 127.
    const std::vector<CRect> expected = {// the frame, one pixel outside the rectangle
                                         {99, 99, 201, 100},
                                         {99, 160, 201, 161},
                                         {99, 99, 100, 161},
                                         {200, 99, 201, 161},
                                         // the handles, in handle order
                                         {95, 95, 100, 100},
                                         {200, 95, 205, 100},
                                         {200, 160, 205, 165},
                                         {95, 160, 100, 165},
                                         {147, 95, 152, 100},
                                         {200, 127, 205, 132},
                                         {147, 160, 152, 165},
                                         {95, 127, 100, 132}};
    EXPECT_EQ(fills, expected);
}

// A tracker class that offers only the corners, to see that the mask decides what exists.
class CornersOnlyTracker : public CRectTracker {
public:
    // The four low bits stand for the corners, which come first in handle order. The bits of the
    // side handles are clear.
    UINT GetHandleMask() const override { return 0x0F; }
};

TEST_F(RectTrackerTest, HandleMaskDecidesWhichHandlesExist) {
    CornersOnlyTracker corners;
    corners.m_rect = kRect;
    corners.m_nStyle = kOutsideStyle;
    corners.m_nHandleSize = 5;
    EXPECT_EQ(corners.HitTest(CPoint(97, 97)), CRectTracker::hitTopLeft);
    EXPECT_EQ(corners.HitTest(CPoint(150, 97)), CRectTracker::hitNothing);
    CDC dc;
    dc.m_hDC = reinterpret_cast<HDC>(0x1234);
    corners.Draw(&dc);
    // Four fills for the frame and four for the corners: the mask removes handles from the drawing
    // as well as from the hit test, but leaves the frame alone.
    EXPECT_EQ(backend.CountOf(RequestKind::FillRect), 4u + 4u);
}

// A side handle exists only where the rectangle is at least three handles long along its edge:
// the top and bottom handles by the width, the left and right ones by the height.
struct SideHandleCase {
    int handleSize;
    int width;
    int height;
    bool topAndBottom;
    bool leftAndRight;
};

const SideHandleCase kSideHandleCases[] = {
    // 5-pixel handles, as around the program's controls: three of them are 15 pixels.
    {5, 14, 40, false, true},
    {5, 15, 40, true, true},
    {5, 16, 40, true, true},
    {5, 40, 14, true, false},
    {5, 40, 15, true, true},
    {5, 40, 16, true, true},
    {5, 14, 14, false, false},
    // The default 6-pixel handles: 18 pixels.
    {6, 17, 17, false, false},
    {6, 18, 18, true, true},
    {6, 19, 17, true, false},
    {6, 17, 19, false, true},
};

class SideHandleTest : public RectTrackerTest,
                       public ::testing::WithParamInterface<SideHandleCase> {
protected:
    void SetUp() override {
        RectTrackerTest::SetUp();
        tracker.m_nHandleSize = GetParam().handleSize;
    }
    // Points on the top and left side handles, which lie centred just outside those edges.
    static CPoint OnTopHandle(const CRect& r) { return {r.left + r.Width() / 2, r.top - 3}; }
    static CPoint OnLeftHandle(const CRect& r) { return {r.left - 3, r.top + r.Height() / 2}; }
};

TEST_P(SideHandleTest, SideHandlesNeedThreeHandlesOfRoom) {
    const SideHandleCase& c = GetParam();
    const CRect rect(100, 100, 100 + c.width, 100 + c.height);
    const UINT topAndBottom = (1u << CRectTracker::hitTop) | (1u << CRectTracker::hitBottom);
    const UINT leftAndRight = (1u << CRectTracker::hitLeft) | (1u << CRectTracker::hitRight);
    const UINT expected =
        0x0Fu | (c.topAndBottom ? topAndBottom : 0u) | (c.leftAndRight ? leftAndRight : 0u);
    // An inverted rectangle counts by its normalised size.
    for (const CRect& tracked : {rect, CRect(rect.right, rect.bottom, rect.left, rect.top)}) {
        tracker.m_rect = tracked;
        SCOPED_TRACE(testing::PrintToString(tracked));
        EXPECT_EQ(tracker.GetHandleMask(), expected);
        EXPECT_EQ(tracker.HitTest(OnTopHandle(rect)),
                  c.topAndBottom ? CRectTracker::hitTop : CRectTracker::hitNothing);
        EXPECT_EQ(tracker.HitTest(OnLeftHandle(rect)),
                  c.leftAndRight ? CRectTracker::hitLeft : CRectTracker::hitNothing);
    }
}

INSTANTIATE_TEST_SUITE_P(AroundThreeHandles, SideHandleTest, ::testing::ValuesIn(kSideHandleCases),
                         [](const ::testing::TestParamInfo<SideHandleCase>& paramInfo) {
                             const SideHandleCase& c = paramInfo.param;
                             return "Handles" + std::to_string(c.handleSize) + "_" +
                                    std::to_string(c.width) + "x" + std::to_string(c.height);
                         });

TEST(RectTrackerDefaults, ConstructionGivesAnEmptyRectangleWithInsideHandles) {
    CRectTracker tracker;
    EXPECT_EQ(tracker.m_rect, CRect(0, 0, 0, 0));
    EXPECT_EQ(tracker.m_nStyle, static_cast<UINT>(CRectTracker::resizeInside));
    EXPECT_GT(tracker.m_nHandleSize, 0);
    EXPECT_EQ(tracker.GetHandleSize(), tracker.m_nHandleSize);
}

} // namespace
