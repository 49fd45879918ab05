// Painting: WM_PAINT comes from the client area's paint event, its drawing context fills
// rectangles in the window, and a track's feedback shows above the children.
#include "tests/integration/qt_harness.h"

namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);

// Paints its client area white with one black rectangle at (20, 30)-(60, 50).
class PaintingFrame : public TestFrame {
public:
    int paints = 0;

    PaintingFrame() {
        onMessage = [this](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_PAINT) return std::nullopt;
            ++paints;
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(m_hWnd, &paint);
            RECT client{};
            ::GetClientRect(m_hWnd, &client);
            HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
            HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
            ::FillRect(dc, &client, white);
            const RECT mark{20, 30, 60, 50};
            ::FillRect(dc, &mark, black);
            DeleteObject(white);
            DeleteObject(black);
            EndPaint(m_hWnd, &paint);
            return 0;
        };
    }
};

using PaintingTest = QtBackendTest;

TEST_F(PaintingTest, InvalidateThenUpdatePaintsExactlyOnce) {
    PaintingFrame frame;
    ShowFrame(frame);
    frame.paints = 0;
    UpdateWindow(frame.m_hWnd); // nothing is invalid: nothing to paint
    EXPECT_EQ(frame.paints, 0);

    InvalidateRect(frame.m_hWnd, nullptr, TRUE);
    EXPECT_EQ(frame.paints, 0); // only scheduled
    UpdateWindow(frame.m_hWnd);
    EXPECT_EQ(frame.paints, 1);
    UpdateWindow(frame.m_hWnd);
    Settle();
    EXPECT_EQ(frame.paints, 1);

    InvalidateRect(frame.m_hWnd, nullptr, TRUE);
    Settle(); // an invalid window is painted by the event loop as well
    EXPECT_EQ(frame.paints, 2);
}

TEST_F(PaintingTest, FilledRectanglesLandOnTheirPixels) {
    PaintingFrame frame;
    ShowFrame(frame);
    const QImage shown = Grab(frame.m_hWnd);
    const struct {
        QPoint at;
        QRgb color;
    } cases[] = {
        {{20, 30}, kBlack}, {{59, 49}, kBlack}, {{40, 40}, kBlack},
        {{60, 49}, kWhite}, {{59, 50}, kWhite}, {{19, 30}, kWhite},
        {{20, 29}, kWhite}, {{0, 0}, kWhite},   {{479, 399}, kWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        EXPECT_EQ(shown.pixel(c.at), c.color);
    }
}

// The feedback crosses a child control: every other pixel of its outline is inverted, over
// the frame's painting and over the control alike, and all of it is gone when hidden.
TEST_F(PaintingTest, TrackFeedbackIsADottedRectangleAboveTheChildren) {
    PaintingFrame frame;
    ShowFrame(frame);
    MakeChild(frame.m_hWnd, "BUTTON", WS_DISABLED, {100, 100, 200, 160}, "Below");
    Settle();
    const QImage before = Grab(frame.m_hWnd);
    const QRect feedback(QPoint(120, 80), QPoint(259, 139)); // RECT {120, 80, 260, 140}

    DrawTrackFeedback(frame.m_hWnd, CRect(120, 80, 260, 140));
    Settle();
    const QImage during = Grab(frame.m_hWnd);
    int inverted = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            const bool onOutline =
                feedback.contains(x, y) && !feedback.adjusted(1, 1, -1, -1).contains(x, y);
            const bool dot = onOutline && (x + y) % 2 == 0;
            const QRgb expected = dot ? (before.pixel(x, y) ^ 0x00FFFFFF) : before.pixel(x, y);
            if (during.pixel(x, y) != expected) {
                ADD_FAILURE() << "pixel " << x << "," << y;
                return;
            }
            inverted += dot ? 1 : 0;
        }
    }
    EXPECT_GT(inverted, 100);
    // The child itself was covered where the outline crosses it, not cut off by it.
    EXPECT_NE(during.pixel(120, 120), before.pixel(120, 120));

    EraseTrackFeedback(frame.m_hWnd);
    Settle();
    EXPECT_EQ(Grab(frame.m_hWnd), before);
}

} // namespace
