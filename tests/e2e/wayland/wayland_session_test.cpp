// In a Wayland session without X the program's window is a native Wayland toplevel: the
// compositor sees it under the program's title and desktop id, and the desktop's close request
// ends the program with exit code 0, as the close box does on X11. Each case has a compositor
// of its own and a program of its own; the X display of the other end-to-end cases is out of
// reach of both.
#include <gtest/gtest.h>

#include <signal.h>

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/wayland/headless_sway.h"

using namespace std::chrono_literals;

namespace {

constexpr std::chrono::seconds kStartTimeout{20};
constexpr std::chrono::seconds kExitTimeout{10};

// How Qt comes to choose its Wayland platform: named outright, or left to Qt in a session that
// says it is a Wayland one, as a Wayland desktop starts its programs.
struct PlatformChoice {
    const char* name;
    std::vector<std::string> environment;
};

void PrintTo(const PlatformChoice& choice, std::ostream* out) {
    *out << choice.name;
}

class OnWayland : public ::testing::TestWithParam<PlatformChoice> {
protected:
    void SetUp() override {
        const std::string problem = m_compositor.WaitUntilReady(kStartTimeout);
        ASSERT_TRUE(problem.empty()) << problem;
        ASSERT_TRUE(m_programRuntime.isValid()) << "could not make the program's runtime directory";
        std::vector<std::string> environment = GetParam().environment;
        // Without DISPLAY the program cannot fall back to X11: a window the compositor sees is
        // the program's Wayland window.
        environment.insert(environment.end(),
                           {"WAYLAND_DISPLAY=" + m_compositor.WaylandDisplay(),
                            "XDG_RUNTIME_DIR=" + m_programRuntime.path().toStdString(), "DISPLAY",
                            "WAYLAND_SOCKET"});
        m_program = std::make_unique<ChildProcess>(PELLODEX_BINARY, environment);
        ASSERT_TRUE(m_program->Started()) << "could not start " << PELLODEX_BINARY;
    }

    void TearDown() override {
        if (HasFailure()) SaveScreenshot();
        if (!m_program || !m_program->Started()) return;
        // A program still running ends as a session ending ends it, and cleanly: on the
        // sanitizer build a leak found at exit shows as a non-zero exit code here.
        if (!m_program->WaitForExit(0ms)) ::kill(m_program->Pid(), SIGTERM);
        const std::optional<int> exitCode = m_program->WaitForExit(kExitTimeout);
        EXPECT_EQ(exitCode, std::optional<int>(0)) << "the program did not end cleanly";
        if (HasFailure()) {
            std::cout << "What the program wrote on standard error:\n"
                      << m_program->ErrorOutput() << "\nWhat sway wrote:\n"
                      << m_compositor.Log() << "\n";
        }
    }

    // The program's toplevel, once the compositor has mapped it.
    std::optional<SwayView> WaitForProgramView() {
        std::vector<SwayView> views;
        std::optional<SwayView> found;
        bool ended = false;
        WaitUntil(
            [&] {
                views = m_compositor.Views();
                for (const SwayView& view : views) {
                    if (view.pid == m_program->Pid()) found = view;
                }
                ended = !found && m_program->WaitForExit(0ms).has_value();
                return found || ended;
            },
            kStartTimeout);
        if (ended) {
            ADD_FAILURE() << "the program ended at start-up:\n" << m_program->ErrorOutput();
        } else if (!found) {
            ADD_FAILURE() << "the compositor shows no view of the program (pid " << m_program->Pid()
                          << ") within the start-up time; it shows " << Describe(views);
        }
        return found;
    }

    void SaveScreenshot() {
        const QString directory = QStringLiteral(PELLODEX_E2E_ARTIFACTS);
        QDir().mkpath(directory);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        QString name = QString("%1.%2.png").arg(test->test_suite_name(), test->name());
        name.replace('/', '_');
        const std::string path = (directory + "/" + name).toStdString();
        if (m_compositor.SaveScreenshot(path))
            std::cout << "The screen at the end: " << path << "\n";
    }

    HeadlessSway m_compositor;
    QTemporaryDir m_programRuntime{QDir::tempPath() + "/pellodex-e2e-program-XXXXXX"};
    std::unique_ptr<ChildProcess> m_program;
};

TEST_P(OnWayland, TheCompositorSeesTheToplevelWithTheTitleAndTheDesktopId) {
    const std::optional<SwayView> view = WaitForProgramView();
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(view->title, "Pellodex");
    EXPECT_EQ(view->appId, PELLODEX_APP_ID);
}

TEST_P(OnWayland, TheCompositorsCloseRequestEndsTheProgramWithExitCodeZero) {
    const std::optional<SwayView> view = WaitForProgramView();
    ASSERT_TRUE(view.has_value());
    ASSERT_TRUE(m_compositor.RequestClose(view->containerId)) << "swaymsg kill failed";
    const std::optional<int> exitCode = m_program->WaitForExit(kExitTimeout);
    ASSERT_TRUE(exitCode.has_value()) << "the program still runs after the close request";
    EXPECT_EQ(*exitCode, 0) << m_program->ErrorOutput();
    // On its way out the program waits for the compositor's answer to a round trip of its own;
    // only a compositor that does not answer makes it give up waiting, and say so.
    EXPECT_EQ(m_program->ErrorOutput().find("did not answer"), std::string::npos)
        << m_program->ErrorOutput();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Platforms, OnWayland, ::testing::Values(
    PlatformChoice{"Named", {"QT_QPA_PLATFORM=wayland", "XDG_SESSION_TYPE"}},
    PlatformChoice{"ChosenByQtInAWaylandSession", {"QT_QPA_PLATFORM", "XDG_SESSION_TYPE=wayland"}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
// clang-format on

} // namespace
