// The program's frame made smaller than its menu bar (another program may resize it to one
// pixel) keeps its client area's origin right under the bar: pointer positions, which are the
// client area's own, keep their meaning, so a drag in the middle of which the frame is made tiny
// still moves the control by exactly the pointer's movement.
#include <QTest>
#include <QWindow>
#include <ostream>

#include "platform/window_layer/window_layer.h"
#include "tests/integration/qt_harness.h"

// For failure messages.
static void PrintTo(const CRect& rect, std::ostream* out) {
    *out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
         << ")";
}

namespace {

const ProgramControl& kEdit = kProgramControls[2];

class TinyFrameTest : public ProgramTest {
protected:
    POINT ClientOrigin() const {
        // The screen's origin in client coordinates, turned around.
        POINT screen{0, 0};
        ScreenToClient(FrameWindow(), &screen);
        return POINT{-screen.x, -screen.y};
    }
};

TEST_F(TinyFrameTest, TheClientAreaStaysUnderTheMenuBarAtAnySize) {
    const QSize normal = TopLevel()->size();
    const POINT origin = ClientOrigin();
    const int barHeight = origin.y - TopLevel()->mapToGlobal(QPoint(0, 0)).y();
    ASSERT_GT(barHeight, 0) << "no menu bar above the client area";
    for (const QSize size : {QSize(1, 1), QSize(normal.width(), 3), QSize(1, 200), normal}) {
        SCOPED_TRACE(std::to_string(size.width()) + " by " + std::to_string(size.height()));
        TopLevel()->resize(size);
        Settle();
        const POINT now = ClientOrigin();
        EXPECT_EQ(now.x, origin.x);
        EXPECT_EQ(now.y, origin.y);
        RECT client{};
        GetClientRect(FrameWindow(), &client);
        EXPECT_EQ(client.right, size.width());
        EXPECT_EQ(client.bottom, std::max(0, size.height() - barHeight));
    }
}

// The pointer's positions are fixed in the native window, as a real pointer's are: they do not
// follow the client area wherever the toolkit might put it.
TEST_F(TinyFrameTest, ADragFollowsThePointerWhileTheFrameIsMadeTiny) {
    QWindow* native = TopLevel()->windowHandle();
    const QPoint clientInWindow = Client()->mapTo(TopLevel(), QPoint(0, 0));
    const QSize normal = TopLevel()->size();
    const QPoint grab = clientInWindow + kEdit.inside;
    const QPoint end = grab + QPoint(40, 20);
    Play({
        [=] { QTest::mousePress(native, Qt::LeftButton, {}, grab); },
        [=] { QTest::mouseMove(native, grab + QPoint(20, 10)); },
        [this] { TopLevel()->resize(1, 1); },
        [=] { QTest::mouseMove(native, grab + QPoint(30, 15)); },
        [=] { QTest::mouseMove(native, end); },
        [=] { QTest::mouseRelease(native, Qt::LeftButton, {}, end); },
        [=, this] { TopLevel()->resize(normal); },
    });
    CRect moved = kEdit.rect;
    moved.OffsetRect(40, 20);
    EXPECT_EQ(Control(kEdit).m_rect, moved);
}

} // namespace
