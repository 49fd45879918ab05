// Thousands of random gestures over a handful of overlapping controls, from a fixed seed: any
// press, key state, drag path and way of ending the track, checked after each gesture against
// what must always hold, whatever the gesture did.
#include <algorithm>
#include <random>

#include "tests/support/group_invariants.h"
#include "tests/unit/tracking/tracking_fixture.h"

namespace {

constexpr std::uint32_t kSeed = 20240611;
constexpr int kGestures = 4000;

class GroupRandomGestureTest : public TrackingTest {
protected:
    void SetUp() override {
        TrackingTest::SetUp();
        // Six controls that overlap one another in several ways, one of them tiny.
        for (const CRect& rect :
             {CRect(20, 20, 120, 90), CRect(60, 50, 200, 140), CRect(150, 30, 260, 70),
              CRect(40, 120, 100, 200), CRect(90, 60, 110, 80), CRect(230, 100, 234, 103)}) {
            Register(rect);
        }
        registry = group.m_controls;
    }

    // A point near a random control (mostly) or anywhere in the client area, so that most
    // presses land on a control, its handles or just beside them.
    POINT RandomPoint() {
        if (Chance(4)) return POINT{Uniform(-20, 320), Uniform(-20, 260)};
        const CRect rect = registry[Index(registry.size())]->m_rect;
        return POINT{Uniform(rect.left - 8, rect.right + 8),
                     Uniform(rect.top - 8, rect.bottom + 8)};
    }

    UINT RandomFlags() {
        const UINT choices[] = {0, 0, 0, MK_CONTROL, MK_SHIFT, MK_CONTROL | MK_SHIFT};
        return choices[Index(std::size(choices))] | (Chance(2) ? MK_LBUTTON : 0);
    }

    // A drag of up to three moves, ended by a release, Escape, the right button or a lost
    // capture. Whatever a gesture leaves unread (it tracked nothing) is thrown away after it.
    void ScriptRandomTrack(POINT press) {
        const int moves = Uniform(0, 3);
        POINT last = press;
        for (int i = 0; i < moves; ++i) {
            last = POINT{press.x + Uniform(-40, 40), press.y + Uniform(-40, 40)};
            backend.ScriptMove(frame.m_hWnd, last);
        }
        // Half of the tracks are released, the other half abandoned in each way alike.
        const int draw = Uniform(0, 5);
        const TrackEnd end = draw < 3 ? kEveryAbandon[draw] : TrackEnd::Release;
        ScriptTrackEnd(backend, end, frame.m_hWnd, last);
    }

    void DiscardUnreadInput() {
        while (!backend.ScriptDone())
            backend.WaitForMessages();
        MSG msg{};
        while (PeekPostedMessage(&msg)) {
        }
    }

    void CheckInvariants(const std::vector<CRect>& before, BOOL result, UINT flags) {
        ExpectSelectionInStep(group, registry);
        ExpectFlagsMatchSelection();
        CheckPlacement(before);
        // One repaint per gesture, except after a modifier press on empty space.
        const std::size_t repaints = FrameInvalidations();
        const bool quietMiss = !result && (flags & (MK_CONTROL | MK_SHIFT)) != 0;
        EXPECT_EQ(repaints, quietMiss ? 0u : 1u);
        EXPECT_FALSE(backend.HasCapture());
    }

    // Every window sits exactly at its tracker rectangle, and the rectangles changed as one
    // gesture changes them.
    void CheckPlacement(const std::vector<CRect>& before) {
        for (std::size_t i = 0; i < registry.size(); ++i)
            EXPECT_EQ(WindowRectOf(registry[i]), registry[i]->m_rect) << "control " << i;
        ExpectOneGesturesChange(registry, before);
    }

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
    std::size_t Index(std::size_t size) {
        return static_cast<std::size_t>(Uniform(0, static_cast<int>(size) - 1));
    }
    bool Chance(int oneIn) { return Uniform(1, oneIn) == 1; }

    std::mt19937 rng{kSeed};
    Controls registry;
};

TEST_F(GroupRandomGestureTest, EveryGestureKeepsTheGroupConsistent) {
    for (int gesture = 0; gesture < kGestures; ++gesture) {
        SCOPED_TRACE(testing::Message() << "seed " << kSeed << ", gesture " << gesture);
        const POINT press = RandomPoint();
        const UINT flags = RandomFlags();
        const BOOL allowRubberBand = Chance(8) ? FALSE : TRUE;
        std::vector<CRect> before;
        for (const CTrackedControl* control : registry)
            before.push_back(control->m_rect);
        ScriptRandomTrack(press);
        backend.ClearRequests();

        const BOOL result = group.OnLButtonDown(CPoint(press), flags, allowRubberBand);

        const bool tracked = backend.CountOf(RequestKind::SetCapture) > 0;
        EXPECT_EQ(tracked, backend.ScriptDone());
        DiscardUnreadInput();
        CheckInvariants(before, result, flags);
        if (HasFailure()) break; // one broken gesture is enough to report
    }
    EXPECT_EQ(backend.unscriptedWaits, 0);
}

} // namespace
