// A drag follows the pointer whatever happens to the window meanwhile: another client may
// shrink the frame to almost nothing in the middle of a move, and the control still lands
// where the pointer let go of it once the frame has its size back.
#include <QImage>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/pellodex_window.h"

static std::string SizeText(const QSize& size) {
    return std::to_string(size.width()) + " by " + std::to_string(size.height());
}

// For the case names and failure messages.
static void PrintTo(const QSize& size, std::ostream* out) {
    *out << SizeText(size);
}

namespace {

class DragWhileWindowResized : public PellodexWindow, public ::testing::WithParamInterface<QSize> {
protected:
    // Resizes the window as another client does, and waits until its geometry says so: the
    // events sent after that reach the program after it has seen the new size.
    void ResizeWindow(QSize size) {
        Xdotool({"windowsize", WindowId(), std::to_string(size.width()),
                 std::to_string(size.height())});
        EXPECT_TRUE(WaitUntil([&] { return m_x.WindowSize(m_window) == size; }, kScreenTimeout))
            << "the window is " << SizeText(m_x.WindowSize(m_window)) << ", not " << SizeText(size);
    }
};

TEST_P(DragWhileWindowResized, MovesTheControlByThePointersMovement) {
    const QSize normal = m_x.WindowSize(m_window);
    ASSERT_FALSE(normal.isEmpty());
    Layout layout;
    const QPoint grab = layout.rects[kEdit].Center();
    const QPoint halfway = grab + QPoint(20, 10);
    const QPoint end = grab + QPoint(40, 20);

    ASSERT_NO_FATAL_FAILURE(BeginDrag(grab, halfway - grab));
    ResizeWindow(GetParam());
    std::vector<std::string> commands = MoveTo(halfway + QPoint(10, 5));
    const std::vector<std::string> last = MoveTo(end);
    commands.insert(commands.end(), last.begin(), last.end());
    commands.insert(commands.end(), {"mouseup", "1"});
    Xdotool(commands);
    // The program lets go of the pointer when its track has taken the release.
    EXPECT_TRUE(WaitUntilPointerFree()) << "the drag did not end on the release";
    ResizeWindow(normal);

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
