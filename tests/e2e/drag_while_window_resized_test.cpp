// A drag follows the pointer whatever happens to the window meanwhile: another client may
// shrink the frame to almost nothing in the middle of a move, and the control still lands
// where the pointer let go of it once the frame has its size back.
#include <QImage>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/pellodex_window.h"

// For the case names and failure messages.
static void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << " by " << size.height();
}

namespace {

class DragWhileWindowResized : public PellodexWindow,
                               public ::testing::WithParamInterface<QSize> {};

TEST_P(DragWhileWindowResized, MovesTheControlByThePointersMovement) {
    const QSize normal = m_x.Capture(m_window).size();
    ASSERT_FALSE(normal.isEmpty());
    Layout layout;
    const QPoint grab = layout.rects[kEdit].Center();
    const QPoint halfway = grab + QPoint(20, 10);
    const QPoint end = grab + QPoint(40, 20);

    std::vector<std::string> commands = MoveTo(grab);
    auto append = [&](std::vector<std::string> more) {
        commands.insert(commands.end(), more.begin(), more.end());
    };
    append({"sleep", "0.05", "mousedown", "1", "sleep", "0.05"});
    append(MoveTo(halfway));
    append({"sleep", "0.1", "windowsize", WindowId(), std::to_string(GetParam().width()),
            std::to_string(GetParam().height()), "sleep", "0.2"});
    append(MoveTo(halfway + QPoint(10, 5)));
    append({"sleep", "0.05"});
    append(MoveTo(end));
    append({"sleep", "0.05", "mouseup", "1", "sleep", "0.1"});
    append({"windowsize", WindowId(), std::to_string(normal.width()),
            std::to_string(normal.height())});
    Xdotool(commands);

    layout.rects[kEdit] = layout.rects[kEdit].Offset(40, 20);
    ExpectScreen(layout.Select(kEdit), "a move of the edit control by (40, 20) with the window " +
                                           std::to_string(GetParam().width()) + " by " +
                                           std::to_string(GetParam().height()) + " halfway");
}

// One pixel square leaves no room below the menu bar; the others keep a sliver of it.
INSTANTIATE_TEST_SUITE_P(Sizes, DragWhileWindowResized,
                         ::testing::Values(QSize(1, 1), QSize(480, 5), QSize(1, 200),
                                           QSize(120, 60)),
                         [](const auto& paramInfo) {
                             return std::to_string(paramInfo.param.width()) + "x" +
                                    std::to_string(paramInfo.param.height());
                         });

} // namespace
