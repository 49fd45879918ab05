// The outline the compositor shows in sub-surfaces is the painted one, pixel for pixel: each
// gesture is played twice, each time in a compositor and a program of its own, once with the
// sub-surfaces and once with the painted outline (PELLODEX_PAINTED_FEEDBACK=1), and every
// screenshot of the first must be byte for byte the one the second took at the same step, a
// change of the window's state by the compositor in the middle of the drag included. Each play
// also shows which path it took: the program's protocol log (WAYLAND_DEBUG) holds the
// sub-surfaces' requests in the first and none in the second.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/held_drag.h"
#include "tests/e2e/screen_layout.h"
#include "tests/e2e/wayland/program_on_sway.h"

namespace {

struct SubSurfaceCase {
    const char* name;
    const char* gesture; // a row of the shared table (HeldDrags)
    // sway's commands on the program's window once the drag is held at its first point, each
    // followed by a screenshot: what a desktop does to a window under a drag.
    std::vector<std::string> midDrag;
};

void PrintTo(const SubSurfaceCase& each, std::ostream* out) {
    *out << each.name;
}

// Fullscreen on an output the tiled window fills already: a configure that keeps the window's
// size, which Qt answers with an expose of the whole window (QWaylandWindow::applyConfigure,
// qtwayland 6.4.2), flushed from the backing store. Floating: a configure of another size, in
// another place, under which the track starts its picture afresh.
const std::vector<SubSurfaceCase>& Cases() {
    static const std::vector<SubSurfaceCase> cases{
        {"MoveOne", "MoveOne", {}},
        {"MoveFive", "MoveFive", {}},
        {"Resize", "Resize", {}},
        {"RubberBand", "RubberBand", {}},
        {"MoveOneThroughAnExpose", "MoveOne", {"fullscreen enable", "fullscreen disable"}},
        {"ResizeThroughANewSize", "Resize", {"floating enable"}},
    };
    return cases;
}

const HeldDrag& GestureNamed(const std::string& name) {
    for (const HeldDrag& drag : HeldDrags()) {
        if (name == drag.name) return drag;
    }
    throw std::runtime_error("no gesture " + name);
}

// What one play showed, step by step, and the requests for sub-surfaces it made.
struct Play {
    std::vector<QImage> steps;
    std::vector<std::string> stepNames;
    int subSurfaces = 0;
    std::string problem;
};

int Occurrences(const std::string& text, const std::string& what) {
    int count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

Play PlayOnce(const SubSurfaceCase& each, bool painted) {
    Play play;
    ProgramOnSway session;
    play.problem = session.Start(
        {"WAYLAND_DEBUG=1", painted ? "PELLODEX_PAINTED_FEEDBACK=1" : "PELLODEX_PAINTED_FEEDBACK"});
    if (!play.problem.empty()) return play;
    const HeldDrag& gesture = GestureNamed(each.gesture);
    const auto take = [&](const std::string& name) {
        play.steps.push_back(session.Settled());
        play.stepNames.push_back(name);
    };
    for (const auto& [from, to] : gesture.before) {
        session.MoveTo(from);
        session.Pointer().PressLeft();
        session.MoveTo((from + to) / 2);
        session.MoveTo(to);
        session.Pointer().ReleaseLeft();
    }
    session.MoveAway();
    take("before the press");
    session.MoveTo(gesture.press);
    session.Pointer().PressLeft();
    const std::string window = "[pid=" + std::to_string(session.ProgramPid()) + "]";
    for (std::size_t held = 0; held < gesture.heldAt.size(); ++held) {
        session.MoveTo(gesture.heldAt[held]);
        take("held at point " + std::to_string(held));
        if (held != 0) continue;
        for (const std::string& command : each.midDrag) {
            if (!session.Compositor().Command(window, command)) {
                play.problem = "sway did not carry out " + command;
                return play;
            }
            take("held after " + command);
        }
    }
    session.Pointer().ReleaseLeft();
    session.MoveAway();
    take("after the release");
    play.subSurfaces = Occurrences(session.ErrorOutput(), ".get_subsurface(");
    return play;
}

int DifferingPixels(const QImage& one, const QImage& other, QRect& bounds) {
    int count = 0;
    for (int y = 0; y < std::min(one.height(), other.height()); ++y) {
        for (int x = 0; x < std::min(one.width(), other.width()); ++x) {
            if (one.pixel(x, y) == other.pixel(x, y)) continue;
            ++count;
            bounds |= QRect(x, y, 1, 1);
        }
    }
    return count;
}

void SaveForALook(const QImage& image, const std::string& name) {
    const QString dir = QStringLiteral(PELLODEX_E2E_ARTIFACTS);
    QDir().mkpath(dir);
    const QString path = dir + "/" + QString::fromStdString(name) + ".png";
    if (image.save(path)) std::cout << "saved " << path.toStdString() << "\n";
}

class SubSurfacePixels : public ::testing::TestWithParam<SubSurfaceCase> {};

TEST_P(SubSurfacePixels, ShowTheOutlineThePaintedOverlayShowsAtEveryStep) {
    const SubSurfaceCase& each = GetParam();
    const Play compositor = PlayOnce(each, false);
    ASSERT_TRUE(compositor.problem.empty()) << compositor.problem;
    const Play painted = PlayOnce(each, true);
    ASSERT_TRUE(painted.problem.empty()) << painted.problem;
    // Four edges a track; the painted play makes none.
    EXPECT_GE(compositor.subSurfaces, 4) << "the outline was not shown in sub-surfaces";
    EXPECT_EQ(painted.subSurfaces, 0) << "PELLODEX_PAINTED_FEEDBACK=1 left sub-surfaces on";
    ASSERT_EQ(compositor.steps.size(), painted.steps.size());
    for (std::size_t step = 0; step < compositor.steps.size(); ++step) {
        const QImage& shown = compositor.steps[step];
        const QImage& expected = painted.steps[step];
        ASSERT_FALSE(shown.isNull() || expected.isNull()) << "no screenshot " << step;
        if (shown == expected) continue;
        QRect bounds;
        const int count = DifferingPixels(shown, expected, bounds);
        ADD_FAILURE() << compositor.stepNames[step] << ": " << count
                      << " pixels differ from the painted outline's, within (" << bounds.x() << ", "
                      << bounds.y() << ") " << bounds.width() << " x " << bounds.height();
        SaveForALook(shown, std::string("SubSurfacePixels.") + each.name + ".step" +
                                std::to_string(step) + ".sub-surfaces");
        SaveForALook(expected, std::string("SubSurfacePixels.") + each.name + ".step" +
                                   std::to_string(step) + ".painted");
    }
}

// The desktop closes the window while the outline lies in its sub-surfaces: the program ends as
// it does at any close, with exit code 0 and no protocol error, and the compositor shows
// nothing of it, the outline included.
TEST(SubSurfacesMidDrag, ACloseRequestEndsTheProgramAndLeavesNothingOnScreen) {
    ProgramOnSway session;
    const std::string problem = session.Start({"WAYLAND_DEBUG=1", "PELLODEX_PAINTED_FEEDBACK"});
    ASSERT_TRUE(problem.empty()) << problem;
    const HeldDrag& gesture = GestureNamed("RubberBand");
    session.MoveTo(gesture.press);
    session.Pointer().PressLeft();
    session.MoveTo(gesture.heldAt.back());
    const QImage held = session.Settled();
    ASSERT_GE(Occurrences(session.ErrorOutput(), ".get_subsurface("), 4);
    const std::string window = "[pid=" + std::to_string(session.ProgramPid()) + "]";
    ASSERT_TRUE(session.Compositor().Command(window, "kill"));
    const std::optional<int> exitCode = session.WaitForExit(std::chrono::seconds(10));
    ASSERT_TRUE(exitCode.has_value()) << "the program still runs after the close request";
    EXPECT_EQ(*exitCode, 0);
    const std::string errors = session.ErrorOutput();
    EXPECT_EQ(errors.find("error"), std::string::npos) << errors.substr(errors.size() - 2000);
    session.Pointer().ReleaseLeft();
    session.MoveAway();
    const QImage after = session.Settled();
    QRect bounds;
    const int left = DifferingPixels(after, held, bounds);
    EXPECT_GT(left, 0) << "the window still shows";
    // With the window gone the output shows its background alone: every pixel the same.
    const QRgb background = after.pixel(0, 0);
    int others = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixel(x, y) != background) ++others;
        }
    }
    EXPECT_EQ(others, 0) << "pixels of the window or of its outline are left on the screen";
}

// At a scale of 2 a sub-surface's buffer pixel would not be one device pixel: the outline is
// painted, and shows, two device pixels wide. The output's scale changes once the window has
// shown at 1, so the feedback learnt ahead of the first track at that scale is not taken.
TEST(SubSurfacesAtAScaleOfTwo, AreNotMadeAndTheOutlineIsPaintedInstead) {
    ProgramOnSway session;
    const std::string problem = session.Start({"WAYLAND_DEBUG=1", "PELLODEX_PAINTED_FEEDBACK"});
    ASSERT_TRUE(problem.empty()) << problem;
    ASSERT_TRUE(session.Compositor().Command("", "output HEADLESS-1 scale 2"));
    const QImage before = session.Settled();
    const std::optional<QPoint> origin = FindClientOrigin(before);
    ASSERT_TRUE(origin.has_value()) << "no client area at a scale of 2";
    const HeldDrag& gesture = GestureNamed("RubberBand");
    const auto moveTo = [&](QPoint client) {
        session.Pointer().MoveTo(origin->x() + 2 * client.x(), origin->y() + 2 * client.y());
    };
    moveTo(gesture.press);
    session.Pointer().PressLeft();
    moveTo(gesture.heldAt.front());
    const QImage held = session.Settled();
    session.Pointer().ReleaseLeft();
    EXPECT_EQ(Occurrences(session.ErrorOutput(), ".get_subsurface("), 0);
    // The cursor, which the compositor draws twice as large too, is left out.
    const QPoint pointer = *origin + 2 * gesture.heldAt.front();
    const Differences found =
        Compare(held, before, QRect(pointer - QPoint(40, 40), QSize(96, 96)), 2);
    EXPECT_EQ(found.offEdges, 0);
    EXPECT_EQ(found.bounds.size(), gesture.outline.front() * 2);
}

INSTANTIATE_TEST_SUITE_P(Gestures, SubSurfacePixels, ::testing::ValuesIn(Cases()),
                         [](const auto& each) { return std::string(each.param.name); });

} // namespace
