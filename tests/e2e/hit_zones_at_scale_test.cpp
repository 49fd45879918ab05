// What answers the pointer is exactly what is drawn, at any scale of the toolkit: the device
// pixels a handle covers in black are those that show its resize cursor and start its track,
// and the pixels just beside it do neither.
#include <QImage>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/pellodex_window.h"

namespace {

bool IsBlack(const QImage& image, QPoint pixel) {
    return image.rect().contains(pixel) && (image.pixel(pixel) & 0xFFFFFF) == 0;
}

// The first and last pixel of the black run through a pixel, along one axis of the image.
struct BlackRun {
    int first = 0;
    int last = -1;
};

BlackRun BlackRunThrough(const QImage& image, QPoint pixel, QPoint step) {
    if (!IsBlack(image, pixel)) return BlackRun{};
    QPoint first = pixel, last = pixel;
    while (IsBlack(image, first - step))
        first -= step;
    while (IsBlack(image, last + step))
        last += step;
    return step.x() != 0 ? BlackRun{first.x(), last.x()} : BlackRun{first.y(), last.y()};
}

// A probe: a device pixel of the window and whether it lies on the handle as drawn.
struct Probe {
    QPoint pixel;
    bool onHandle;
    std::string where;
};

class HitZonesAtScale : public PellodexWindow, public ::testing::WithParamInterface<const char*> {
protected:
    std::vector<std::string> ProgramEnvironment() const override {
        std::vector<std::string> environment = PellodexWindow::ProgramEnvironment();
        environment.push_back(std::string("QT_SCALE_FACTOR=") + GetParam());
        return environment;
    }

    // A device pixel well inside the logical client pixel.
    QPoint Device(QPoint client) const {
        const double scale = std::stod(GetParam());
        return m_origin + QPoint(static_cast<int>(std::floor((client.x() + 0.5) * scale)),
                                 static_cast<int>(std::floor((client.y() + 0.5) * scale)));
    }

    void MoveToPixel(QPoint pixel) {
        Xdotool({"mousemove", "--window", WindowId(), std::to_string(pixel.x()),
                 std::to_string(pixel.y())});
    }

    void ClickPixel(QPoint pixel, Modifier modifier = Modifier::None) {
        Click(pixel - m_origin, modifier);
    }

    // Waits until the cursor on screen satisfies the condition; answers the last one seen.
    std::string WaitForCursor(const std::function<bool(const std::string&)>& condition) {
        std::string cursor;
        WaitUntil(
            [&] {
                cursor = m_x.CursorSignature();
                return condition(cursor);
            },
            kScreenTimeout);
        return cursor;
    }

    bool WaitForBlack(QPoint pixel, bool black) {
        return WaitUntil([&] { return IsBlack(m_x.Capture(m_window), pixel) == black; },
                         kScreenTimeout);
    }

    // The cursor the program answers a move onto the pixel with. The pointer comes from the
    // middle of the selected edit control, whose move cursor none of the probes expects, so
    // the answer is read only once the program has given it.
    std::string CursorAt(QPoint pixel) {
        MoveToPixel(Device(m_edit.Center()));
        WaitForCursor([this](const std::string& cursor) { return cursor == m_moveCursor; });
        MoveToPixel(pixel);
        return WaitForCursor([this](const std::string& cursor) { return cursor != m_moveCursor; });
    }

    // Whether the edit control is still selected after a click on the pixel: a click on its
    // handle tracks nothing and keeps it, a click beside it on empty space selects nothing.
    // A Ctrl click on the scroll bar after it shows when the program has handled both.
    bool EditSelectedAfterClickAt(QPoint pixel) {
        const QPoint editMark = Device(HandleBox(m_edit, Handle::TopLeft).Center());
        const QPoint scrollBarMark =
            Device(HandleBox(Layout().rects[kScrollBar], Handle::TopLeft).Center());
        ClickPixel(pixel);
        ClickPixel(Device(Layout().rects[kScrollBar].Center()), Modifier::Ctrl);
        EXPECT_TRUE(WaitForBlack(scrollBarMark, true)) << "the Ctrl click showed no selection";
        const bool selected = IsBlack(m_x.Capture(m_window), editMark);
        // Back to the edit control alone: a click on a selected control would keep the others.
        ClickPixel(Device(kEmptySpace));
        EXPECT_TRUE(WaitForBlack(scrollBarMark, false))
            << "a click on empty space kept a selection";
        ClickPixel(Device(m_edit.Center()));
        EXPECT_TRUE(WaitForBlack(editMark, true))
            << "a click on the edit control did not select it";
        return selected;
    }

    static constexpr QPoint kEmptySpace{400, 300};
    const Box m_edit = Layout().rects[kEdit];
    std::string m_moveCursor;
};

TEST_P(HitZonesAtScale, TheBottomRightHandleAnswersExactlyWhereItIsDrawn) {
    // A click's pointer move comes before its press, and the program answers the move with a
    // cursor before it paints what the press did: once the paint shows, the cursor on screen
    // is the one for the click's place.
    const QPoint handleMiddle = Device(HandleBox(m_edit, Handle::BottomRight).Center());
    ClickPixel(Device(m_edit.Center()));
    ASSERT_TRUE(WaitForBlack(handleMiddle, true)) << "the edit control's handle is not drawn";
    m_moveCursor = m_x.CursorSignature();
    ClickPixel(Device(kEmptySpace));
    ASSERT_TRUE(WaitForBlack(handleMiddle, false)) << "a click on empty space kept the selection";
    const std::string arrow = m_x.CursorSignature();
    ASSERT_NE(m_moveCursor, arrow) << "the middle of a control shows the arrow";
    ClickPixel(Device(m_edit.Center()));
    ASSERT_TRUE(WaitForBlack(handleMiddle, true)) << "the edit control's handle is not drawn";
    const std::string resize = CursorAt(handleMiddle);
    ASSERT_NE(resize, arrow) << "the bottom-right handle shows the arrow";

    const QImage capture = m_x.Capture(m_window);
    const BlackRun across = BlackRunThrough(capture, handleMiddle, QPoint(1, 0));
    const BlackRun down = BlackRunThrough(capture, handleMiddle, QPoint(0, 1));
    const int x = handleMiddle.x(), y = handleMiddle.y();
    const Probe probes[] = {
        {{across.first - 1, y}, false, "left of the handle"},
        {{across.first, y}, true, "the handle's first column"},
        {{across.last, y}, true, "the handle's last column"},
        {{across.last + 1, y}, false, "right of the handle"},
        {{x, down.first - 1}, false, "above the handle"},
        {{x, down.first}, true, "the handle's first row"},
        {{x, down.last}, true, "the handle's last row"},
        {{x, down.last + 1}, false, "below the handle"},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.where + " at device pixel (" + std::to_string(probe.pixel.x()) + ", " +
                     std::to_string(probe.pixel.y()) + ")");
        EXPECT_EQ(CursorAt(probe.pixel), probe.onHandle ? resize : arrow);
        EXPECT_EQ(EditSelectedAfterClickAt(probe.pixel), probe.onHandle);
    }
}

// At 1.25 and 1.75 a logical pixel covers one more device pixel on some rows and columns than
// on others: there a position only floored (at 1.25) or only rounded answers with the pixel
// beside the one drawn under it.
INSTANTIATE_TEST_SUITE_P(Scales, HitZonesAtScale,
                         ::testing::Values("1", "1.25", "1.5", "1.75", "2"),
                         [](const auto& paramInfo) {
                             std::string name = paramInfo.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return "ScaleFactor" + name;
                         });

} // namespace
