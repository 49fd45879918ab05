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
#include "tests/e2e/held_drag.h"
#include "tests/e2e/screen_layout.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/wayland/headless_sway.h"
#include "tests/e2e/wayland/virtual_pointer.h"

using namespace std::chrono_literals;

namespace {

constexpr std::chrono::seconds kStartTimeout{20};
constexpr int kScreenWidth = 1024; // the headless output's size
constexpr int kScreenHeight = 768;

// The compositor keeps drawing the cursor while a button is held: the pixels it may cover, at
// the pointer's place, are left out.
QRect CursorArea(QPoint pointer) {
    return QRect(pointer - QPoint(20, 20), QSize(48, 48));
}

class MidDragPixels : public ::testing::TestWithParam<HeldDrag> {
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
    const HeldDrag& gesture = GetParam();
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
        const Differences found =
            Compare(Settled(), before, CursorArea(gesture.heldAt[held] + m_origin), 1);
        const QSize size = gesture.outline[held];
        EXPECT_EQ(found.offEdges, 0) << "held at point " << held << ": " << found.offEdges << " of "
                                     << found.count << " changed pixels lie off the outline";
        EXPECT_EQ(found.bounds.size(), size)
            << "held at point " << held << ": the changed pixels span " << found.bounds.width()
            << " x " << found.bounds.height();
    }
    m_pointer->ReleaseLeft();
}

INSTANTIATE_TEST_SUITE_P(Gestures, MidDragPixels, ::testing::ValuesIn(HeldDrags()),
                         [](const auto& each) { return std::string(each.param.name); });

} // namespace
