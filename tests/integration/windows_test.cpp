// Window geometry and stacking: the default frame, placement with SetWindowPos and MoveWindow,
// and restacking directly behind a sibling.
#include "platform/qt/qt_track_overlay.h"
#include "tests/integration/qt_harness.h"

namespace {

// Stacking turns Qt's child order into window handles, so that the tests can compare it with a
// plain list.
class WindowsTest : public QtBackendTest {
protected:
    // The children of the frame's client area, bottom first, as handles; the track's overlay
    // shows as null.
    std::vector<HWND> Stacking(HWND frame, const std::vector<HWND>& known) {
        // A child that is neither the overlay nor one of the known windows adds no entry, so a
        // test has to pass every handle it expects to see.
        std::vector<HWND> order;
        for (QObject* child : Client(frame)->children()) {
            if (qobject_cast<TrackOverlay*>(child)) {
                order.push_back(nullptr);
                continue;
            }
            for (HWND window : known) {
                if (backend->Widget(window) == child) order.push_back(window);
            }
        }
        return order;
    }
};

// The program lays its controls out from the client size before the frame is shown.
TEST_F(WindowsTest, DefaultFrameHasRoomForTheControls) {
    TestFrame frame;
    ASSERT_TRUE(frame.CreateFrame("Pellodex test frame", WS_OVERLAPPEDWINDOW));
    // The same size must hold in both passes: a layout computed before the frame is shown would be
    // wrong if showing it changed the client area.
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "before it is shown");
        if (shown) {
            ShowWindow(frame.m_hWnd, SW_SHOWNORMAL);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(backend->TopLevelWidget(frame.m_hWnd)));
        }
        RECT client{};
        GetClientRect(frame.m_hWnd, &client);
        EXPECT_EQ(client.left, 0);
        EXPECT_EQ(client.top, 0);
        EXPECT_EQ(client.right, QtWindowBackend::kDefaultClientWidth);
        EXPECT_EQ(client.bottom, QtWindowBackend::kDefaultClientHeight);
    }
    // The loop compares with the backend's constants; this fixes their values at 480 by 400.
    EXPECT_EQ(Client(frame.m_hWnd)->size(), QSize(480, 400));
    POINT origin{0, 0};
    ClientToScreen(frame.m_hWnd, &origin);
    // The client's corner must map to the same screen point through the window layer and through
    // Qt, or pointer positions would be off.
    EXPECT_EQ(QPoint(origin.x, origin.y), Client(frame.m_hWnd)->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(backend->TopLevelWidget(frame.m_hWnd)->windowTitle(), "Pellodex test frame");
}

TEST_F(WindowsTest, SetWindowPosPutsAWindowDirectlyBehindAnother) {
    TestFrame frame;
    ShowFrame(frame);
    HWND a = MakeChild(frame.m_hWnd, "BUTTON", WS_DISABLED, {10, 10, 100, 100}, "A");
    HWND b = MakeChild(frame.m_hWnd, "BUTTON", WS_DISABLED, {20, 20, 110, 110}, "B");
    HWND c = MakeChild(frame.m_hWnd, "BUTTON", WS_DISABLED, {30, 30, 120, 120}, "C");
    const std::vector<HWND> all{a, b, c};
    // Each new child goes on top of the ones before it, so creation order reads as bottom to top.
    ASSERT_EQ(Stacking(frame.m_hWnd, all), (std::vector<HWND>{a, b, c}));
    // A track's feedback must stay above every child, whatever is restacked.
    DrawTrackFeedback(frame.m_hWnd, CRect(0, 0, 50, 50));
    // Position and size are passed as zeros below; these flags make SetWindowPos ignore them.
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE;

    // The second argument is the window to go behind: c leaves the top and lands just under a,
    // giving c, a, b.
    SetWindowPos(c, a, 0, 0, 0, 0, keep);
    EXPECT_EQ(Stacking(frame.m_hWnd, all), (std::vector<HWND>{c, a, b, nullptr}));
    // Now a goes just under c, which swaps the lowest two and leaves b where it was.
    SetWindowPos(a, c, 0, 0, 0, 0, keep);
    EXPECT_EQ(Stacking(frame.m_hWnd, all), (std::vector<HWND>{a, c, b, nullptr}));
    SetWindowPos(b, b, 0, 0, 0, 0, keep); // behind itself: no change
    EXPECT_EQ(Stacking(frame.m_hWnd, all), (std::vector<HWND>{a, c, b, nullptr}));
    // Without SWP_NOZORDER this would put b under a, giving b, a, c; with it the order must stay.
    SetWindowPos(b, a, 0, 0, 0, 0, keep | SWP_NOZORDER);
    EXPECT_EQ(Stacking(frame.m_hWnd, all), (std::vector<HWND>{a, c, b, nullptr}));
    // A control made while the feedback is up goes above b yet still below the overlay.
    HWND d = MakeChild(frame.m_hWnd, "STATIC", 0, {40, 40, 60, 60}, "D");
    EXPECT_EQ(Stacking(frame.m_hWnd, {a, b, c, d}), (std::vector<HWND>{a, c, b, d, nullptr}));
    // Every position the controls took stays as it was.
    EXPECT_EQ(backend->Widget(a)->geometry(), QRect(10, 10, 90, 90));
    // Right and bottom edges are exclusive, so {30, 30, 120, 120} is 90 by 90.
    EXPECT_EQ(backend->Widget(c)->geometry(), QRect(30, 30, 90, 90));
}

// Each case makes a fresh child at (100, 100), 40 by 30, and asks for (5, 6), 70 by 80. What a
// flag suppresses must keep the first values: with SWP_NOSIZE the result is (5, 6), 40 by 30.
TEST_F(WindowsTest, SetWindowPosKeepsWhatItsFlagsSay) {
    TestFrame frame;
    ShowFrame(frame);
    const struct {
        const char* what;
        UINT flags;
        bool startHidden;
        QRect geometry;
        bool visible;
    } cases[] = {
        {"move and size", SWP_NOZORDER, false, QRect(5, 6, 70, 80), true},
        {"keep the size", SWP_NOZORDER | SWP_NOSIZE, false, QRect(5, 6, 40, 30), true},
        {"keep the place", SWP_NOZORDER | SWP_NOMOVE, false, QRect(100, 100, 70, 80), true},
        {"show", SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW, true,
         QRect(100, 100, 40, 30), true},
        {"hide", SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_HIDEWINDOW, false,
         QRect(100, 100, 40, 30), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HWND child = MakeChild(frame.m_hWnd, "EDIT", 0, {100, 100, 140, 130});
        // Hidden first, so that SWP_SHOWWINDOW has something to change.
        if (c.startHidden) ShowWindow(child, SW_HIDE);
        SetWindowPos(child, nullptr, 5, 6, 70, 80, c.flags);
        EXPECT_EQ(backend->Widget(child)->geometry(), c.geometry);
        EXPECT_EQ(backend->Widget(child)->isVisible(), c.visible);
        // The style bit the program reads has to agree with the widget's real visibility.
        EXPECT_EQ((GetWindowStyle(child) & WS_VISIBLE) != 0, c.visible);
        DestroyWindow(child);
    }
}

// A negative width or height becomes zero while the other values are kept: -30 by 40 gives 0 by
// 40, and 30 by -40 gives 30 by 0.
TEST_F(WindowsTest, NegativeSizesShowAsNothing) {
    TestFrame frame;
    ShowFrame(frame);
    HWND child = MakeChild(frame.m_hWnd, "BUTTON", WS_DISABLED, {10, 10, 100, 60}, "Button");
    ASSERT_TRUE(MoveWindow(child, 10, 20, -30, 40, TRUE));
    EXPECT_EQ(backend->Widget(child)->geometry(), QRect(10, 20, 0, 40));
    ASSERT_TRUE(MoveWindow(child, 10, 20, 30, -40, FALSE));
    EXPECT_EQ(backend->Widget(child)->geometry(), QRect(10, 20, 30, 0));
    RECT client{};
    // The size the program reads back is the clamped one, not the negative one it passed.
    GetClientRect(child, &client);
    EXPECT_EQ(client.right, 30);
    EXPECT_EQ(client.bottom, 0);
    Settle(); // paints with the empty control in place
    Grab(frame.m_hWnd);
    EXPECT_TRUE(IsWindow(child));
}

} // namespace
