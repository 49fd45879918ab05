// The rectangle tracker on the real window system: its cursor over a handle, a drag of that
// handle over a control, and its drawing.
#include "platform/class_layer/afx_dc.h"
#include "platform/class_layer/rect_tracker.h"
#include "platform/qt/qt_track_overlay.h"
#include "tests/integration/qt_harness.h"

namespace {

const CRect kControlRect(60, 60, 160, 120);
constexpr UINT kStyle = CRectTracker::solidLine | CRectTracker::resizeOutside;

// A frame with one tracker around a disabled button: its cursor handler asks the tracker, a
// press runs the track, and a changed rectangle moves the button.
class TrackerFrame : public TestFrame {
public:
    CRectTracker tracker{&kControlRect, kStyle};
    HWND control = nullptr;
    std::optional<BOOL> trackResult;

    TrackerFrame() {
        tracker.m_nHandleSize = 5;
        onMessage = [this](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            switch (message) {
            case WM_SETCURSOR:
                if (tracker.SetCursor(this, HTCLIENT)) return TRUE;
                return std::nullopt;
            case WM_LBUTTONDOWN:
                trackResult = tracker.Track(this, CPoint(lParam));
                if (*trackResult)
                    ::MoveWindow(control, tracker.m_rect.left, tracker.m_rect.top,
                                 tracker.m_rect.Width(), tracker.m_rect.Height(), TRUE);
                return 0;
            case WM_PAINT: {
                CPaintDC dc(this);
                RECT client{};
                ::GetClientRect(m_hWnd, &client);
                dc.FillSolidRect(&client, RGB(255, 255, 255));
                tracker.Draw(&dc);
                return 0;
            }
            default: return std::nullopt;
            }
        };
    }
};

class TrackerTest : public QtBackendTest {
protected:
    void ShowTrackerFrame(TrackerFrame& frame) {
        ShowFrame(frame);
        frame.control = MakeChild(frame.m_hWnd, "BUTTON", WS_DISABLED, kControlRect, "Tracked");
        Settle();
    }

    // The program's message loop, until the track has run (or a deadline passed).
    static void RunUntilTracked(TrackerFrame& frame) {
        QElapsedTimer clock;
        clock.start();
        QTimer wake;
        QObject::connect(&wake, &QTimer::timeout, [] { PostMessageA(nullptr, WM_NULL, 0, 0); });
        wake.start(100);
        MSG msg{};
        while (!frame.trackResult && clock.elapsed() < 5000 && GetMessageA(&msg, nullptr, 0, 0)) {
            DispatchMessageA(&msg);
        }
    }

    TrackOverlay* Overlay(HWND frame) { return Client(frame)->findChild<TrackOverlay*>(); }
};

TEST_F(TrackerTest, DraggingAHandleResizesTheControl) {
    const QPoint bottomRight(162, 122); // in the outside handle at (160, 120)-(165, 125)
    const struct {
        const char* what;
        std::function<void(TestFrame&)> end;
        BOOL result;
        CRect rect;
        Qt::CursorShape cursorAfter; // asked again where the pointer is once the track is over
    } cases[] = {
        {"released", [this](TestFrame& f) { Release(f.m_hWnd, QPoint(202, 152)); }, TRUE,
         CRect(60, 60, 200, 150), Qt::SizeFDiagCursor},
        {"abandoned with Escape", [this](TestFrame& f) { Key(f.m_hWnd, Qt::Key_Escape); }, FALSE,
         kControlRect, Qt::ArrowCursor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TrackerFrame frame;
        ShowTrackerFrame(frame);
        Move(frame.m_hWnd, bottomRight);
        EXPECT_EQ(Client(frame.m_hWnd)->cursor().shape(), Qt::SizeFDiagCursor);

        bool feedbackShown = false;
        InputScript script({
            [&] { Move(frame.m_hWnd, QPoint(182, 137)); },
            [&] { Move(frame.m_hWnd, QPoint(202, 152)); },
            [&] { feedbackShown = Overlay(frame.m_hWnd) && Overlay(frame.m_hWnd)->isVisible(); },
            [&] { c.end(frame); },
        });
        Press(frame.m_hWnd, bottomRight);
        RunUntilTracked(frame);
        if (c.result == FALSE) Release(frame.m_hWnd, QPoint(202, 152));

        ASSERT_TRUE(frame.trackResult.has_value());
        EXPECT_EQ(*frame.trackResult, c.result);
        EXPECT_EQ(frame.tracker.m_rect, c.rect);
        EXPECT_EQ(backend->Widget(frame.control)->geometry(),
                  QRect(c.rect.left, c.rect.top, c.rect.Width(), c.rect.Height()));
        EXPECT_TRUE(feedbackShown);
        EXPECT_FALSE(Overlay(frame.m_hWnd)->isVisible());
        EXPECT_EQ(GetCapture(), nullptr);
        Settle();
        EXPECT_EQ(Client(frame.m_hWnd)->cursor().shape(), c.cursorAfter);
        TakePosted();
    }
}

// Solid frame one pixel outside the rectangle, eight 5x5 handles outside it; nothing else.
TEST_F(TrackerTest, DrawnTrackerShowsItsFrameAndHandles) {
    TrackerFrame frame;
    ShowFrame(frame); // no control: only the frame's own painting
    const QImage shown = Grab(frame.m_hWnd);
    const QRect black[] = {
        QRect(59, 59, 102, 1), QRect(59, 120, 102, 1), // top and bottom lines
        QRect(59, 59, 1, 62),  QRect(160, 59, 1, 62),  // left and right lines
        QRect(55, 55, 5, 5),   QRect(160, 55, 5, 5),   // top-left, top-right
        QRect(160, 120, 5, 5), QRect(55, 120, 5, 5),   // bottom-right, bottom-left
        QRect(107, 55, 5, 5),  QRect(160, 87, 5, 5),   // top, right
        QRect(107, 120, 5, 5), QRect(55, 87, 5, 5),    // bottom, left
    };
    int wrong = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            bool inBlack = false;
            for (const QRect& r : black)
                inBlack = inBlack || r.contains(x, y);
            const QRgb expected = inBlack ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            if (shown.pixel(x, y) != expected && wrong++ < 10) {
                ADD_FAILURE() << "pixel " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace
