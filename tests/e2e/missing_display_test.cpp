// Started where Qt cannot show a window (no display, a display or a Wayland compositor that
// does not answer, a platform plugin that cannot be loaded), the program says in one line what is
// missing and what to do, and ends with exit code 1 instead of the toolkit's abort.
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
    std::vector<std::string> lineNames; // what the one line must name
};

void PrintTo(const StartWithout& start, std::ostream* out) {
    *out << start.name;
}

class StartWithoutAPlatform : public ::testing::TestWithParam<StartWithout> {};

TEST_P(StartWithoutAPlatform, PrintsOneLineAndEndsWithExitCodeOne) {
    ChildProcess program(PELLODEX_BINARY, GetParam().environment);
    ASSERT_TRUE(program.Started());
    const std::optional<int> exitCode = program.WaitForExit(kExitTimeout);
    ASSERT_TRUE(exitCode.has_value()) << "the program is still running";
    const std::string output = program.ErrorOutput();
    EXPECT_EQ(*exitCode, 1) << output;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    for (const std::string& name : GetParam().lineNames)
        EXPECT_NE(output.find(name), std::string::npos) << "no \"" << name << "\" in: " << output;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Starts, StartWithoutAPlatform, ::testing::Values(
    StartWithout{"NoDisplaySet", {"DISPLAY", "QT_QPA_PLATFORM"}, {"DISPLAY is not set", "make run"}},
    StartWithout{"DisplayNotThere", {"DISPLAY=:999", "QT_QPA_PLATFORM"}, {"\":999\"", "make run"}},
    StartWithout{"UnknownPlatformPlugin", {"QT_QPA_PLATFORM=nosuch"}, {"\"nosuch\"", "QT_QPA_PLATFORM"}},
    StartWithout{"WaylandCompositorNotThere", {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=/nonexistent/wayland-0", "DISPLAY"},
                 {"\"/nonexistent/wayland-0\" named by WAYLAND_DISPLAY does not answer"}},
    StartWithout{"WaylandSessionWithNeitherDisplay", {"QT_QPA_PLATFORM", "XDG_SESSION_TYPE=wayland",
                                                      "WAYLAND_DISPLAY=/nonexistent/wayland-0", "DISPLAY"},
                 {"\"/nonexistent/wayland-0\"", "DISPLAY is not set", "make run"}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
// clang-format on

} // namespace
