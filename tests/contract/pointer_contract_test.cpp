// The pointer on every backend, driven as the user drives it: a press goes to the window that
// takes the mouse where it lies (a window that passes the mouse on gives it to its parent, a
// control that takes it keeps it), every move first asks for the cursor and what the program
// sets shows there, a window that holds the pointer gets every event wherever it is and is
// asked for no cursor, and letting go asks the window under the pointer once more.
#include <optional>

#include "tests/contract/contract_seams.h"

namespace {

template <typename Seam> using PointerContract = SeamTest<Seam>;
TYPED_TEST_SUITE(PointerContract, ContractSeams, SeamNames);

// In the frame's client area: a program window, a disabled control, a control that takes the
// mouse, and inside the program window a static that does not notify.
constexpr RECT kChild{100, 100, 220, 200};
constexpr RECT kDisabled{20, 20, 80, 60};
constexpr RECT kButton{20, 100, 80, 140};
constexpr RECT kStaticInChild{10, 10, 50, 40};

struct Layout {
    HWND top = nullptr;
    HWND child = nullptr;
    HWND disabled = nullptr;
    HWND button = nullptr;
    HWND text = nullptr;
};

Layout MakeLayout() {
    Layout windows;
    windows.top = ProbeWindows::MakeTopLevel();
    windows.child = ProbeWindows::MakeChild(windows.top, "contractprobe", kChild);
    windows.disabled = ProbeWindows::MakeChild(windows.top, "BUTTON", kDisabled, WS_DISABLED);
    windows.button = ProbeWindows::MakeChild(windows.top, "BUTTON", kButton);
    windows.text = ProbeWindows::MakeChild(windows.child, "STATIC", kStaticInChild);
    return windows;
}

enum class Target { Top, Child, Nobody };

struct PressCase {
    const char* name;
    POINT at; // in the frame's client area
    Target target;
    POINT client; // where the target gets it
};

const PressCase kPresses[] = {
    {"OnTheClientArea", {300, 300}, Target::Top, {300, 300}},
    {"OverADisabledControl", {30, 30}, Target::Top, {30, 30}},
    {"OverAProgramWindow", {200, 180}, Target::Child, {100, 80}},
    {"OverAStaticThatDoesNotNotify", {120, 120}, Target::Child, {20, 20}},
    {"OverAControlThatTakesTheMouse", {30, 110}, Target::Nobody, {0, 0}},
};

TYPED_TEST(PointerContract, APressGoesToTheWindowThatTakesTheMouseWhereItLies) {
    const Layout windows = MakeLayout();
    ASSERT_NE(windows.text, nullptr);
    this->seam.Settle();
    TakePosted();
    KeysHeld control;
    control.control = true;
    for (const PressCase& c : kPresses) {
        SCOPED_TRACE(c.name);
        this->seam.Press(windows.top, c.at, control);
        this->seam.Release(windows.top, c.at, KeysHeld{});
        this->seam.Settle();
        const std::vector<MSG> posted = TakePosted();
        const std::vector<MSG> downs = Only(posted, WM_LBUTTONDOWN);
        const std::vector<MSG> ups = Only(posted, WM_LBUTTONUP);
        if (c.target == Target::Nobody) {
            EXPECT_TRUE(downs.empty()) << "the control's own press reached the program";
            EXPECT_TRUE(ups.empty());
            continue;
        }
        const HWND target = c.target == Target::Top ? windows.top : windows.child;
        ASSERT_EQ(downs.size(), 1u);
        ASSERT_EQ(ups.size(), 1u);
        EXPECT_EQ(downs[0].hwnd, target);
        EXPECT_EQ(PointOf(downs[0]).x, c.client.x);
        EXPECT_EQ(PointOf(downs[0]).y, c.client.y);
        EXPECT_EQ(downs[0].wParam, WPARAM{MK_LBUTTON | MK_CONTROL}) << "the keys held at the press";
        EXPECT_EQ(ups[0].hwnd, target);
        EXPECT_EQ(ups[0].wParam, WPARAM{0}) << "the button is up with its release";
    }
}

// What the window system knows of the queue when it asks for the cursor: the moves reported
// before this one, and not this one yet.
struct CursorQuery {
    HWND window;
    HWND under;
    std::size_t movesQueued;
};

// Takes the queue apart to count its moves and puts it back as it was.
std::size_t MovesQueued() {
    const std::vector<MSG> queued = TakePosted();
    for (const MSG& msg : queued)
        PostMessageA(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    return Only(queued, WM_MOUSEMOVE).size();
}

TYPED_TEST(PointerContract, EveryMoveFirstAsksTheWindowUnderThePointerForTheCursor) {
    const Layout windows = MakeLayout();
    std::vector<CursorQuery> queries;
    for (HWND window : {windows.top, windows.child}) {
        ProbeWindows::State(window).answer = [&queries, window](UINT message, WPARAM wParam,
                                                                LPARAM) -> std::optional<LRESULT> {
            if (message == WM_SETCURSOR) {
                queries.push_back({window, reinterpret_cast<HWND>(wParam), MovesQueued()});
            }
            return std::nullopt;
        };
    }
    this->seam.Settle();
    TakePosted();
    queries.clear();

    // Over the client area, a disabled control, a program window and a control of its own.
    const POINT path[] = {{300, 300}, {31, 31}, {201, 181}, {31, 111}};
    for (const POINT& at : path)
        this->seam.Move(windows.top, at, KeysHeld{});
    this->seam.Settle();

    const CursorQuery expected[] = {
        {windows.top, windows.top, 0},
        {windows.top, windows.top, 1},
        {windows.child, windows.child, 2},
        {windows.top, windows.button, 3},
    };
    ASSERT_EQ(queries.size(), std::size(expected));
    for (std::size_t i = 0; i < queries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(queries[i].window, expected[i].window);
        EXPECT_EQ(queries[i].under, expected[i].under);
        EXPECT_EQ(queries[i].movesQueued, expected[i].movesQueued) << "asked after its move";
    }
    const std::vector<MSG> moves = Only(TakePosted(), WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 3u) << "the control keeps its own move";
    EXPECT_EQ(moves[2].hwnd, windows.child);
    EXPECT_EQ(PointOf(moves[2]).x, 101);
    EXPECT_EQ(PointOf(moves[2]).y, 81);
}

// The shape shows where the query was asked: on the window, or on the control under the
// pointer, which shows its own again when the program leaves it to the default processing.
TYPED_TEST(PointerContract, TheCursorTheProgramSetsShowsWhereItWasAskedFor) {
    const Layout windows = MakeLayout();
    LPCSTR shape = IDC_SIZEALL;
    ProbeWindows::State(windows.top).answer = [&shape](UINT message, WPARAM,
                                                       LPARAM) -> std::optional<LRESULT> {
        if (message != WM_SETCURSOR || shape == nullptr) return std::nullopt;
        SetCursor(LoadCursorA(nullptr, shape));
        return TRUE;
    };
    this->seam.Settle();

    this->seam.Move(windows.top, POINT{300, 301}, KeysHeld{});
    this->seam.Settle();
    EXPECT_EQ(this->seam.CursorOn(windows.top), CursorShape::SizeAll);

    shape = IDC_SIZEWE;
    this->seam.Move(windows.top, POINT{33, 113}, KeysHeld{});
    this->seam.Settle();
    EXPECT_EQ(this->seam.CursorOn(windows.button), CursorShape::SizeWE) << "over the control";
    EXPECT_EQ(this->seam.CursorOn(windows.top), CursorShape::SizeAll);

    shape = nullptr;
    this->seam.Move(windows.top, POINT{35, 115}, KeysHeld{});
    this->seam.Settle();
    EXPECT_EQ(this->seam.CursorOn(windows.button), std::nullopt) << "the control's own";

    // Held by a window, the pointer shows what that window sets.
    SetCapture(windows.top);
    SetCursor(LoadCursorA(nullptr, IDC_SIZENS));
    EXPECT_EQ(this->seam.CursorOn(windows.top), CursorShape::SizeNS);
    ReleaseCapture();
}

// Wherever the pointer goes while a window holds it, the window gets the events, in its own
// client coordinates, and nobody is asked for a cursor; once it lets go, the window under the
// pointer is asked, once the window system runs and not from inside ReleaseCapture.
TYPED_TEST(PointerContract, TheWindowHoldingThePointerGetsItsEventsAndLettingGoAsksForTheCursor) {
    const Layout windows = MakeLayout();
    std::vector<HWND> asked;
    for (HWND window : {windows.top, windows.child}) {
        ProbeWindows::State(window).answer = [&asked, window](UINT message, WPARAM,
                                                              LPARAM) -> std::optional<LRESULT> {
            if (message == WM_SETCURSOR) asked.push_back(window);
            return std::nullopt;
        };
    }
    this->seam.Settle();
    this->seam.Press(windows.top, POINT{150, 150}, KeysHeld{});
    MSG msg{};
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    while (msg.message != WM_LBUTTONDOWN)
        ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.hwnd, windows.child);
    SetCapture(windows.child);
    asked.clear();

    this->seam.Move(windows.top, POINT{300, 310}, KeysHeld{});
    this->seam.Move(windows.top, POINT{-20, 330}, KeysHeld{});
    this->seam.Move(windows.top, POINT{302, 312}, KeysHeld{});
    this->seam.Release(windows.top, POINT{302, 312}, KeysHeld{});
    this->seam.Settle();
    EXPECT_TRUE(asked.empty()) << "asked for a cursor while the pointer was held";
    const std::vector<MSG> posted = TakePosted();
    const std::vector<MSG> moves = Only(posted, WM_MOUSEMOVE);
    const std::vector<MSG> ups = Only(posted, WM_LBUTTONUP);
    ASSERT_EQ(moves.size(), 3u);
    ASSERT_EQ(ups.size(), 1u);
    for (const MSG& event : {moves[0], moves[1], moves[2], ups[0]})
        EXPECT_EQ(event.hwnd, windows.child);
    EXPECT_EQ(PointOf(moves[0]).x, 200);
    EXPECT_EQ(PointOf(moves[0]).y, 210);
    EXPECT_EQ(PointOf(moves[1]).x, -120) << "outside the frame";
    EXPECT_EQ(moves[0].wParam, WPARAM{MK_LBUTTON});

    ReleaseCapture();
    EXPECT_TRUE(asked.empty()) << "asked from inside ReleaseCapture";
    this->seam.Settle();
    ASSERT_EQ(asked.size(), 1u) << "the window under the pointer is asked once it is let go";
    EXPECT_EQ(asked[0], windows.top);
}

// A destroyed window takes no more input: a press where it lay goes to what lies beneath.
TYPED_TEST(PointerContract, APressWhereADestroyedWindowLayGoesToItsParent) {
    const Layout windows = MakeLayout();
    this->seam.Settle();
    DestroyWindow(windows.child);
    TakePosted();
    this->seam.Press(windows.top, POINT{200, 180}, KeysHeld{});
    this->seam.Release(windows.top, POINT{200, 180}, KeysHeld{});
    this->seam.Settle();
    const std::vector<MSG> downs = Only(TakePosted(), WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].hwnd, windows.top);
    EXPECT_EQ(PointOf(downs[0]).x, 200);
}

} // namespace
