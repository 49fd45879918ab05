// A held resize on the program's own frame: while the button is down, the resized control's
// frame line and its eight handles stay whole where they were at the press, however the
// feedback has passed over them, and nothing of them is drawn at the new size yet. After the
// release they stand whole at the rectangle the user left.
#include <QCoreApplication>
#include <QPixmap>
#include <QRegion>
#include <QScreen>

#include "tests/integration/qt_harness.h"

namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr int kHandleSize = 5;

// The edit control, as the frame makes it, and the bottom-right handle it is resized by.
const QRect kEditAtPress(QPoint(160, 110), QPoint(299, 249)); // RECT {160, 110, 300, 250}
const QPoint kBottomRightHandle(302, 252);
// Where the handle is dragged: far enough that the new frame and handles share no pixel with
// the old ones, and clear of the scroll bar below.
const QPoint kDraggedTo(330, 262);

// What a selected control's tracker paints black around its rectangle: a one-pixel frame just
// outside it and eight square handles outside it, at the corners and centred on each side.
QRegion TrackerPixels(const QRect& rect) {
    QRegion pixels = QRegion(rect.adjusted(-1, -1, 1, 1)).subtracted(QRegion(rect));
    const int left = rect.left() - kHandleSize;
    const int right = rect.right() + 1;
    const int top = rect.top() - kHandleSize;
    const int bottom = rect.bottom() + 1;
    const int middleX = rect.left() + (rect.width() - kHandleSize) / 2;
    const int middleY = rect.top() + (rect.height() - kHandleSize) / 2;
    for (const QPoint corner : {QPoint(left, top), QPoint(right, top), QPoint(right, bottom),
                                QPoint(left, bottom), QPoint(middleX, top), QPoint(right, middleY),
                                QPoint(middleX, bottom), QPoint(left, middleY)}) {
        pixels += QRect(corner, QSize(kHandleSize, kHandleSize));
    }
    return pixels;
}

struct Coverage {
    int black = 0;
    int total = 0;
};

Coverage BlackWithin(const QImage& image, const QRegion& region) {
    Coverage coverage;
    for (const QRect& rect : region) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                ++coverage.total;
                coverage.black += image.pixel(x, y) == kBlack ? 1 : 0;
            }
        }
    }
    return coverage;
}

// The tracker of exactly one of the two rectangles is shown, all of it, and nothing of the
// other's own pixels: never pieces of both. Pixels under the feedback's outline are left out,
// since the feedback inverts every other one of them.
testing::AssertionResult ShowsOneTrackerWhole(const QImage& image, const QRect& expected,
                                              const QRect& other, const QRect& feedback = {}) {
    const QRegion feedbackPixels =
        feedback.isEmpty() ? QRegion()
                           : QRegion(feedback).subtracted(feedback.adjusted(1, 1, -1, -1));
    const QRegion expectedPixels = TrackerPixels(expected).subtracted(feedbackPixels);
    const QRegion otherPixels =
        TrackerPixels(other).subtracted(TrackerPixels(expected)).subtracted(feedbackPixels);
    const Coverage shown = BlackWithin(image, expectedPixels);
    const Coverage stray = BlackWithin(image, otherPixels);
    if (shown.black == shown.total && stray.black == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << shown.black << " of " << shown.total << " pixels of the tracker around "
           << expected.x() << "," << expected.y() << " " << expected.width() << "x"
           << expected.height() << " are black, and " << stray.black << " of " << stray.total
           << " of the one around " << other.x() << "," << other.y() << " " << other.width() << "x"
           << other.height();
}

class ResizeFrameTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        Click(kProgramControls[2].inside); // selects the edit
    }

    // The client area as the window system shows it: what has been painted into the window
    // and flushed, not a fresh rendering of the widgets as Grab makes it.
    QImage Screen() const {
        const QPoint origin = Client()->mapTo(TopLevel(), QPoint(0, 0));
        const QPixmap shot = TopLevel()->screen()->grabWindow(
            TopLevel()->winId(), origin.x(), origin.y(), Client()->width(), Client()->height());
        return shot.toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The frame's own painting alone, without the controls and the feedback above it.
    QImage FramePainting(const QRegion& area, QImage onto) const {
        Client()->render(&onto, area.boundingRect().topLeft(), area, {});
        return onto;
    }

    // Presses the handle, drags it to kDraggedTo one pixel at a time, runs whileHeld once what
    // the last move asked for is painted, and releases there.
    void ResizeEdit(const std::function<void()>& whileHeld) {
        std::vector<Step> steps;
        steps.push_back([this] { Press(kBottomRightHandle); });
        QPoint at = kBottomRightHandle;
        while (at != kDraggedTo) {
            at += QPoint(at.x() < kDraggedTo.x() ? 1 : 0, at.y() < kDraggedTo.y() ? 1 : 0);
            steps.push_back([this, at] { Move(at); });
        }
        steps.push_back([whileHeld] {
            QCoreApplication::sendPostedEvents();
            whileHeld();
        });
        steps.push_back([this] { Release(kDraggedTo); });
        Play(std::move(steps));
    }
};

const QRect kEditDragged(kEditAtPress.topLeft(), kDraggedTo - QPoint(3, 3));

TEST_F(ResizeFrameTest, HeldResizeShowsTheTrackerWholeAsAtThePress) {
    ASSERT_TRUE(ShowsOneTrackerWhole(Screen(), kEditAtPress, kEditDragged)) << "before the press";

    QImage held;
    ResizeEdit([&] { held = Screen(); });

    ASSERT_FALSE(held.isNull());
    EXPECT_TRUE(ShowsOneTrackerWhole(held, kEditAtPress, kEditDragged, kEditDragged))
        << "while held";
    EXPECT_EQ(Frame().m_ctlEdit.m_rect, CRect(160, 110, 328, 260));
    EXPECT_TRUE(ShowsOneTrackerWhole(Screen(), kEditDragged, kEditAtPress)) << "after the release";
}

// Whatever part of the frame is repainted during the track, it draws the tracker where the
// rest of the frame already shows it: a repaint of the strip the feedback swept over, laid on
// the painting from before the press, leaves one whole tracker at the press rectangle.
TEST_F(ResizeFrameTest, RepaintsDuringTheTrackDrawTheTrackerAsAtThePress) {
    const QRect client = Client()->rect();
    QImage before(client.size(), QImage::Format_RGB32);
    before = FramePainting(QRegion(client), before);
    ASSERT_TRUE(ShowsOneTrackerWhole(before, kEditAtPress, kEditDragged));

    const QRegion swept = QRegion(QRect(QPoint(290, 100), kDraggedTo + QPoint(10, 10)))
                              .subtracted(QRegion(kEditAtPress.adjusted(0, 0, -10, -10)));
    QImage held;
    ResizeEdit([&] { held = FramePainting(swept, before); });

    ASSERT_FALSE(held.isNull());
    EXPECT_TRUE(ShowsOneTrackerWhole(held, kEditAtPress, kEditDragged));
}

} // namespace
