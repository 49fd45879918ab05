// What the frame shows, read from screenshots of its client area: white where no control
// lies, the selected controls' trackers in black, the bitmap in the picture, and a track's
// feedback as a dotted outline over the frame and the controls alike. The frame is painted
// from Qt's paint events, once for each repaint the program asks for.
#include <QLabel>
#include <QPaintEvent>

#include <algorithm>
#include <cstdint>
#include <span>

#include "platform/decoders/module_resources.h"
#include "platform/qt/track/qt_track_overlay.h"
#include "resources/resource.h"
#include "tests/integration/qt_harness.h"

namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);

// The tracker of the edit at (160, 110)-(300, 250): a line one pixel outside it and eight
// 5-pixel handles outside it, at the corners and centred on the sides.
const QRect kEditTracker[] = {
    QRect(159, 109, 142, 1), QRect(159, 250, 142, 1), // top and bottom lines
    QRect(159, 109, 1, 142), QRect(300, 109, 1, 142), // left and right lines
    QRect(155, 105, 5, 5),   QRect(300, 105, 5, 5),   // top-left, top-right
    QRect(300, 250, 5, 5),   QRect(155, 250, 5, 5),   // bottom-right, bottom-left
    QRect(227, 105, 5, 5),   QRect(300, 177, 5, 5),   // top, right
    QRect(227, 250, 5, 5),   QRect(155, 177, 5, 5),   // bottom, left
};

bool InAny(const std::vector<QRect>& rects, QPoint point) {
    return std::any_of(rects.begin(), rects.end(),
                       [&](const QRect& r) { return r.contains(point); });
}

class PaintingTest : public ProgramTest {
protected:
    std::vector<QRect> ControlRects() const {
        std::vector<QRect> rects;
        for (const ProgramControl& control : kProgramControls)
            rects.push_back(WidgetOf(Control(control))->geometry());
        return rects;
    }
};

// Every pixel outside the controls is checked: black exactly where a tracker is drawn.
TEST_F(PaintingTest, ClientAreaIsWhiteWithTheSelectedTrackersInBlack) {
    const struct {
        const char* what;
        bool selectEdit;
        std::vector<QRect> black;
    } rows[] = {
        {"nothing selected", false, {}},
        {"the edit selected", true, {std::begin(kEditTracker), std::end(kEditTracker)}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.selectEdit) Click(kProgramControls[2].inside);
        const QImage shown = Grab();
        ASSERT_EQ(shown.size(), QSize(480, 400));
        const std::vector<QRect> controls = ControlRects();
        int wrong = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (InAny(controls, QPoint(x, y))) continue;
                const QRgb expected = InAny(row.black, QPoint(x, y)) ? kBlack : kWhite;
                if (shown.pixel(x, y) != expected && wrong++ < 10)
                    ADD_FAILURE() << "pixel " << x << "," << y;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST_F(PaintingTest, AnInvalidatedFrameIsPaintedOnceByUpdateWindowOrByTheLoop) {
    PaintCounter counter(Client());
    UpdateWindow(FrameWindow()); // nothing is invalid: nothing to paint
    EXPECT_EQ(counter.paints, 0);

    InvalidateRect(FrameWindow(), nullptr, TRUE);
    EXPECT_EQ(counter.paints, 0) << "only scheduled";
    UpdateWindow(FrameWindow());
    EXPECT_EQ(counter.paints, 1);
    UpdateWindow(FrameWindow());
    Settle();
    EXPECT_EQ(counter.paints, 1);

    InvalidateRect(FrameWindow(), nullptr, TRUE);
    Play({}); // the program's loop lets Qt paint what is invalid
    EXPECT_EQ(counter.paints, 2);
}

// The edit, selected, is dragged so that the feedback crosses the button and white space:
// every other pixel of its outline is inverted, over the frame's painting and over the
// button alike, and nothing else changes. Afterwards the feedback is gone.
TEST_F(PaintingTest, TrackFeedbackIsADottedOutlineAboveTheControls) {
    const QPoint press = kProgramControls[2].inside;
    const QPoint to = press + QPoint(-80, -60);
    Click(press);
    const QImage before = Grab();
    QImage during;
    Play({[&] { Press(press); }, [&] { Move(press + QPoint(-40, -30)); }, [&] { Move(to); },
          [&] { during = Grab(); }, [&] { Release(to); }});

    const QRect feedback(QPoint(80, 50), QPoint(219, 189)); // the edit moved by (-80, -60)
    ASSERT_EQ(during.size(), before.size());
    int inverted = 0;
    int wrong = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            const bool onOutline =
                feedback.contains(x, y) && !feedback.adjusted(1, 1, -1, -1).contains(x, y);
            const bool dot = onOutline && (x + y) % 2 == 0;
            const QRgb expected = dot ? (before.pixel(x, y) ^ 0x00FFFFFF) : before.pixel(x, y);
            if (during.pixel(x, y) != expected && wrong++ < 10)
                ADD_FAILURE() << "pixel " << x << "," << y;
            inverted += dot ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(inverted, 200);
    EXPECT_NE(during.pixel(80, 100), before.pixel(80, 100)) << "a dot over the button";
    EXPECT_FALSE(Overlay()->Showing());
    EXPECT_EQ(Frame().m_ctlEdit.m_rect, CRect(80, 50, 220, 190));
}

// The colour of a pixel of the picture resource, read from its bytes: a 24-bit bitmap, its
// rows stored bottom up, each padded to four bytes.
QRgb ResourcePixel(std::span<const std::uint8_t> dib, int x, int y) {
    auto dword = [&dib](std::size_t at) {
        return static_cast<std::int32_t>(dib[at] | dib[at + 1] << 8 | dib[at + 2] << 16 |
                                         dib[at + 3] << 24);
    };
    const std::size_t headerSize = static_cast<std::size_t>(dword(0));
    const int width = dword(4);
    const int height = dword(8);
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    const std::size_t at = headerSize + static_cast<std::size_t>(height - 1 - y) * stride +
                           static_cast<std::size_t>(x) * 3;
    return qRgb(dib[at + 2], dib[at + 1], dib[at]);
}

// The picture lies under the list box and the button; dragged out from under them it shows
// the middle of the 136 by 310 bitmap, clipped to its own 60 by 60 pixels.
TEST_F(PaintingTest, PictureMovedIntoTheOpenShowsTheMiddleOfTheBitmap) {
    const auto dib = FindModuleResource(RT_BITMAP, IDB_PICTURE);
    ASSERT_TRUE(dib.has_value());
    Drag(kProgramControls[0].inside, kProgramControls[0].inside + QPoint(330, 200));
    const QRect picture(340, 210, 60, 60);
    ASSERT_EQ(WidgetOf(Frame().m_ctlStatic)->geometry(), picture);

    const QImage shown = Grab();
    const QPoint offset((136 - 60) / 2, (310 - 60) / 2);
    int wrong = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb expected = ResourcePixel(*dib, x + offset.x(), y + offset.y());
            if (shown.pixel(picture.topLeft() + QPoint(x, y)) != expected && wrong++ < 10)
                ADD_FAILURE() << "pixel " << x << "," << y << " of the picture";
        }
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace
