// Windows on both sides of the seam: class names, parents, the default client area, geometry
// with negative extents, stacking and visibility answer the same.
#include <cstdint>
#include <functional>

#include "resources/resource.h"
#include "tests/contract/contract_seams.h"

namespace {

template <typename Seam> using WindowContract = SeamTest<Seam>;
TYPED_TEST_SUITE(WindowContract, ContractSeams, SeamNames);

// Where the window's client area lies on the screen: the screen's origin in client
// coordinates, turned around.
POINT ClientOriginOf(HWND window) {
    POINT screen{0, 0};
    ScreenToClient(window, &screen);
    return POINT{-screen.x, -screen.y};
}

// The program lays its controls out from the client size before it shows the window.
TYPED_TEST(WindowContract, ATopLevelWindowAtTheDefaultPlaceGetsTheDefaultClientArea) {
    const HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(menu, nullptr);
    for (HMENU withMenu : {HMENU{nullptr}, menu}) {
        SCOPED_TRACE(withMenu ? "with the program's menu" : "without a menu");
        const HWND shown =
            ProbeWindows::MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, withMenu);
        // The hidden twin differs from the first window only in lacking WS_VISIBLE, so its size
        // can be read both before and after it is shown.
        const HWND hidden = ProbeWindows::MakeTopLevel(WS_OVERLAPPEDWINDOW, nullptr, withMenu);
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(hidden, nullptr);
        EXPECT_TRUE(SameRect(ClientRectOf(hidden), RECT{0, 0, 480, 400})) << "before it is shown";
        this->seam.Settle();
        // The menu must not shrink this area: at the default place both passes expect 480 by 400,
        // whereas a frame with a given rectangle loses the menu's height.
        EXPECT_TRUE(SameRect(ClientRectOf(shown), RECT{0, 0, 480, 400}));
        ShowWindow(hidden, SW_SHOWNORMAL);
        this->seam.Settle();
        EXPECT_TRUE(SameRect(ClientRectOf(hidden), RECT{0, 0, 480, 400})) << "once shown";
        DestroyWindow(shown);
        DestroyWindow(hidden);
    }
}

TYPED_TEST(WindowContract, ATopLevelWindowPlacedByTheProgramHasTheClientSizeItAskedFor) {
    const RECT rect{40, 30, 340, 230};
    const HWND top = ProbeWindows::MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, &rect);
    ASSERT_NE(top, nullptr);
    this->seam.Settle();
    // 340 - 40 gives the width of 300 and 230 - 30 the height of 200. There is no menu here to
    // take a part of it.
    EXPECT_TRUE(SameRect(ClientRectOf(top), RECT{0, 0, 300, 200}));
}

struct ClassCase {
    LPCSTR name;
    const char* control; // the standard control it makes
};

// The left column varies the case of the letters; the right one is the capitals that ControlClass
// answers with, whatever spelling made the window.
const ClassCase kClasses[] = {
    {"BUTTON", "BUTTON"}, {"Button", "BUTTON"},     {"button", "BUTTON"},
    {"eDiT", "EDIT"},     {"ListBox", "LISTBOX"},   {"scrollbar", "SCROLLBAR"},
    {"Static", "STATIC"}, {"COMBOBOX", "COMBOBOX"}, {"ComboBox", "COMBOBOX"},
};

TYPED_TEST(WindowContract, ClassNamesMatchInAnyCase) {
    const HWND top = ProbeWindows::MakeTopLevel();
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(c.name);
        const HWND child = ProbeWindows::MakeChild(top, c.name, RECT{10, 10, 60, 40});
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(this->seam.ControlClass(child), c.control);
        EXPECT_TRUE(this->seam.IsShown(child));
    }
    // The program's own class too: the window gets its procedure, and WM_CREATE through it.
    const HWND own = ProbeWindows::MakeChild(top, "contractprobe", RECT{0, 0, 20, 20});
    ASSERT_NE(own, nullptr);
    // A window of the program's own class is no standard control, so the seam has no name for it.
    EXPECT_EQ(this->seam.ControlClass(own), "");
    // Must stop the test when nothing was received, since front() on an empty vector is undefined.
    ASSERT_FALSE(ProbeWindows::State(own).received.empty());
    EXPECT_EQ(ProbeWindows::State(own).received.front().message, WM_CREATE);
}

TYPED_TEST(WindowContract, AStandardControlWithoutAParentOrAnUnknownClassMakesNoWindow) {
    const HWND top = ProbeWindows::MakeTopLevel();
    this->seam.Settle();
    // Counted after settling, so that whatever the window system makes while it shows the
    // top-level window is already in the baseline.
    const std::size_t held = this->seam.HeldObjects();
    for (LPCSTR name : {"BUTTON", "Static", "listbox"}) {
        SCOPED_TRACE(name);
        // The style has no WS_CHILD and the parent is null, so a known class name alone must not
        // be enough to get a window.
        EXPECT_EQ(CreateWindowExA(0, name, "", WS_VISIBLE, 0, 0, 50, 20, nullptr, nullptr, nullptr,
                                  nullptr),
                  nullptr);
    }
    // Here the parent is valid, which leaves the class name as the reason for the refusal.
    for (LPCSTR name : {"NoSuchClass", "NOSUCHCLASS", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ProbeWindows::MakeChild(top, name, RECT{0, 0, 10, 10}), nullptr);
    }
    EXPECT_EQ(this->seam.HeldObjects(), held) << "a refused window leaves nothing behind";
}

// One change to a fresh child and the geometry expected after it. The client rectangle starts at
// (0, 0), so its right and bottom are the width and height; the position shows in the offset
// alone.
struct GeometryCase {
    const char* name;
    std::function<void(HWND)> change; // applied to a child made at (10, 20), 30 by 40
    RECT client;
    POINT offset; // of the client area from the parent's
};

// Where a flag tells SetWindowPos to ignore a pair of arguments, the row passes values that would
// show if they were used. SetWindowPosSizeOnly passes (99, 99) with SWP_NOMOVE: the child stays at
// (10, 20) and becomes 50 by 60.
const GeometryCase kGeometry[] = {
    {"AsMade", [](HWND) {}, {0, 0, 30, 40}, {10, 20}},
    {"Moved", [](HWND w) { MoveWindow(w, 50, 60, 70, 80, TRUE); }, {0, 0, 70, 80}, {50, 60}},
    {"NegativeWidth",
     [](HWND w) { MoveWindow(w, 15, 25, -30, 40, TRUE); },
     {0, 0, 0, 40},
     {15, 25}},
    {"NegativeHeight",
     [](HWND w) { MoveWindow(w, 15, 25, 30, -40, FALSE); },
     {0, 0, 30, 0},
     {15, 25}},
    {"SetWindowPosBoth",
     [](HWND w) { SetWindowPos(w, nullptr, 5, 6, 7, 8, SWP_NOZORDER); },
     {0, 0, 7, 8},
     {5, 6}},
    {"SetWindowPosSizeOnly",
     [](HWND w) { SetWindowPos(w, nullptr, 99, 99, 50, 60, SWP_NOZORDER | SWP_NOMOVE); },
     {0, 0, 50, 60},
     {10, 20}},
    {"SetWindowPosMoveOnly",
     [](HWND w) { SetWindowPos(w, nullptr, 1, 2, 99, 99, SWP_NOZORDER | SWP_NOSIZE); },
     {0, 0, 30, 40},
     {1, 2}},
    {"MoveOnlyKeepsANegativeWidthEmpty",
     [](HWND w) {
         // The first call leaves the child empty in width but 40 high. The second one moves it
         // with SWP_NOSIZE, so its zero extents must not flatten the height, nor may the width
         // come back as 30.
         MoveWindow(w, 10, 20, -30, 40, TRUE);
         SetWindowPos(w, nullptr, 3, 4, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
     },
     {0, 0, 0, 40},
     {3, 4}},
    {"NeitherMovesNorSizes",
     [](HWND w) { SetWindowPos(w, nullptr, 99, 99, 99, 99, SWP_NOMOVE | SWP_NOSIZE); },
     {0, 0, 30, 40},
     {10, 20}},
};

TYPED_TEST(WindowContract, GeometryKeepsPositionsAndShowsANegativeExtentAsEmpty) {
    const HWND top = ProbeWindows::MakeTopLevel();
    // Where the top-level window lands on the screen is not part of the contract, so its origin is
    // subtracted from the child's. It is read once and holds for the loop while the window stays
    // in place.
    const POINT parent = ClientOriginOf(top);
    for (const GeometryCase& c : kGeometry) {
        SCOPED_TRACE(c.name);
        // The corners (10, 20) and (40, 60) make the 30 by 40 child that the table starts from.
        const HWND child = ProbeWindows::MakeChild(top, "EDIT", RECT{10, 20, 40, 60});
        c.change(child);
        this->seam.Settle();
        EXPECT_TRUE(SameRect(ClientRectOf(child), c.client));
        const POINT origin = ClientOriginOf(child);
        EXPECT_EQ(origin.x - parent.x, c.offset.x);
        EXPECT_EQ(origin.y - parent.y, c.offset.y);
        // Each case begins with a new child, so no row depends on the geometry an earlier one
        // left.
        DestroyWindow(child);
    }
}

// Children a, b, c made in that order: c lies on top. Index 3 is a window of another parent,
// -1 is null (on top).
struct StackCase {
    const char* name;
    int window;
    int insertAfter;
    UINT flags;
    std::vector<int> topFirst;
};

// Every row starts from {2, 1, 0}. Putting 0 behind 2 lifts it over 1 and gives {2, 0, 1}; putting
// 2 behind 1 lowers it by one place and gives {1, 2, 0}. The rows named as no change must end as
// they began.
const StackCase kStacking[] = {
    {"NewestOnTop", 0, 0, SWP_NOZORDER, {2, 1, 0}},
    {"BehindASibling", 0, 2, 0, {2, 0, 1}},
    {"BehindTheOneBelow", 2, 1, 0, {1, 2, 0}},
    {"OnTop", 0, -1, 0, {0, 2, 1}},
    {"BehindItselfIsNoChange", 1, 1, 0, {2, 1, 0}},
    {"BehindAWindowOfAnotherParentIsNoChange", 2, 3, 0, {2, 1, 0}},
    {"NoZOrderIsNoChange", 0, 2, SWP_NOZORDER, {2, 1, 0}},
};

// Three buttons in one top-level window, the newest on top, and one in another.
struct Siblings {
    HWND top = nullptr;
    HWND other = nullptr;
    std::vector<HWND> children;
    HWND stranger = nullptr;
};

// The position in children is the index the stacking table uses. The order of creation matters,
// because it alone sets the starting order {2, 1, 0}.
Siblings MakeSiblings() {
    Siblings windows;
    windows.top = ProbeWindows::MakeTopLevel();
    windows.other = ProbeWindows::MakeTopLevel();
    for (int i = 0; i < 3; ++i)
        windows.children.push_back(
            ProbeWindows::MakeChild(windows.top, "BUTTON", RECT{i, i, 40, 40}));
    windows.stranger = ProbeWindows::MakeChild(windows.other, "BUTTON", RECT{0, 0, 10, 10});
    return windows;
}

TYPED_TEST(WindowContract, RestackingPutsAWindowDirectlyBehindASiblingOnly) {
    for (const StackCase& c : kStacking) {
        SCOPED_TRACE(c.name);
        // Restacking changes the order, so each case gets its own set of windows and destroys both
        // top-level ones at the end.
        const Siblings windows = MakeSiblings();
        const HWND top = windows.top;
        const HWND other = windows.other;
        const std::vector<HWND>& children = windows.children;
        const HWND stranger = windows.stranger;
        // Null is the same value as HWND_TOP, which asks for the top of the stacking. Any index
        // other than a negative one or 3 goes straight into children and so has to be 0, 1 or 2.
        const HWND insertAfter = c.insertAfter < 0 ? nullptr
                                 : c.insertAfter == 3
                                     ? stranger
                                     : children[static_cast<std::size_t>(c.insertAfter)];
        // The zeros are ignored because of the two fixed flags; the row's own flags decide whether
        // the stacking is touched.
        SetWindowPos(children[static_cast<std::size_t>(c.window)], insertAfter, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | c.flags);
        std::vector<HWND> expected;
        for (int index : c.topFirst)
            expected.push_back(children[static_cast<std::size_t>(index)]);
        EXPECT_EQ(this->seam.Stacking(top, children), expected);
        DestroyWindow(top);
        DestroyWindow(other);
    }
}

// The track's feedback is drawn above every child, also one made or restacked after it.
// The window layer asks only for siblings; a backend asked for another parent's window, or
// the window itself, still leaves the stacking as it was.
TYPED_TEST(WindowContract, TheBackendRestacksBehindASiblingOnly) {
    const Siblings windows = MakeSiblings();
    const HWND top = windows.top;
    const std::vector<HWND>& children = windows.children;
    const HWND stranger = windows.stranger;
    const std::vector<HWND> asMade{children[2], children[1], children[0]};
    // Calling through the base class reaches StackBehind directly, without SetWindowPos in
    // between. Converting the Qt backend to its base needs its full definition, hence the include
    // of qt_backend.h.
    WindowBackend& backend = this->seam.Backend();

    // The two requests that must change nothing come first, so both can be compared with the order
    // the windows were made in.
    backend.StackBehind(children[0], stranger);
    EXPECT_EQ(this->seam.Stacking(top, children), asMade) << "behind another parent's window";
    backend.StackBehind(children[0], children[0]);
    EXPECT_EQ(this->seam.Stacking(top, children), asMade) << "behind itself";
    // From {2, 1, 0}, child 0 moves to directly behind 2 and so passes 1.
    backend.StackBehind(children[0], children[2]);
    EXPECT_EQ(this->seam.Stacking(top, children),
              (std::vector<HWND>{children[2], children[0], children[1]}))
        << "behind a sibling";
}

TYPED_TEST(WindowContract, TheTracksFeedbackStaysAboveEveryChild) {
    const HWND top = ProbeWindows::MakeTopLevel();
    const HWND a = ProbeWindows::MakeChild(top, "BUTTON", RECT{0, 0, 40, 40});
    const HWND b = ProbeWindows::MakeChild(top, "EDIT", RECT{10, 10, 50, 50});
    EXPECT_FALSE(this->seam.FeedbackOnTop(top)) << "no track has run";
    // This rectangle overlaps all three children, the one made later included.
    const RECT feedback{5, 5, 45, 45};
    DrawTrackFeedback(top, &feedback);
    EXPECT_TRUE(this->seam.FeedbackOnTop(top));

    const HWND c = ProbeWindows::MakeChild(top, "STATIC", RECT{20, 20, 60, 60});
    // The answer follows the window system's order, not that of the list passed in: c is newest
    // and comes first.
    EXPECT_EQ(this->seam.Stacking(top, {a, b, c}), (std::vector<HWND>{c, b, a}));
    EXPECT_TRUE(this->seam.FeedbackOnTop(top)) << "a new child goes on top, under the feedback";
    // Without SWP_NOZORDER the null handle means the top, so a rises from the bottom: {c, b, a}
    // becomes {a, c, b}.
    SetWindowPos(a, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(this->seam.Stacking(top, {a, b, c}), (std::vector<HWND>{a, c, b}));
    EXPECT_TRUE(this->seam.FeedbackOnTop(top)) << "a child put on top";
    // Putting a behind b takes it from the top back to the bottom, which restores {c, b, a}.
    SetWindowPos(a, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(this->seam.Stacking(top, {a, b, c}), (std::vector<HWND>{c, b, a}));
    EXPECT_TRUE(this->seam.FeedbackOnTop(top)) << "a child put behind another";

    EraseTrackFeedback(top);
    EXPECT_FALSE(this->seam.FeedbackOnTop(top));
}

// One child through a sequence of changes, each on what the one before left; what ShowWindow
// answers (whether the window was shown) stays in step with what the window system shows.
struct ShowStep {
    const char* name;
    std::function<void(HWND)> change;
    bool shown;
};

// With these flags the position, size and sibling arguments are all ignored, so a call can change
// nothing but the visibility.
constexpr UINT kKeepPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;

// The order of the rows matters. ShowWindow returns whether the window was visible before, so the
// HideWindow row expects TRUE only because the row above it showed the child.
const ShowStep kShowSteps[] = {
    {"MadeWithoutWsVisible", [](HWND) {}, false},
    {"ShowWindow", [](HWND w) { EXPECT_EQ(ShowWindow(w, SW_SHOW), FALSE) << "was hidden"; }, true},
    {"HideWindow", [](HWND w) { EXPECT_EQ(ShowWindow(w, SW_HIDE), TRUE) << "was shown"; }, false},
    {"ShowFlag", [](HWND w) { SetWindowPos(w, nullptr, 0, 0, 0, 0, kKeepPlace | SWP_SHOWWINDOW); },
     true},
    {"MovingKeepsItShown", [](HWND w) { SetWindowPos(w, nullptr, 5, 6, 70, 80, SWP_NOZORDER); },
     true},
    {"HideFlag", [](HWND w) { SetWindowPos(w, nullptr, 0, 0, 0, 0, kKeepPlace | SWP_HIDEWINDOW); },
     false},
    {"MovingKeepsItHidden", [](HWND w) { MoveWindow(w, 1, 2, 30, 40, TRUE); }, false},
    {"ShowFlagAgain",
     [](HWND w) { SetWindowPos(w, nullptr, 0, 0, 0, 0, kKeepPlace | SWP_SHOWWINDOW); }, true},
    {"BothFlagsHidingWins",
     [](HWND w) {
         // The row before left the child shown, so ending up hidden proves that the hide flag took
         // effect and was not merely skipped.
         SetWindowPos(w, nullptr, 0, 0, 0, 0, kKeepPlace | SWP_SHOWWINDOW | SWP_HIDEWINDOW);
     },
     false},
};

TYPED_TEST(WindowContract, VisibilityFollowsShowWindowAndTheShowAndHideFlags) {
    const HWND top = ProbeWindows::MakeTopLevel();
    const HWND child =
        CreateWindowExA(0, "BUTTON", "", WS_CHILD, 0, 0, 20, 20, top, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    for (const ShowStep& step : kShowSteps) {
        SCOPED_TRACE(step.name);
        step.change(child);
        EXPECT_EQ(this->seam.IsShown(child), step.shown);
    }
    EXPECT_EQ(ShowWindow(child, SW_SHOW), FALSE) << "the last step hid it";

    EXPECT_TRUE(this->seam.IsShown(top));
    EXPECT_EQ(ShowWindow(top, SW_HIDE), TRUE) << "was shown";
    EXPECT_FALSE(this->seam.IsShown(top));
    EXPECT_EQ(ShowWindow(top, SW_HIDE), FALSE) << "was hidden";
}

// What the seam calls shown is the window's own state: a child shown in a hidden frame is.
TYPED_TEST(WindowContract, AWindowIsShownByItsOwnStateWhateverItsParentsIs) {
    const HWND top = ProbeWindows::MakeTopLevel(WS_OVERLAPPEDWINDOW);
    const HWND child = ProbeWindows::MakeChild(top, "BUTTON", RECT{0, 0, 20, 20});
    ASSERT_NE(child, nullptr);
    this->seam.Settle();
    EXPECT_FALSE(this->seam.IsShown(top));
    EXPECT_TRUE(this->seam.IsShown(child));
    ShowWindow(top, SW_SHOW);
    ShowWindow(child, SW_HIDE);
    this->seam.Settle();
    EXPECT_TRUE(this->seam.IsShown(top));
    EXPECT_FALSE(this->seam.IsShown(child));
}

// A destroyed window leaves its siblings' stacking.
TYPED_TEST(WindowContract, ADestroyedChildLeavesTheStacking) {
    const Siblings windows = MakeSiblings();
    const std::vector<HWND>& children = windows.children;
    ASSERT_TRUE(DestroyWindow(children[1]));
    EXPECT_EQ(this->seam.Stacking(windows.top, children),
              (std::vector<HWND>{children[2], children[0]}));
}

// Top-level windows are stacked by whoever manages the screen: the window layer never asks,
// and a backend asked all the same changes nothing.
TYPED_TEST(WindowContract, TheBackendLeavesTheStackingOfTopLevelWindowsAlone) {
    const HWND first = ProbeWindows::MakeTopLevel();
    const HWND second = ProbeWindows::MakeTopLevel();
    this->seam.Settle();
    const std::vector<HWND> tops{first, second};
    const std::vector<HWND> before = this->seam.Stacking(nullptr, tops);
    this->seam.Backend().StackBehind(second, first);
    this->seam.Backend().StackBehind(first, nullptr);
    EXPECT_EQ(this->seam.Stacking(nullptr, tops), before);
}

// A menu without items shows no bar: the placed frame's client area keeps all of it.
TYPED_TEST(WindowContract, AMenuWithoutItemsTakesNothingFromAPlacedFrame) {
    const RECT rect{40, 30, 340, 230};
    const HWND top = ProbeWindows::MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, &rect);
    ASSERT_NE(top, nullptr);
    this->seam.Backend().SetFrameMenu(top, MenuTemplate{});
    this->seam.Settle();
    EXPECT_TRUE(SameRect(ClientRectOf(top), RECT{0, 0, 300, 200}));
}

// A frame placed by the program has its client area where it was placed on the screen: at
// its rectangle's corner, or below and right of it by what of the frame lies above and left.
TYPED_TEST(WindowContract, APlacedFramesClientAreaLiesWhereItWasPlacedOnTheScreen) {
    const RECT rect{160, 120, 460, 320};
    const HWND top = ProbeWindows::MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, &rect);
    ASSERT_NE(top, nullptr);
    this->seam.Settle();
    const POINT origin = ClientOriginOf(top);
    EXPECT_GE(origin.x, rect.left);
    EXPECT_GE(origin.y, rect.top);
    EXPECT_LT(origin.x, rect.left + 40) << "a frame's edge is narrow";
    EXPECT_LT(origin.y, rect.top + 80) << "a caption and a menu bar are a few lines high";
}

// A handle the backend never made, or one it removed, is asked for nothing by the window
// layer; a backend asked all the same ignores it and answers as for no window.
TYPED_TEST(WindowContract, TheBackendIgnoresAHandleItDoesNotHold) {
    const HWND top = ProbeWindows::MakeTopLevel();
    const HWND removed = ProbeWindows::MakeChild(top, "contractprobe", RECT{0, 0, 20, 20});
    ASSERT_TRUE(DestroyWindow(removed));
    this->seam.Settle();
    const std::size_t held = this->seam.HeldObjects();
    const std::size_t paints = ProbeWindows::Received().size();
    WindowBackend& backend = this->seam.Backend();
    const auto neverMade = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x7e570));
    for (HWND unknown : {neverMade, removed}) {
        SCOPED_TRACE(unknown == removed ? "removed" : "never made");
        backend.SetGeometry(unknown, RECT{1, 2, 3, 4}, Redraw::Yes);
        backend.StackBehind(unknown, nullptr);
        backend.SetShowState(unknown, ShowState::Shown);
        backend.Invalidate(unknown, nullptr);
        backend.PaintNow(unknown);
        backend.ShowTrackFeedback(unknown, RECT{0, 0, 5, 5});
        backend.HideTrackFeedback(unknown);
        backend.GrabPointer(unknown);
        EXPECT_FALSE(this->seam.HoldsPointer(unknown));
        backend.ReleasePointer();
        EXPECT_TRUE(SameRect(backend.ClientRectOf(unknown), RECT{0, 0, 0, 0}));
        EXPECT_EQ(backend.BeginDrawing(unknown), nullptr);
        EXPECT_FALSE(backend.AddListLine(unknown, "line"));
        EXPECT_FALSE(backend.ShowImage(unknown, nullptr));
        backend.SetFrameMenu(unknown, MenuTemplate{});
        backend.RemoveWindow(unknown);
    }
    this->seam.Settle();
    EXPECT_EQ(this->seam.HeldObjects(), held);
    EXPECT_EQ(ProbeWindows::Received().size(), paints) << "a report reached the program";
    EXPECT_TRUE(IsWindow(top));
}

} // namespace
