// Windows on both sides of the seam: class names, parents, the default client area, geometry
// with negative extents, stacking and visibility answer the same.
#include <functional>

#include "resources/resource.h"
#include "tests/contract/seam_test.h"

namespace {

template <typename Seam> using WindowContract = SeamTest<Seam>;
TYPED_TEST_SUITE(WindowContract, Seams, SeamNames);

POINT ClientOriginOf(HWND window) {
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return origin;
}

RECT ClientRectOf(HWND window) {
    RECT client{-1, -1, -1, -1};
    GetClientRect(window, &client);
    return client;
}

TYPED_TEST(WindowContract, ATopLevelWindowAtTheDefaultPlaceGetsTheDefaultClientArea) {
    const HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(menu, nullptr);
    for (HMENU withMenu : {HMENU{nullptr}, menu}) {
        SCOPED_TRACE(withMenu ? "with the program's menu" : "without a menu");
        const HWND top =
            ProbeWindows::MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, withMenu);
        ASSERT_NE(top, nullptr);
        this->seam.Settle();
        EXPECT_TRUE(SameRect(ClientRectOf(top), RECT{0, 0, 480, 400}));
        DestroyWindow(top);
    }
}

TYPED_TEST(WindowContract, ATopLevelWindowPlacedByTheProgramHasTheClientSizeItAskedFor) {
    const RECT rect{40, 30, 340, 230};
    const HWND top = ProbeWindows::MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, &rect);
    ASSERT_NE(top, nullptr);
    this->seam.Settle();
    EXPECT_TRUE(SameRect(ClientRectOf(top), RECT{0, 0, 300, 200}));
}

TYPED_TEST(WindowContract, ClassNamesMatchInAnyCase) {
    const HWND top = ProbeWindows::MakeTopLevel();
    for (LPCSTR name :
         {"BUTTON", "Button", "button", "eDiT", "ListBox", "scrollbar", "Static", "ComboBox"}) {
        SCOPED_TRACE(name);
        const HWND child = ProbeWindows::MakeChild(top, name, RECT{10, 10, 60, 40});
        ASSERT_NE(child, nullptr);
        EXPECT_TRUE(this->seam.IsShown(child));
    }
    // The program's own class too: the window gets its procedure, and WM_CREATE through it.
    const HWND own = ProbeWindows::MakeChild(top, "contractprobe", RECT{0, 0, 20, 20});
    ASSERT_NE(own, nullptr);
    ASSERT_FALSE(ProbeWindows::State(own).received.empty());
    EXPECT_EQ(ProbeWindows::State(own).received.front().message, WM_CREATE);
}

TYPED_TEST(WindowContract, AStandardControlWithoutAParentOrAnUnknownClassMakesNoWindow) {
    for (LPCSTR name : {"BUTTON", "Static", "listbox"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(CreateWindowExA(0, name, "", WS_VISIBLE, 0, 0, 50, 20, nullptr, nullptr, nullptr,
                                  nullptr),
                  nullptr);
    }
    const HWND top = ProbeWindows::MakeTopLevel();
    EXPECT_EQ(ProbeWindows::MakeChild(top, "NoSuchClass", RECT{0, 0, 10, 10}), nullptr);
    EXPECT_EQ(ProbeWindows::MakeChild(top, "", RECT{0, 0, 10, 10}), nullptr);
}

struct GeometryCase {
    const char* name;
    std::function<void(HWND)> change; // applied to a child made at (10, 20), 30 by 40
    RECT client;
    POINT offset; // of the client area from the parent's
};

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
    const POINT parent = ClientOriginOf(top);
    for (const GeometryCase& c : kGeometry) {
        SCOPED_TRACE(c.name);
        const HWND child = ProbeWindows::MakeChild(top, "EDIT", RECT{10, 20, 40, 60});
        c.change(child);
        this->seam.Settle();
        EXPECT_TRUE(SameRect(ClientRectOf(child), c.client));
        const POINT origin = ClientOriginOf(child);
        EXPECT_EQ(origin.x - parent.x, c.offset.x);
        EXPECT_EQ(origin.y - parent.y, c.offset.y);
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

const StackCase kStacking[] = {
    {"NewestOnTop", 0, 0, SWP_NOZORDER, {2, 1, 0}},
    {"BehindASibling", 0, 2, 0, {2, 0, 1}},
    {"BehindTheOneBelow", 2, 1, 0, {1, 2, 0}},
    {"OnTop", 0, -1, 0, {0, 2, 1}},
    {"BehindItselfIsNoChange", 1, 1, 0, {2, 1, 0}},
    {"BehindAWindowOfAnotherParentIsNoChange", 2, 3, 0, {2, 1, 0}},
    {"NoZOrderIsNoChange", 0, 2, SWP_NOZORDER, {2, 1, 0}},
};

TYPED_TEST(WindowContract, RestackingPutsAWindowDirectlyBehindASiblingOnly) {
    for (const StackCase& c : kStacking) {
        SCOPED_TRACE(c.name);
        const HWND top = ProbeWindows::MakeTopLevel();
        const HWND other = ProbeWindows::MakeTopLevel();
        std::vector<HWND> children;
        for (int i = 0; i < 3; ++i)
            children.push_back(ProbeWindows::MakeChild(top, "BUTTON", RECT{i, i, 40, 40}));
        const HWND stranger = ProbeWindows::MakeChild(other, "BUTTON", RECT{0, 0, 10, 10});
        const HWND insertAfter = c.insertAfter < 0 ? nullptr
                                 : c.insertAfter == 3
                                     ? stranger
                                     : children[static_cast<std::size_t>(c.insertAfter)];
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

TYPED_TEST(WindowContract, VisibilityFollowsShowWindowAndTheShowAndHideFlags) {
    const HWND top = ProbeWindows::MakeTopLevel();
    const HWND child =
        CreateWindowExA(0, "BUTTON", "", WS_CHILD, 0, 0, 20, 20, top, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(this->seam.IsShown(child));
    EXPECT_EQ(ShowWindow(child, SW_SHOW), FALSE); // it was hidden
    EXPECT_TRUE(this->seam.IsShown(child));
    EXPECT_EQ(ShowWindow(child, SW_HIDE), TRUE);
    EXPECT_FALSE(this->seam.IsShown(child));
    SetWindowPos(child, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    EXPECT_TRUE(this->seam.IsShown(child));
    EXPECT_NE(GetWindowStyle(child) & WS_VISIBLE, 0u);
    SetWindowPos(child, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_HIDEWINDOW);
    EXPECT_FALSE(this->seam.IsShown(child));
    // Both at once: hiding wins.
    SetWindowPos(child, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_HIDEWINDOW);
    EXPECT_FALSE(this->seam.IsShown(child));
    EXPECT_EQ(GetWindowStyle(child) & WS_VISIBLE, 0u);

    EXPECT_TRUE(this->seam.IsShown(top));
    ShowWindow(top, SW_HIDE);
    EXPECT_FALSE(this->seam.IsShown(top));
}

} // namespace
