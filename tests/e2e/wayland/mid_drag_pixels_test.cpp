// What a Wayland compositor shows while a drag is held: the window exactly as it was before the
// press, but for one dotted outline of the size the gesture gives. The pointer is a virtual one
// of the compositor's, so every press and move reaches the program as a user's would, and the
// compositor's own screenshots are compared.
#include <gtest/gtest.h>

#include <signal.h>

#include <QImage>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/e2e/screen_layout.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/wayland/headless_sway.h"
#include "tests/e2e/wayland/virtual_pointer.h"

using namespace std::chrono_literals;

namespace {

constexpr std::chrono::seconds kStartTimeout{20};
constexpr int kScreenWidth = 1024; // the headless output's size
constexpr int kScreenHeight = 768;

struct Gesture {
    const char* name;
    // Client coordinates: drags that make the selection first, each from one point to another
    // (a click where both are the same), then the press and the points it is held at.
    std::vector<std::pair<QPoint, QPoint>> before;
    QPoint press;
    std::vector<QPoint> heldAt;
    // The outline's size at each held point.
    std::vector<QSize> outline;
};

void PrintTo(const Gesture& gesture, std::ostream* out) {
    *out << gesture.name;
}

// (230, 180) lies in the edit alone, (299, 249) on its bottom-right handle once it is selected,
// (310, 95) on no control; the band from (3, 3) to (470, 390) takes all five.
const Gesture kGestures[] = {
    {"MoveOne",
     {{QPoint(230, 180), QPoint(230, 180)}},
     QPoint(230, 180),
     {QPoint(246, 191), QPoint(262, 203)},
     {QSize(140, 140), QSize(140, 140)}},
    {"MoveFive",
     {{QPoint(3, 3), QPoint(470, 390)}},
     QPoint(230, 180),
     {QPoint(250, 195), QPoint(270, 210)},
     {QSize(290, 340), QSize(290, 340)}},
    {"Resize",
     {{QPoint(230, 180), QPoint(230, 180)}},
     QPoint(299, 249),
     {QPoint(323, 268), QPoint(347, 287)},
     {QSize(164, 159), QSize(188, 178)}},
    {"RubberBand",
     {},
     QPoint(310, 95),
     {QPoint(365, 212), QPoint(420, 330)},
     {QSize(55, 117), QSize(110, 235)}},
};

// The pixels where two screenshots differ, as the rectangle around them and whether every one
// of them lies on that rectangle's edges.
struct Differences {
    int count = 0;
    QRect bounds;
    int offOutline = 0; // differing pixels inside the rectangle, off its four edges
};

// The compositor keeps drawing the cursor while a button is held: the pixels it may cover, at
// the pointer's place, are left out.
QRect CursorArea(QPoint pointer) {
    return QRect(pointer - QPoint(20, 20), QSize(48, 48));
}

Differences Compare(const QImage& shown, const QImage& before, QPoint pointer) {
    Differences found;
    std::vector<QPoint> points;
    const QRect cursor = CursorArea(pointer);
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) == before.pixel(x, y) || cursor.contains(x, y)) continue;
            points.emplace_back(x, y);
            found.bounds |= QRect(x, y, 1, 1);
        }
    }
    found.count = static_cast<int>(points.size());
    for (const QPoint& point : points) {
        const bool onEdge = point.x() == found.bounds.left() || point.x() == found.bounds.right() ||
                            point.y() == found.bounds.top() || point.y() == found.bounds.bottom();
        if (!onEdge) ++found.offOutline;
    }
    return found;
}

class MidDragPixels : public ::testing::TestWithParam<Gesture> {
protected:
    void SetUp() override {
        const std::string problem = m_compositor.WaitUntilReady(kStartTimeout);
        ASSERT_TRUE(problem.empty()) << problem;
        ASSERT_TRUE(m_programRuntime.isValid() && m_shots.isValid());
        m_program = std::make_unique<ChildProcess>(
            PELLODEX_BINARY,
            std::vector<std::string>{"QT_QPA_PLATFORM=wayland",
                                     "WAYLAND_DISPLAY=" + m_compositor.WaylandDisplay(),
                                     "XDG_RUNTIME_DIR=" + m_programRuntime.path().toStdString(),
                                     "DISPLAY", "WAYLAND_SOCKET", "PELLODEX_PAINTED_FEEDBACK"});
        ASSERT_TRUE(m_program->Started());
        m_pointer = std::make_unique<VirtualPointer>(m_compositor.WaylandDisplay(), kScreenWidth,
                                                     kScreenHeight);
        ASSERT_TRUE(m_pointer->Problem().empty()) << m_pointer->Problem();
        // Out of the way, where the window shows nothing but its white client area.
        m_pointer->MoveTo(kScreenWidth - 20, kScreenHeight - 20);
        std::optional<QPoint> origin;
        const bool shown = WaitUntil(
            [&] {
                origin = FindClientOrigin(Screenshot());
                return origin.has_value();
            },
            kStartTimeout);
        ASSERT_TRUE(shown) << "the window never showed its client area\n" << m_compositor.Log();
        m_origin = *origin;
    }

    void TearDown() override {
        m_pointer.reset();
        if (m_program && m_program->Started() && !m_program->WaitForExit(0ms))
            ::kill(m_program->Pid(), SIGTERM);
        if (m_program) m_program->WaitForExit(10s);
    }

    QImage Screenshot() {
        const std::string path = m_shots.filePath("shot.png").toStdString();
        if (!m_compositor.SaveScreenshot(path)) return {};
        return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    }

    // What the compositor shows once the program has handled what it was sent and the cursor
    // has been hidden (a tenth of a second after the pointer came to rest): the same in two
    // screenshots in a row.
    QImage Settled() {
        std::this_thread::sleep_for(300ms);
        QImage last = Screenshot();
        WaitUntil(
            [&] {
                QImage now = Screenshot();
                const bool same = !now.isNull() && now == last;
                last = std::move(now);
                return same;
            },
            5s);
        return last;
    }

    void MoveTo(QPoint client) {
        m_pointer->MoveTo(client.x() + m_origin.x(), client.y() + m_origin.y());
    }

    HeadlessSway m_compositor;
    QTemporaryDir m_programRuntime;
    QTemporaryDir m_shots;
    std::unique_ptr<ChildProcess> m_program;
    std::unique_ptr<VirtualPointer> m_pointer;
    QPoint m_origin;
};

TEST_P(MidDragPixels, AHeldDragShowsTheWindowAsBeforeButForItsOutline) {
    const Gesture& gesture = GetParam();
    for (const auto& [from, to] : gesture.before) {
        MoveTo(from);
        m_pointer->PressLeft();
        MoveTo((from + to) / 2);
        MoveTo(to);
        m_pointer->ReleaseLeft();
    }
    m_pointer->MoveTo(kScreenWidth - 20, kScreenHeight - 20);
    const QImage before = Settled();

    MoveTo(gesture.press);
    m_pointer->PressLeft();
    for (std::size_t held = 0; held < gesture.heldAt.size(); ++held) {
        MoveTo(gesture.heldAt[held]);
        const Differences found = Compare(Settled(), before, gesture.heldAt[held] + m_origin);
        const QSize size = gesture.outline[held];
        EXPECT_EQ(found.offOutline, 0)
            << "held at point " << held << ": " << found.offOutline << " of " << found.count
            << " changed pixels lie off the outline";
        EXPECT_EQ(found.bounds.size(), size)
            << "held at point " << held << ": the changed pixels span " << found.bounds.width()
            << " x " << found.bounds.height();
    }
    m_pointer->ReleaseLeft();
}

INSTANTIATE_TEST_SUITE_P(Gestures, MidDragPixels, ::testing::ValuesIn(kGestures),
                         [](const auto& each) { return std::string(each.param.name); });

} // namespace
