// The program keeps working where the system leaves it little: with 20 file descriptors in all,
// or 200,000 KB of address space, from its start. Qt paints a large control (the scroll bar made
// big) by handing pieces of its fills to a pool of threads, each of which takes a descriptor and
// a stack; here the window fills the screen, the controls are made large, and random gestures
// repaint them again and again. The program must answer to the end, close with exit code 0, and
// run on the threads it had once started.
//
// PELLODEX_SOAK_GESTURES sets how many random gestures each case makes (150 by default; 1500 for
// the long soak), PELLODEX_SOAK_SEED the seed of their random numbers.
#include <gtest/gtest.h>

#include <QDir>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/e2e/pellodex_window.h"

namespace {

struct Limit {
    const char* name;
    const char* ulimit; // the shell's ulimit arguments the program is started under
};

void PrintTo(const Limit& limit, std::ostream* out) {
    *out << limit.name;
}

int ThreadCount(pid_t pid) {
    return static_cast<int>(QDir(QString("/proc/%1/task").arg(pid))
                                .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                .size());
}

long EnvironmentNumber(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : fallback;
}

class GesturesUnderLimits : public PellodexWindow, public ::testing::WithParamInterface<Limit> {
protected:
    void SetUp() override {
#ifdef PELLODEX_SANITIZED
        // The sanitizers' shadow memory alone takes terabytes of address space.
        if (std::string(GetParam().ulimit).rfind("-v", 0) == 0)
            GTEST_SKIP() << "an address-space limit does not apply to a sanitized build";
#endif
        PellodexWindow::SetUp();
    }

    // The limit holds from the program's first instruction: the shell sets it and becomes the
    // program, with the same process id.
    std::vector<std::string> ProgramCommand() const override {
        return {"/bin/sh", "-c", std::string("ulimit ") + GetParam().ulimit + " && exec \"$0\"",
                PELLODEX_BINARY};
    }

    QSize Screen() const {
        return QSize(1024, 768);
    }

    // A point of the client area, away from its edges.
    QPoint RandomPoint(std::mt19937& random) {
        std::uniform_int_distribution<int> x(2, Screen().width() - m_origin.x() - 3);
        std::uniform_int_distribution<int> y(2, Screen().height() - m_origin.y() - 3);
        return QPoint(x(random), y(random));
    }

    // One gesture of the user's: a press somewhere and a drag to somewhere else, alone or with
    // Ctrl or Shift held, sometimes abandoned with Escape or a right-button press.
    std::vector<std::string> RandomGesture(std::mt19937& random) {
        const QPoint from = RandomPoint(random);
        const QPoint to = RandomPoint(random);
        const int kind = std::uniform_int_distribution<int>(0, 9)(random);
        std::vector<std::string> commands;
        auto append = [&](std::vector<std::string> more) {
            commands.insert(commands.end(), more.begin(), more.end());
        };
        const char* modifier = kind == 7 ? "ctrl" : kind == 8 ? "shift" : nullptr;
        if (modifier != nullptr) append({"keydown", modifier});
        append(MoveTo(from));
        append({"mousedown", "1"});
        for (int step = 1; step <= 3; ++step)
            append(MoveTo(from + (to - from) * step / 3));
        if (kind == 5) append({"key", "Escape"});
        if (kind == 6) append({"click", "3"});
        append({"mouseup", "1"});
        if (modifier != nullptr) append({"keyup", modifier});
        return commands;
    }
};

TEST_P(GesturesUnderLimits, TheProgramAnswersThroughRandomGesturesOnTheThreadsItStartedWith) {
    const long gestures = EnvironmentNumber("PELLODEX_SOAK_GESTURES", 150);
    const auto seed =
        static_cast<std::mt19937::result_type>(EnvironmentNumber("PELLODEX_SOAK_SEED", 20270101));
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));

    // The window fills the screen, and the scroll bar and the edit control are made large:
    // each is selected alone and its bottom-right handle dragged far down and right.
    Xdotool({"windowsize", WindowId(), std::to_string(Screen().width()),
             std::to_string(Screen().height())});
    ASSERT_TRUE(WaitUntil([&] { return m_x.WindowSize(m_window) == Screen(); }, kScreenTimeout));
    const Layout start;
    const int idleThreads = ThreadCount(m_program->Pid());
    for (const Control control : {kScrollBar, kEdit}) {
        const Box box = start.rects[control];
        Click(QPoint(box.right - 3, box.bottom - 3));
        const QPoint handle = HandleBox(box, Handle::BottomRight).Center();
        Drag(handle, QPoint(Screen().width() - m_origin.x() - 40 - 20 * control,
                            Screen().height() - m_origin.y() - 40 - 20 * control));
    }

    for (long gesture = 0; gesture < gestures; ++gesture) {
        ASSERT_NO_FATAL_FAILURE(Xdotool(RandomGesture(random))) << "gesture " << gesture + 1;
        ASSERT_FALSE(m_program->WaitForExit(std::chrono::milliseconds(0)).has_value())
            << "the program ended during gesture " << gesture + 1;
        if (gesture % 50 == 49) {
            // The program has taken every gesture so far once another client can grab the
            // pointer again.
            ASSERT_TRUE(WaitUntilPointerFree())
                << "the program hangs after gesture " << gesture + 1;
            EXPECT_EQ(ThreadCount(m_program->Pid()), idleThreads)
                << "the threads after gesture " << gesture + 1;
        }
    }
    ASSERT_TRUE(WaitUntilPointerFree()) << "the program hangs after the last gesture";
    EXPECT_EQ(ThreadCount(m_program->Pid()), idleThreads) << "the threads after the last gesture";
    // The close box still ends it, through its own loop, with exit code 0.
    ASSERT_TRUE(m_x.RequestClose(m_window));
    EXPECT_EQ(ExitCodeWithin(kExitTimeout), 0) << m_program->ErrorOutput();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Limits, GesturesUnderLimits, ::testing::Values(
    Limit{"TwentyDescriptors", "-n 20"},
    Limit{"AddressSpaceOf200000KB", "-v 200000"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
// clang-format on

} // namespace
