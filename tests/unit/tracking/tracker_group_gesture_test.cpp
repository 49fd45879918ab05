// The tracker group's mouse-down gesture on the recording backend: every combination of hit
// or miss with the key flags, group moves (also from the group tracker's own handles), resizes,
// rubber bands, abandoned tracks and overlapping controls.
#include <string>

#include "tests/unit/tracking/tracking_fixture.h"

namespace {

const CRect kRectA(10, 10, 60, 60);
const CRect kRectB(100, 10, 160, 60);
constexpr POINT kInA{30, 30};
constexpr POINT kInB{130, 30};
// A's right handle: 5 pixels outside its right edge, centred on it.
constexpr POINT kOnHandleOfA{62, 34};
// B's right handle.
constexpr POINT kOnHandleOfB{162, 34};
constexpr POINT kEmpty{300, 300};

// Two side-by-side controls, A registered before B.
class GroupGestureTest : public TrackingTest {
protected:
    void SetUp() override {
        TrackingTest::SetUp();
        a = Register(kRectA);
        b = Register(kRectB);
        backend.ClearRequests();
    }

    BOOL Press(POINT point, UINT flags = 0, BOOL allowRubberBand = TRUE) {
        return group.OnLButtonDown(CPoint(point), flags, allowRubberBand);
    }

    CTrackedControl* a = nullptr;
    CTrackedControl* b = nullptr;
};

// --- the table of press cases ----------------------------------------------------------------

struct PressCase {
    std::string name;
    std::vector<int> selectedBefore; // 0: A, 1: B
    POINT point;
    UINT flags;
    BOOL allowRubberBand;
    std::vector<int> selectedAfter;
    BOOL result;
    std::size_t invalidations;
    bool tracks;
    friend void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }
};

constexpr UINT kCtrl = MK_CONTROL;
constexpr UINT kShift = MK_SHIFT;

// clang-format off
const PressCase kPressCases[] = {
    {"CtrlAddsAnUnselectedControl", {1}, kInA, kCtrl, TRUE, {1, 0}, TRUE, 1, false},
    {"CtrlRemovesTheOnlySelectedControl", {0}, kInA, kCtrl, TRUE, {}, TRUE, 1, false},
    {"CtrlOnAHandleToggles", {0, 1}, kOnHandleOfA, kCtrl, TRUE, {1}, TRUE, 1, false},
    {"CtrlShiftTogglesLikeCtrl", {0, 1}, kInA, kCtrl | kShift, TRUE, {1}, TRUE, 1, false},
    {"ShiftAddsAtTheEnd", {1}, kInA, kShift, TRUE, {1, 0}, TRUE, 1, false},
    {"ShiftKeepsASelectedControlInPlace", {0, 1}, kInA, kShift, TRUE, {0, 1}, TRUE, 1, false},
    {"PlainPressSelectsAnUnselectedControlAlone", {1}, kInA, 0, TRUE, {0}, TRUE, 1, true},
    {"PlainPressKeepsAMultipleSelection", {1, 0}, kInA, MK_LBUTTON, TRUE, {1, 0}, TRUE, 1,
     true},
    {"PlainPressOnAnUnselectedHandleSelectsAlone", {1}, kOnHandleOfA, 0, TRUE, {0}, TRUE, 1,
     true},
    {"PlainPressOnASelectedHandleKeepsTheSelection", {0, 1}, kOnHandleOfA, 0, TRUE, {0, 1}, TRUE,
     1, true},
    {"PlainPressWithoutRubberBandOnAControlStillTracks", {}, kInB, 0, FALSE, {1}, TRUE, 1, true},
    {"CtrlOnEmptySpaceDoesNothing", {0, 1}, kEmpty, kCtrl, TRUE, {0, 1}, FALSE, 0, false},
    {"ShiftOnEmptySpaceDoesNothing", {1, 0}, kEmpty, kShift, TRUE, {1, 0}, FALSE, 0, false},
    {"CtrlShiftOnEmptySpaceDoesNothing", {0}, kEmpty, kCtrl | kShift | MK_LBUTTON, TRUE, {0},
     FALSE, 0, false},
    {"PlainPressOnEmptySpaceClearsAndBands", {0, 1}, kEmpty, 0, TRUE, {}, FALSE, 1, true},
    {"PlainPressOnEmptySpaceWithoutRubberBandClears", {0}, kEmpty, MK_LBUTTON, FALSE, {}, FALSE,
     1, false},
};
// clang-format on

class GroupPressTableTest : public GroupGestureTest,
                            public ::testing::WithParamInterface<PressCase> {};

// Each press is followed by a release on the spot: a track that runs takes it and changes
// nothing, and a press that tracks nothing leaves it unread.
TEST_P(GroupPressTableTest, SelectsTracksAndRepaintsAsTheCaseAsks) {
    const PressCase& c = GetParam();
    CTrackedControl* const both[] = {a, b};
    for (int index : c.selectedBefore)
        group.Select(both[index]);
    backend.ScriptRelease(frame.m_hWnd, c.point);

    EXPECT_EQ(Press(c.point, c.flags, c.allowRubberBand), c.result);

    Controls expected;
    for (int index : c.selectedAfter)
        expected.push_back(both[index]);
    EXPECT_EQ(group.m_selection, expected);
    ExpectFlagsMatchSelection();
    EXPECT_EQ(FrameInvalidations(), c.invalidations);
    EXPECT_EQ(backend.CountOf(RequestKind::SetCapture), c.tracks ? 1u : 0u);
    EXPECT_EQ(backend.ScriptDone(), c.tracks);
    EXPECT_EQ(backend.unscriptedWaits, 0);
    // Nothing moved or changed size.
    EXPECT_EQ(a->m_rect, kRectA);
    EXPECT_EQ(b->m_rect, kRectB);
    EXPECT_EQ(WindowRectOf(a), kRectA);
    EXPECT_EQ(WindowRectOf(b), kRectB);
}

INSTANTIATE_TEST_SUITE_P(AllCells, GroupPressTableTest, ::testing::ValuesIn(kPressCases),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

// --- group move ------------------------------------------------------------------------------

// The selection is in place before the track starts, and the one repaint comes after it.
TEST_F(GroupGestureTest, GroupMoveMovesEverySelectedControlByTheTopLeftOffsetInSelectionOrder) {
    group.Select(b);
    group.Select(a);
    Controls duringTrack;
    std::size_t invalidationsDuringTrack = 99;
    backend.ScriptMove(frame.m_hWnd, {40, 40});
    backend.ScriptAction([&] {
        duringTrack = group.m_selection;
        invalidationsDuringTrack = backend.CountOf(RequestKind::Invalidate);
        backend.ScriptDrag(frame.m_hWnd, {{45, 50}});
    });

    EXPECT_TRUE(Press(kInA));

    EXPECT_EQ(duringTrack, (Controls{b, a}));
    EXPECT_EQ(invalidationsDuringTrack, 0u);
    EXPECT_EQ(a->m_rect, CRect(25, 30, 75, 80));
    EXPECT_EQ(b->m_rect, CRect(115, 30, 175, 80));
    EXPECT_EQ(WindowRectOf(a), a->m_rect);
    EXPECT_EQ(WindowRectOf(b), b->m_rect);
    EXPECT_EQ(MovedWindows(), (std::vector<HWND>{b->m_hWnd, a->m_hWnd}));
    EXPECT_EQ(group.m_rect, CRect(25, 30, 175, 80));
    EXPECT_EQ(group.m_selection, (Controls{b, a}));
    EXPECT_EQ(FrameInvalidations(), 1u);
    EXPECT_EQ(backend.requests.back().kind, RequestKind::Invalidate);
    EXPECT_TRUE(backend.ScriptDone());
}

struct GroupDragCase {
    std::string name;
    POINT press;   // inside A or B, and in the named zone of the group tracker
    POINT release; // where the drag ends
    int dx, dy;    // how far the controls move
    friend void PrintTo(const GroupDragCase& c, std::ostream* out) { *out << c.name; }
};

// With A and B selected the bounds are (10, 10, 160, 60), and the group tracker keeps the
// platform's handles: 6 pixels, inside the bounds. A drag on one of them resizes the bounds;
// only the movement of their top-left corner moves the controls.
const GroupDragCase kGroupDragCases[] = {
    {"Middle", kInB, {125, 38}, -5, 8},
    {"BottomRightHandleMovesNothing", {157, 57}, {180, 90}, 0, 0},
    {"RightHandleMovesNothing", {157, 35}, {190, 20}, 0, 0},
    {"TopLeftHandleMovesByItsOffset", {12, 12}, {17, 19}, 5, 7},
    {"TopRightHandleMovesByTheTopEdgeOnly", {157, 12}, {167, 17}, 0, 5},
    // Past the right edge the bounds turn over and are normalised: the left edge is then the
    // old right edge.
    {"TopLeftHandleDraggedPastTheRightEdge", {12, 12}, {212, 12}, 150, 0},
};

class GroupDragTest : public GroupGestureTest,
                      public ::testing::WithParamInterface<GroupDragCase> {};

TEST_P(GroupDragTest, MovesTheSelectionByTheTopLeftCornersMovementAlone) {
    const GroupDragCase& c = GetParam();
    group.Select(a);
    group.Select(b);
    backend.ScriptDrag(frame.m_hWnd, {c.release});

    EXPECT_TRUE(Press(c.press));

    CRect movedA = kRectA;
    movedA.OffsetRect(c.dx, c.dy);
    CRect movedB = kRectB;
    movedB.OffsetRect(c.dx, c.dy);
    EXPECT_EQ(a->m_rect, movedA);
    EXPECT_EQ(b->m_rect, movedB);
    EXPECT_EQ(WindowRectOf(a), movedA);
    EXPECT_EQ(WindowRectOf(b), movedB);
    // Every selected control is moved, even where the offset is nothing.
    EXPECT_EQ(MovedWindows(), (std::vector<HWND>{a->m_hWnd, b->m_hWnd}));
    for (const BackendRequest& move : backend.RequestsOf(RequestKind::Move))
        EXPECT_EQ(move.flags, static_cast<UINT>(TRUE));
    EXPECT_EQ(group.m_selection, (Controls{a, b}));
    EXPECT_EQ(FrameInvalidations(), 1u);
    EXPECT_TRUE(backend.ScriptDone());
}

INSTANTIATE_TEST_SUITE_P(Zones, GroupDragTest, ::testing::ValuesIn(kGroupDragCases),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

TEST_F(GroupGestureTest, TheBottomRightHandleLeavesTheResizedBoundsInTheGroupTracker) {
    group.Select(a);
    group.Select(b);
    backend.ScriptDrag(frame.m_hWnd, {{170, 70}, {180, 90}});
    Press({157, 57});
    EXPECT_EQ(group.m_rect, CRect(10, 10, 183, 93));
}

// However the track is abandoned, every selected control is moved onto its own rectangle.
TEST_F(GroupGestureTest, AnAbandonedGroupMoveMovesEachControlOntoItsOwnRectangle) {
    group.Select(b);
    group.Select(a);
    for (TrackEnd end : kEveryAbandon) {
        SCOPED_TRACE(TrackEndName(end));
        backend.ClearRequests();
        backend.ScriptMove(frame.m_hWnd, {90, 90});
        ScriptTrackEnd(backend, end, frame.m_hWnd, {90, 90});

        EXPECT_TRUE(Press(kInA));

        EXPECT_EQ(a->m_rect, kRectA);
        EXPECT_EQ(b->m_rect, kRectB);
        EXPECT_EQ(MovedWindows(), (std::vector<HWND>{b->m_hWnd, a->m_hWnd}));
        EXPECT_EQ(WindowRectOf(a), kRectA);
        EXPECT_EQ(FrameInvalidations(), 1u);
        EXPECT_TRUE(backend.ScriptDone());
    }
    EXPECT_EQ(backend.unscriptedWaits, 0);
}

// --- resizing one control ----------------------------------------------------------------------

struct ResizeCase {
    std::string name;
    std::vector<int> selectedBefore;
    std::vector<int> selectedAfter;
    friend void PrintTo(const ResizeCase& c, std::ostream* out) { *out << c.name; }
};

const ResizeCase kResizeCases[] = {
    {"SelectedAmongOthers", {0, 1}, {0, 1}},
    {"UnselectedBecomesTheOnlySelection", {0}, {1}},
};

class GroupResizeTest : public GroupGestureTest,
                        public ::testing::WithParamInterface<ResizeCase> {};

// A press on B's right handle resizes B alone; A stays where it is.
TEST_P(GroupResizeTest, AHandlePressResizesOnlyThatControl) {
    CTrackedControl* const both[] = {a, b};
    for (int index : GetParam().selectedBefore)
        group.Select(both[index]);
    backend.ScriptDrag(frame.m_hWnd, {{170, 40}, {182, 44}});

    EXPECT_TRUE(Press(kOnHandleOfB));

    EXPECT_EQ(b->m_rect, CRect(100, 10, 180, 60));
    EXPECT_EQ(WindowRectOf(b), b->m_rect);
    EXPECT_EQ(a->m_rect, kRectA);
    EXPECT_EQ(MovedWindows(), (std::vector<HWND>{b->m_hWnd}));
    Controls expected;
    for (int index : GetParam().selectedAfter)
        expected.push_back(both[index]);
    EXPECT_EQ(group.m_selection, expected);
    ExpectFlagsMatchSelection();
    EXPECT_EQ(FrameInvalidations(), 1u);
    EXPECT_EQ(backend.requests.back().kind, RequestKind::Invalidate);
}

// A handle dragged past the opposite edge gives the normalised rectangle, never an inverted one.
TEST_F(GroupGestureTest, AResizePastTheOppositeEdgeIsNormalised) {
    backend.ScriptDrag(frame.m_hWnd, {{80, 34}});
    EXPECT_TRUE(Press(kOnHandleOfB));
    EXPECT_EQ(b->m_rect, CRect(78, 10, 100, 60));
    EXPECT_EQ(WindowRectOf(b), b->m_rect);
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupResizeTest, ::testing::ValuesIn(kResizeCases),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

// --- overlapping controls --------------------------------------------------------------------

// A is registered first, B later and so stacked above it; the press still goes to A, also
// where A's handle lies over B's middle.
TEST_F(TrackingTest, WhereControlsOverlapTheFirstRegisteredTakesThePress) {
    CTrackedControl* first = Register(CRect(10, 10, 70, 70));
    CTrackedControl* second = Register(CRect(10, 10, 100, 100));
    ASSERT_EQ(backend.StackingOf(frame.m_hWnd).front(), second->m_hWnd);

    backend.ScriptRelease(frame.m_hWnd, {20, 20});
    EXPECT_TRUE(group.OnLButtonDown(CPoint(20, 20), 0, TRUE));
    EXPECT_EQ(group.m_selection, Controls{first});

    group.DeselectAll();
    backend.ScriptDrag(frame.m_hWnd, {{82, 40}});
    EXPECT_TRUE(group.OnLButtonDown(CPoint(72, 40), 0, TRUE)); // first's right handle
    EXPECT_EQ(group.m_selection, Controls{first});
    EXPECT_EQ(first->m_rect, CRect(10, 10, 80, 70));
    EXPECT_EQ(second->m_rect, CRect(10, 10, 100, 100));
    EXPECT_TRUE(backend.ScriptDone());
}

// --- rubber band -------------------------------------------------------------------------------

// Around the band (10, 10, 200, 150): four controls inside, each touching one of its edges,
// and four sticking out of one edge by a single pixel. No control comes near the band's
// corners, so a press there is on empty space.
class GroupRubberBandTest : public TrackingTest {
protected:
    void SetUp() override {
        TrackingTest::SetUp();
        // Registered out of geometric order, to show the selection takes registration order.
        outRight = Register(CRect(150, 115, 201, 140));
        inRight = Register(CRect(160, 60, 200, 100));
        inLeft = Register(CRect(10, 40, 50, 80));
        outLeft = Register(CRect(9, 90, 40, 105));
        inBottom = Register(CRect(60, 110, 100, 150));
        outTop = Register(CRect(130, 9, 150, 30));
        inTop = Register(CRect(80, 10, 120, 50));
        outBottom = Register(CRect(110, 120, 140, 151));
        group.Select(outBottom);
        group.Select(inTop);
        backend.ClearRequests();
    }

    CTrackedControl *outRight, *inRight, *inLeft, *outLeft, *inBottom, *outTop, *inTop, *outBottom;
};

struct BandCase {
    std::string name;
    POINT press;
    POINT release;
    friend void PrintTo(const BandCase& c, std::ostream* out) { *out << c.name; }
};

const BandCase kBandCases[] = {
    {"DownRight", {10, 10}, {200, 150}},
    {"UpLeft", {200, 150}, {10, 10}},
    {"DownLeft", {200, 10}, {10, 150}},
    {"UpRight", {10, 150}, {200, 10}},
};

class GroupBandDirectionTest : public GroupRubberBandTest,
                               public ::testing::WithParamInterface<BandCase> {};

TEST_P(GroupBandDirectionTest, SelectsTheControlsWhollyInsideInRegistrationOrder) {
    const BandCase& c = GetParam();
    const POINT halfway{(c.press.x + c.release.x) / 2, (c.press.y + c.release.y) / 2};
    backend.ScriptDrag(frame.m_hWnd, {halfway, c.release});

    EXPECT_FALSE(group.OnLButtonDown(CPoint(c.press), 0, TRUE));

    EXPECT_EQ(group.m_selection, (Controls{inRight, inLeft, inBottom, inTop}));
    ExpectFlagsMatchSelection();
    EXPECT_EQ(group.m_rect, CRect(10, 10, 200, 150));
    EXPECT_EQ(FrameInvalidations(), 1u);
    EXPECT_EQ(backend.requests.back().kind, RequestKind::Invalidate);
    EXPECT_TRUE(backend.RequestsOf(RequestKind::Move).empty());
    EXPECT_TRUE(backend.ScriptDone());
}

INSTANTIATE_TEST_SUITE_P(Directions, GroupBandDirectionTest, ::testing::ValuesIn(kBandCases),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

// A press at a control's top-right corner is just off it; a band from there to its
// bottom-left corner is exactly the control's rectangle.
TEST_F(TrackingTest, ABandEqualToAControlsRectangleSelectsIt) {
    CTrackedControl* control = Register(CRect(300, 300, 340, 360));
    backend.ScriptDrag(frame.m_hWnd, {{300, 360}});
    EXPECT_FALSE(group.OnLButtonDown(CPoint(340, 300), 0, TRUE));
    EXPECT_EQ(group.m_selection, Controls{control});
    EXPECT_EQ(group.m_rect, control->m_rect);
}

TEST_F(GroupRubberBandTest, AnAbandonedBandSelectsNothing) {
    for (TrackEnd end : kEveryAbandon) {
        SCOPED_TRACE(TrackEndName(end));
        backend.ClearRequests();
        backend.ScriptMove(frame.m_hWnd, {200, 150});
        ScriptTrackEnd(backend, end, frame.m_hWnd, {200, 150});
        EXPECT_FALSE(group.OnLButtonDown(CPoint(10, 10), 0, TRUE));
        EXPECT_TRUE(group.m_selection.empty());
        ExpectFlagsMatchSelection();
        EXPECT_EQ(group.m_rect, CRect(10, 10, 10, 10));
        EXPECT_EQ(FrameInvalidations(), 1u);
        EXPECT_TRUE(backend.ScriptDone());
    }
}

// --- groups without controls or without an owner ----------------------------------------------

TEST_F(TrackingTest, WithNothingRegisteredEveryPressIsAMiss) {
    backend.ScriptDrag(frame.m_hWnd, {{100, 100}});
    EXPECT_FALSE(group.OnLButtonDown(CPoint(20, 20), 0, TRUE));
    EXPECT_TRUE(group.m_selection.empty());
    EXPECT_EQ(backend.CountOf(RequestKind::SetCapture), 1u);
    EXPECT_EQ(FrameInvalidations(), 1u);
    EXPECT_FALSE(group.OnLButtonDown(CPoint(20, 20), MK_CONTROL, TRUE));
    EXPECT_EQ(FrameInvalidations(), 1u);
}

// A press that reaches a group before it has an owner has no window to track in or repaint:
// the selection still changes, and nothing is dereferenced.
TEST_F(TrackingTest, AGroupWithoutAnOwnerStillSelectsButRepaintsNothing) {
    CTrackerGroup lonely;
    CTrackedControl* control = MakeControl(CRect(10, 10, 60, 60));
    lonely.AddControl(control);
    backend.ClearRequests();

    EXPECT_TRUE(lonely.OnLButtonDown(CPoint(30, 30), MK_CONTROL, TRUE));
    EXPECT_EQ(lonely.m_selection, Controls{control});
    EXPECT_TRUE(lonely.OnLButtonDown(CPoint(30, 30), 0, TRUE));
    EXPECT_EQ(lonely.m_selection, Controls{control});
    EXPECT_FALSE(lonely.OnLButtonDown(CPoint(300, 300), 0, TRUE));
    EXPECT_TRUE(lonely.m_selection.empty());
    EXPECT_EQ(backend.CountOf(RequestKind::Invalidate), 0u);
    EXPECT_EQ(backend.CountOf(RequestKind::SetCapture), 0u);
    EXPECT_EQ(control->m_rect, CRect(10, 10, 60, 60));
}

} // namespace
