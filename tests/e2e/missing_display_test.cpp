// Started where Qt cannot show a window (no display, a display or a Wayland compositor that
// does not answer, a platform plugin that cannot be loaded), or where it would show one the
// program cannot draw in (a scale factor out of range, a display of 8 bits per pixel), the
// program says in one line what is wrong and what to do, and ends with exit code 1 instead of
// the toolkit's abort, a window nobody sees or a black one.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/e2e/pellodex_window.h"

namespace {

struct StartWithout {
    const char* name;
    std::vector<std::string> environment;
    std::vector<std::string> lineNames;   // what the one line must name
    const char* xServerScreen = nullptr;  // a virtual X display of this screen to start it on
    std::vector<std::string> arguments{}; // what the program is started with
};

// The program alone, or on a virtual X display of its own, which xvfb-run numbers itself. There
// the program gets a time limit below the test's, so that one that does not end is stopped and
// xvfb-run takes its display away.
std::vector<std::string> Command(const StartWithout& start) {
    std::vector<std::string> command{PELLODEX_BINARY};
    if (start.xServerScreen != nullptr) {
        command = {"/bin/sh", "-c",
                   std::string("exec xvfb-run -a -s '-screen 0 ") + start.xServerScreen +
                       "' timeout 8 \"$0\" \"$@\"",
                   PELLODEX_BINARY};
    }
    command.insert(command.end(), start.arguments.begin(), start.arguments.end());
    return command;
}

void PrintTo(const StartWithout& start, std::ostream* out) {
    *out << start.name;
}

class StartWithoutAPlatform : public ::testing::TestWithParam<StartWithout> {};

TEST_P(StartWithoutAPlatform, PrintsOneLineAndEndsWithExitCodeOne) {
    ChildProcess program(Command(GetParam()), GetParam().environment);
    ASSERT_TRUE(program.Started());
    const std::optional<int> exitCode = program.WaitForExit(kExitTimeout);
    ASSERT_TRUE(exitCode.has_value()) << "the program is still running";
    const std::string output = program.ErrorOutput();
    EXPECT_EQ(*exitCode, 1) << output;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    for (const std::string& name : GetParam().lineNames)
        EXPECT_NE(output.find(name), std::string::npos) << "no \"" << name << "\" in: " << output;
    EXPECT_EQ(output.find("make"), std::string::npos) << output;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Starts, StartWithoutAPlatform, ::testing::Values(
    StartWithout{"NoDisplaySet", {"DISPLAY", "QT_QPA_PLATFORM"}, {"DISPLAY is not set", "WAYLAND_DISPLAY"}},
    StartWithout{"DisplayNotThere", {"DISPLAY=:999", "QT_QPA_PLATFORM"}, {"\":999\"", "WAYLAND_DISPLAY"}},
    StartWithout{"UnknownPlatformPlugin", {"QT_QPA_PLATFORM=nosuch"}, {"\"nosuch\"", "QT_QPA_PLATFORM"}},
    // Qt's -platform and -display come before the environment, and the line names them.
    StartWithout{"UnknownPlatformPluginOnTheCommandLine", {"QT_QPA_PLATFORM"},
                 {"plugin \"nosuch\" named by -platform"}, nullptr, {"-platform", "nosuch"}},
    StartWithout{"DisplayOnTheCommandLineNotThere", {"DISPLAY=", "QT_QPA_PLATFORM"},
                 {"\":399\" named by -display"}, nullptr, {"-display", ":399"}},
    StartWithout{"WaylandCompositorNotThere", {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=/nonexistent/wayland-0", "DISPLAY"},
                 {"\"/nonexistent/wayland-0\" named by WAYLAND_DISPLAY does not answer"}},
    StartWithout{"WaylandSessionWithNeitherDisplay", {"QT_QPA_PLATFORM", "XDG_SESSION_TYPE=wayland",
                                                      "WAYLAND_DISPLAY=/nonexistent/wayland-0", "DISPLAY"},
                 {"\"/nonexistent/wayland-0\"", "DISPLAY is not set"}},
    // The display of the suite answers; what it would show is the trouble.
    StartWithout{"ScaleFactorZero", {"QT_QPA_PLATFORM=xcb", "QT_SCALE_FACTOR=0"}, {"QT_SCALE_FACTOR", "0.1 to 10"}},
    StartWithout{"ScaleFactorNotANumber", {"QT_QPA_PLATFORM=xcb", "QT_SCALE_FACTOR=nan"}, {"\"nan\""}},
    StartWithout{"ScaleFactorNegative", {"QT_QPA_PLATFORM=xcb", "QT_SCALE_FACTOR=-2"}, {"\"-2\""}},
    StartWithout{"ScaleFactorHuge", {"QT_QPA_PLATFORM=xcb", "QT_SCALE_FACTOR=1000"}, {"\"1000\""}},
    StartWithout{"ScreenScaleFactorNotANumber", {"QT_QPA_PLATFORM=xcb", "QT_SCREEN_SCALE_FACTORS=1;abc"},
                 {"QT_SCREEN_SCALE_FACTORS", "\"abc\""}},
    StartWithout{"EightBitDisplay", {"QT_QPA_PLATFORM=xcb"}, {"8 bits per pixel", "at least 16"}, "640x480x8"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
// clang-format on

} // namespace
