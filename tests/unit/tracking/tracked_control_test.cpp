// The tracked control on the recording backend: its look as a tracker, the window it creates,
// and how MoveTo and TrackAndMove keep the window on the tracker's rectangle.
#include <climits>
#include <string>

#include "tests/unit/tracking/tracking_fixture.h"

namespace {

using TrackedControlTest = TrackingTest;

TEST_F(TrackedControlTest, StartsUnselectedWithASolidFrameAndFivePixelHandlesOutside) {
    CTrackedControl control;
    EXPECT_FALSE(control.m_bSelected);
    EXPECT_EQ(control.m_nHandleSize, 5);
    EXPECT_EQ(control.m_nStyle, 0x11u);
    EXPECT_EQ(control.m_nStyle, UINT{CRectTracker::solidLine | CRectTracker::resizeOutside});
    EXPECT_EQ(control.m_hWnd, nullptr);
}

TEST_F(TrackedControlTest, OffersAllEightHandlesWhateverItsSize) {
    CTrackedControl control;
    for (const CRect& rect : {CRect(0, 0, 0, 0), CRect(100, 100, 104, 102), CRect(0, 0, 300, 200),
                              CRect(50, 50, 40, 40)}) {
        control.m_rect = rect;
        EXPECT_EQ(control.GetHandleMask(), 255u) << "rect " << testing::PrintToString(rect);
    }
    // The tracker itself asks the override: on a 4-pixel control the side handles still
    // answer, where a plain tracker would offer only the corners.
    control.m_rect = CRect(100, 100, 104, 104);
    EXPECT_EQ(control.HitTest(CPoint(106, 102)), CRectTracker::hitRight);
    EXPECT_EQ(control.HitTest(CPoint(102, 97)), CRectTracker::hitTop);
}

TEST_F(TrackedControlTest, CreateMakesAVisibleChildAtTheRectangle) {
    CTrackedControl control;
    const CRect rect(10, 10, 70, 70);
    EXPECT_TRUE(control.Create(kindListBox, "List", &frame, 0, rect, 42));

    EXPECT_EQ(control.m_rect, rect);
    ASSERT_NE(control.m_hWnd, nullptr);
    EXPECT_EQ(WindowRectOf(&control), rect);
    const auto creates = backend.RequestsOf(RequestKind::Create);
    ASSERT_FALSE(creates.empty());
    const WindowCreateRequest& request = creates.back().create;
    EXPECT_EQ(request.handle, control.m_hWnd);
    EXPECT_EQ(request.className, "LISTBOX");
    EXPECT_EQ(request.text, "List");
    EXPECT_EQ(request.parent, frame.m_hWnd);
    EXPECT_EQ(request.id, 42u);
    EXPECT_EQ(CRect(request.rect), rect);
    EXPECT_TRUE(backend.IsVisible(control.m_hWnd));
}

// An empty or reversed rectangle is not taken: the window is made at the one set earlier.
TEST_F(TrackedControlTest, CreateWithAnEmptyRectangleKeepsTheEarlierOne) {
    const CRect earlier(20, 30, 120, 80);
    for (const CRect& rect :
         {CRect(0, 0, 0, 0), CRect(80, 10, 20, 60), CRect(10, 60, 70, 20), CRect(40, 40, 40, 90)}) {
        SCOPED_TRACE(testing::PrintToString(rect));
        CTrackedControl control;
        control.MoveTo(earlier.left, earlier.top, earlier.right, earlier.bottom);
        EXPECT_TRUE(control.Create(kindButton, "Button", &frame, 0, rect, 0));
        EXPECT_EQ(control.m_rect, earlier);
        EXPECT_EQ(WindowRectOf(&control), earlier);
    }
}

// The style always gains WS_CHILD and WS_VISIBLE and loses nothing.
TEST_F(TrackedControlTest, CreateAddsChildAndVisibleToTheGivenStyle) {
    for (const DWORD style : {DWORD{0}, WS_DISABLED, SS_CENTERIMAGE | SS_BITMAP,
                              WS_VISIBLE | WS_BORDER, WS_CHILD | WS_DISABLED}) {
        CTrackedControl control;
        ASSERT_TRUE(control.Create(kindStatic, "", &frame, style, CRect(0, 0, 10, 10), 0));
        EXPECT_EQ(backend.RequestsOf(RequestKind::Create).back().create.style, style | 0x50000000u)
            << "style " << std::hex << style;
    }
    CTrackedControl disabled;
    ASSERT_TRUE(disabled.Create(kindButton, "", &frame, WS_DISABLED, CRect(0, 0, 10, 10), 0));
    const WindowCreateRequest made = backend.RequestsOf(RequestKind::Create).back().create;
    EXPECT_EQ(made.style, WS_DISABLED | WS_CHILD | WS_VISIBLE);
    EXPECT_FALSE(made.enabled);
}

struct KindCase {
    int kind;
    std::string className;
    friend void PrintTo(const KindCase& c, std::ostream* out) { *out << "kind " << c.kind; }
};

const KindCase kKindCases[] = {
    {0, "SCROLLBAR"}, {1, "STATIC"}, {2, "BUTTON"}, {3, "EDIT"}, {4, "LISTBOX"},
    {5, "COMBOBOX"},  {6, ""},       {-1, ""},      {100, ""},   {INT_MIN, ""},
};

class ControlKindTest : public TrackingTest, public ::testing::WithParamInterface<KindCase> {};

// A kind outside the list asks for the empty class name, which no window class answers to:
// the window layer refuses it before the window system is asked, creation reports the
// failure, and the rectangle has still been taken.
TEST_P(ControlKindTest, CreatesAWindowOfTheKindsClass) {
    const ControlKind kind = static_cast<ControlKind>(GetParam().kind);
    const std::string& expected = GetParam().className;
    EXPECT_EQ(std::string(GetControlClassName(kind)), expected);

    CTrackedControl control;
    const CRect rect(5, 5, 50, 25);
    backend.ClearRequests();
    EXPECT_EQ(control.Create(kind, "text", &frame, 0, rect, 0), expected.empty() ? FALSE : TRUE);
    EXPECT_EQ(control.m_hWnd == nullptr, expected.empty());
    EXPECT_EQ(control.m_rect, rect);
    const auto creates = backend.RequestsOf(RequestKind::Create);
    if (expected.empty()) {
        EXPECT_TRUE(creates.empty());
        return;
    }
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(creates.back().create.className, expected);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ControlKindTest, ::testing::ValuesIn(kKindCases));

TEST_F(TrackedControlTest, MoveToStoresTheRectangleAsGivenAndMovesTheWindowThere) {
    CTrackedControl control;
    ASSERT_TRUE(control.Create(kindEdit, "", &frame, 0, CRect(0, 0, 30, 30), 0));
    backend.ClearRequests();

    control.MoveTo(50, 60, 40, 100);

    EXPECT_EQ(control.m_rect, CRect(50, 60, 40, 100));
    const auto moves = backend.RequestsOf(RequestKind::Move);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].window, control.m_hWnd);
    EXPECT_EQ(moves[0].x, 50);
    EXPECT_EQ(moves[0].y, 60);
    EXPECT_EQ(moves[0].cx, -10);
    EXPECT_EQ(moves[0].cy, 40);
    EXPECT_EQ(moves[0].flags, static_cast<UINT>(TRUE));
    EXPECT_EQ(WindowRectOf(&control), control.m_rect);
}

class TrackAndMoveTest : public TrackingTest {
protected:
    void SetUp() override {
        TrackingTest::SetUp();
        ASSERT_TRUE(control.Create(kindButton, "", &frame, 0, kStart, 0));
        backend.ClearRequests();
    }

    // The one Move request, checked to come after the track's capture.
    BackendRequest OnlyMoveAfterTheTrack() const {
        std::size_t captureAt = backend.requests.size();
        std::size_t moveAt = backend.requests.size();
        std::size_t moves = 0;
        for (std::size_t i = 0; i < backend.requests.size(); ++i) {
            if (backend.requests[i].kind == RequestKind::SetCapture && captureAt == moveAt)
                captureAt = i;
            if (backend.requests[i].kind == RequestKind::Move) {
                moveAt = i;
                ++moves;
            }
        }
        EXPECT_EQ(moves, 1u);
        EXPECT_LT(captureAt, moveAt);
        return moveAt < backend.requests.size() ? backend.requests[moveAt] : BackendRequest{};
    }

    static constexpr RECT kStart{100, 100, 160, 140};
    // On the right handle, centred outside the right edge.
    static constexpr POINT kRightHandle{162, 119};
    CTrackedControl control;
};

TEST_F(TrackAndMoveTest, ResizesByTheHandleAndMovesTheWindowOntoTheNewRectangle) {
    backend.ScriptDrag(frame.m_hWnd, {{170, 119}, {182, 125}});
    control.TrackAndMove(&frame, kRightHandle, FALSE, nullptr);

    EXPECT_EQ(control.m_rect, CRect(100, 100, 180, 140));
    const BackendRequest move = OnlyMoveAfterTheTrack();
    EXPECT_EQ(move.window, control.m_hWnd);
    EXPECT_EQ(CRect(move.x, move.y, move.x + move.cx, move.y + move.cy), control.m_rect);
    EXPECT_EQ(move.flags, static_cast<UINT>(TRUE));
    EXPECT_TRUE(backend.ScriptDone());
    EXPECT_FALSE(backend.HasCapture());
}

// However the track ends without a change (abandoned, or released where it was pressed), the
// window is still moved onto its own rectangle and repainted.
TEST_F(TrackAndMoveTest, ATrackThatChangesNothingStillMovesTheWindowOntoItsRectangle) {
    for (TrackEnd end : kEveryTrackEnd) {
        SCOPED_TRACE(TrackEndName(end));
        backend.ClearRequests();
        backend.ScriptMove(frame.m_hWnd, {190, 130});
        ScriptTrackEnd(backend, end, frame.m_hWnd, kRightHandle);

        control.TrackAndMove(&frame, kRightHandle, FALSE, nullptr);

        EXPECT_TRUE(backend.ScriptDone());
        EXPECT_EQ(control.m_rect, CRect(kStart));
        const BackendRequest move = OnlyMoveAfterTheTrack();
        EXPECT_EQ(move.window, control.m_hWnd);
        EXPECT_EQ(move.x, 100);
        EXPECT_EQ(move.y, 100);
        EXPECT_EQ(move.cx, 60);
        EXPECT_EQ(move.cy, 40);
        EXPECT_EQ(move.flags, static_cast<UINT>(TRUE));
    }
    EXPECT_EQ(backend.unscriptedWaits, 0);
}

// The destructor is reachable through either base and takes the window with it.
TEST_F(TrackedControlTest, DestroyingThroughEitherBaseDestroysTheWindow) {
    auto* first = new CTrackedControl;
    ASSERT_TRUE(first->Create(kindButton, "", &frame, 0, CRect(0, 0, 10, 10), 0));
    const HWND firstWindow = first->m_hWnd;
    CRectTracker* asTracker = first;
    delete asTracker;
    EXPECT_FALSE(IsWindow(firstWindow));

    auto* second = new CTrackedControl;
    ASSERT_TRUE(second->Create(kindButton, "", &frame, 0, CRect(0, 0, 10, 10), 0));
    const HWND secondWindow = second->m_hWnd;
    CWnd* asWindow = second;
    delete asWindow;
    EXPECT_FALSE(IsWindow(secondWindow));
}

} // namespace
