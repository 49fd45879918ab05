// The tracker group's registry and selection on the recording backend: restacking on each
// registration, the selection operations and their order, the selection's bounds, drawing
// the selected trackers and the cursor walk.
#include <algorithm>
#include <string>

#include "tests/unit/tracking/tracking_fixture.h"

namespace {

using TrackerGroupTest = TrackingTest;

TEST_F(TrackerGroupTest, EachRegistrationRestacksEveryRegisteredWindowBehindTheNewOne) {
    std::vector<CTrackedControl*> made;
    for (int i = 0; i < 5; ++i)
        made.push_back(MakeControl(CRect(10 * i, 0, 10 * i + 30, 30)));
    backend.ClearRequests();

    for (std::size_t n = 0; n < made.size(); ++n) {
        SCOPED_TRACE(testing::Message() << "registration " << n);
        backend.ClearRequests();
        group.AddControl(made[n]);

        const auto calls = backend.RequestsOf(RequestKind::SetWindowPos);
        ASSERT_EQ(calls.size(), n + 1);
        for (std::size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].window, made[i]->m_hWnd); // from the first registered on
            EXPECT_EQ(calls[i].other, made[n]->m_hWnd);
            EXPECT_EQ(calls[i].x, 0);
            EXPECT_EQ(calls[i].y, 0);
            EXPECT_EQ(calls[i].cx, 0);
            EXPECT_EQ(calls[i].cy, 0);
            EXPECT_EQ(calls[i].flags, 0x43u);
        }
        EXPECT_TRUE(backend.RequestsOf(RequestKind::Move).empty());
    }
    EXPECT_EQ(group.m_controls, made);
}

// However the windows were stacked before, the registered ones end as one unbroken run:
// newest on top, then the rest in reverse registration order. The newest keeps its place
// among a sibling that is not registered.
TEST_F(TrackerGroupTest, RegisteredWindowsStackNewestFirstThenInReverseRegistrationOrder) {
    CTrackedControl* c[5];
    const int creationOrder[] = {3, 1, -1, 4, 0, 2}; // -1: a sibling that is never registered
    CTrackedControl* other = nullptr;
    for (int index : creationOrder) {
        CTrackedControl* made = MakeControl(CRect(0, 0, 20, 20));
        (index < 0 ? other : c[index]) = made;
    }
    const auto place = [&](const CTrackedControl* control) {
        const auto stacking = backend.StackingOf(frame.m_hWnd);
        return std::find(stacking.begin(), stacking.end(), control->m_hWnd) - stacking.begin();
    };

    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(testing::Message() << "after registering control " << n);
        const bool newestWasAboveOther = place(c[n]) < place(other);
        group.AddControl(c[n]);

        std::vector<HWND> expected;
        for (int i = n; i >= 0; --i)
            expected.push_back(c[i]->m_hWnd);
        const auto stacking = backend.StackingOf(frame.m_hWnd);
        const auto run = std::find(stacking.begin(), stacking.end(), expected.front());
        ASSERT_GE(stacking.end() - run, static_cast<long>(expected.size()));
        EXPECT_EQ(std::vector<HWND>(run, run + static_cast<long>(expected.size())), expected);
        EXPECT_EQ(place(c[n]) < place(other), newestWasAboveOther);
        for (int i = 0; i <= n; ++i)
            EXPECT_TRUE(backend.IsVisible(c[i]->m_hWnd));
    }
}

TEST_F(TrackerGroupTest, RegisteringAControlTwiceListsItTwice) {
    CTrackedControl* a = Register(CRect(10, 10, 60, 60));
    CTrackedControl* b = Register(CRect(100, 10, 160, 60));
    backend.ClearRequests();
    group.AddControl(a);

    EXPECT_EQ(group.m_controls, (Controls{a, b, a}));
    std::vector<HWND> walked;
    for (const BackendRequest& call : backend.RequestsOf(RequestKind::SetWindowPos)) {
        walked.push_back(call.window);
        EXPECT_EQ(call.other, a->m_hWnd);
    }
    EXPECT_EQ(walked, (std::vector<HWND>{a->m_hWnd, b->m_hWnd, a->m_hWnd}));
    EXPECT_EQ(backend.StackingOf(frame.m_hWnd), (std::vector<HWND>{a->m_hWnd, b->m_hWnd}));

    // Drawing visits it twice as well.
    EXPECT_TRUE(group.Select(a));
    CDC dc;
    dc.m_hDC = reinterpret_cast<HDC>(0x5150);
    backend.ClearRequests();
    a->CRectTracker::Draw(&dc);
    const std::size_t once = backend.CountOf(RequestKind::FillRect);
    ASSERT_GT(once, 0u);
    backend.ClearRequests();
    group.DrawSelection(&dc);
    EXPECT_EQ(backend.CountOf(RequestKind::FillRect), 2 * once);
}

TEST_F(TrackerGroupTest, ANewGroupHasNothingSelected) {
    CTrackedControl* a = Register(CRect(10, 10, 60, 60));
    EXPECT_EQ(group.m_pOwner, &frame);
    EXPECT_FALSE(group.IsSelected(a));
    EXPECT_TRUE(group.m_selection.empty());
    EXPECT_EQ(group.DeselectAll(), 0);
    CDC dc;
    dc.m_hDC = reinterpret_cast<HDC>(0x5150);
    backend.ClearRequests();
    group.DrawSelection(&dc);
    EXPECT_TRUE(backend.requests.empty());
}

enum class Op { Select, Toggle, Deselect, DeselectAll };

int Apply(CTrackerGroup& group, Op op, CTrackedControl* control) {
    switch (op) {
    case Op::Select: return group.Select(control);
    case Op::Toggle: return group.ToggleSelect(control);
    case Op::Deselect: return group.Deselect(control);
    case Op::DeselectAll: return group.DeselectAll();
    }
    return -1;
}

enum { A, B, C, D };

struct SelectionStep {
    Op op;
    int control; // A, B, C or D; unused by DeselectAll
    int result;
    std::vector<int> selection;
};

// One run through every transition. A control toggled off and on again goes to the end; a
// deselect keeps the others in order; nothing changes where the result says so.
// clang-format off
const SelectionStep kSelectionSteps[] = {
    {Op::Select, A, TRUE, {A}},
    {Op::Select, B, TRUE, {A, B}},
    {Op::Select, C, TRUE, {A, B, C}},
    {Op::Select, A, FALSE, {A, B, C}},
    {Op::Toggle, A, TRUE, {B, C}},
    {Op::Toggle, A, FALSE, {B, C, A}},
    {Op::Deselect, C, TRUE, {B, A}},
    {Op::Deselect, C, FALSE, {B, A}},
    {Op::Deselect, D, FALSE, {B, A}},
    {Op::Toggle, D, FALSE, {B, A, D}},
    {Op::Select, C, TRUE, {B, A, D, C}},
    {Op::Deselect, B, TRUE, {A, D, C}},
    {Op::DeselectAll, A, 3, {}},
    {Op::DeselectAll, A, 0, {}},
    {Op::Toggle, B, FALSE, {B}},
};
// clang-format on

TEST_F(TrackerGroupTest, SelectionOperationsKeepOrderFlagsAndResults) {
    CTrackedControl* all[] = {Register(CRect(0, 0, 10, 10)), Register(CRect(20, 0, 30, 10)),
                              Register(CRect(40, 0, 50, 10)), Register(CRect(60, 0, 70, 10))};
    for (std::size_t i = 0; i < std::size(kSelectionSteps); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i);
        const SelectionStep& step = kSelectionSteps[i];
        EXPECT_EQ(Apply(group, step.op, all[step.control]), step.result);
        Controls expected;
        for (int index : step.selection)
            expected.push_back(all[index]);
        EXPECT_EQ(group.m_selection, expected);
        for (CTrackedControl* each : all) {
            const bool listed = std::count(expected.begin(), expected.end(), each) == 1;
            EXPECT_EQ(each->m_bSelected != FALSE, listed);
            EXPECT_EQ(group.IsSelected(each) != FALSE, listed);
        }
    }
}

struct BoundsCase {
    std::string name;
    std::vector<CRect> rects;
    CRect bounds;
    friend void PrintTo(const BoundsCase& c, std::ostream* out) { *out << c.name; }
};

// The rectangles count as stored: an empty one widens the bounds like any other, and nothing
// is normalised.
const BoundsCase kBoundsCases[] = {
    {"Overlapping", {{10, 10, 60, 40}, {50, 5, 100, 30}}, {10, 5, 100, 40}},
    {"WithAnEmptyOne", {{10, 10, 60, 40}, {200, 200, 200, 200}}, {10, 10, 200, 200}},
    {"Negative", {{-20, -5, 10, 10}, {0, 0, 30, 30}}, {-20, -5, 30, 30}},
    {"OneEmpty", {{200, 200, 200, 200}}, {200, 200, 200, 200}},
    {"OneReversed", {{50, 60, 40, 100}}, {50, 60, 40, 100}},
    {"ThreeApart", {{0, 50, 10, 60}, {40, 0, 45, 5}, {90, 30, 100, 200}}, {0, 0, 100, 200}},
};

class GroupSelectionBoundsTest : public TrackingTest,
                                 public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(GroupSelectionBoundsTest, SpansTheSelectedRectanglesInAnyOrder) {
    Controls made;
    for (const CRect& rect : GetParam().rects)
        made.push_back(Register(rect));
    Register(CRect(-500, -500, 900, 900)); // registered, never selected: must not count

    for (CTrackedControl* control : made)
        group.Select(control);
    EXPECT_EQ(group.GetSelectionBounds(), GetParam().bounds);

    group.DeselectAll();
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        group.Select(*it);
    EXPECT_EQ(group.GetSelectionBounds(), GetParam().bounds);
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupSelectionBoundsTest, ::testing::ValuesIn(kBoundsCases),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

std::vector<CRect> FillRects(const RecordingHarness& backend) {
    std::vector<CRect> rects;
    for (const BackendRequest& request : backend.RequestsOf(RequestKind::FillRect))
        rects.push_back(request.rect);
    return rects;
}

// Drawing follows registration order, not selection order, and skips unselected controls.
TEST_F(TrackerGroupTest, DrawSelectionDrawsTheSelectedTrackersInRegistrationOrder) {
    CTrackedControl* picture = Register(CRect(10, 10, 70, 70));
    Register(CRect(80, 10, 120, 40)); // never selected, so never drawn
    CTrackedControl* button = Register(CRect(150, 100, 250, 130));
    group.Select(button);
    group.Select(picture);
    CDC dc;
    dc.m_hDC = reinterpret_cast<HDC>(0x5150);

    backend.ClearRequests();
    picture->CRectTracker::Draw(&dc);
    button->CRectTracker::Draw(&dc);
    const std::vector<CRect> expected = FillRects(backend);
    ASSERT_FALSE(expected.empty());

    backend.ClearRequests();
    group.DrawSelection(&dc);
    EXPECT_EQ(FillRects(backend), expected);
    for (const BackendRequest& request : backend.RequestsOf(RequestKind::FillRect))
        EXPECT_EQ(request.dc, dc.m_hDC);
    // The first thing drawn lies at the picture, the last at the button.
    const CRect first = FillRects(backend).front();
    EXPECT_LE(first.right, 80);
    EXPECT_GE(FillRects(backend).back().left, 140);
}

// A's right handle lies over the middle of B, which is registered later and stacked above it.
class GroupCursorTest : public TrackingTest {
protected:
    void SetUp() override {
        TrackingTest::SetUp();
        a = MakeControl(CRect(10, 10, 70, 70));
        b = MakeControl(CRect(10, 10, 100, 100));
        backend.SetCursorClientPos(frame.m_hWnd, kOverlap);
    }

    static constexpr POINT kOverlap{72, 40};
    CTrackedControl* a = nullptr;
    CTrackedControl* b = nullptr;
};

TEST_F(GroupCursorTest, TheFirstRegisteredTrackerThatSetsTheCursorEndsTheWalk) {
    group.AddControl(a);
    group.AddControl(b);
    backend.ClearRequests();
    EXPECT_TRUE(group.SetCursor(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(backend.CountOf(RequestKind::SetCursor), 1u);
    EXPECT_EQ(backend.cursor, CursorShape::SizeWE); // A's right handle, though A is unselected

    CTrackerGroup reversed;
    reversed.SetOwner(&frame);
    reversed.AddControl(b);
    reversed.AddControl(a);
    backend.ClearRequests();
    EXPECT_TRUE(reversed.SetCursor(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(backend.CountOf(RequestKind::SetCursor), 1u);
    EXPECT_EQ(backend.cursor, CursorShape::SizeAll); // B's middle
}

TEST_F(GroupCursorTest, DeclinesWhenNoTrackerSetsTheCursor) {
    group.AddControl(a);
    group.AddControl(b);
    backend.ClearRequests();
    EXPECT_FALSE(group.SetCursor(HTCAPTION, WM_MOUSEMOVE));
    backend.SetCursorClientPos(frame.m_hWnd, {300, 300});
    EXPECT_FALSE(group.SetCursor(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(backend.CountOf(RequestKind::SetCursor), 0u);
}

// Without registrations the owner is never needed, so even a group without one answers.
TEST_F(GroupCursorTest, AnEmptyGroupDeclinesWithoutTouchingTheOwner) {
    CTrackerGroup empty;
    EXPECT_EQ(empty.m_pOwner, nullptr);
    backend.ClearRequests();
    EXPECT_FALSE(empty.SetCursor(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_TRUE(backend.requests.empty());
}

} // namespace
