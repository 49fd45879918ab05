// Short of address space, a start either ends with one line and exit code 1 or shows a window
// that is painted, at every limit: never a crash, a screenful of warnings from Qt, fontconfig or
// GLib, or a window mapped and left unpainted. The limits run through the band where the start
// once failed each time in another of those ways, and one start asks for a window whose surface
// (36 MB) the address space left cannot hold, though the rest of the start fits.
#include <gtest/gtest.h>

#include <signal.h>

#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/e2e/pellodex_window.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/x_display.h"

namespace {

struct StartCase {
    int limitKb;
    std::vector<std::string> arguments;
};

void PrintTo(const StartCase& start, std::ostream* out) {
    *out << start.limitKb << " KB";
    for (const std::string& argument : start.arguments)
        *out << " " << argument;
}

// A window Qt could not paint stays one plain colour; the program's window shows many.
bool ShowsMoreThanOneColour(const QImage& image) {
    if (image.isNull()) return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first) return true;
        }
    }
    return false;
}

class StartInTheMemoryBand : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartInTheMemoryBand, EndsWithOneLineOrShowsAPaintedWindow) {
#ifdef PELLODEX_SANITIZED
    GTEST_SKIP() << "the sanitizers' shadow memory alone takes terabytes of address space";
#endif
    const QTemporaryDir runtimeDirectory;
    std::vector<std::string> command = {"/bin/sh", "-c",
                                        "ulimit -v " + std::to_string(GetParam().limitKb) +
                                            " && exec \"$0\" \"$@\"",
                                        PELLODEX_BINARY};
    command.insert(command.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    ChildProcess program(command, {"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
                                   "XDG_RUNTIME_DIR=" + runtimeDirectory.path().toStdString()});
    ASSERT_TRUE(program.Started());

    // A start that runs short may map its window before it ends.
    std::string window;
    std::optional<int> exitCode;
    XDisplay x;
    bool painted = false;
    WaitUntil(
        [&] {
            exitCode = program.WaitForExit(std::chrono::milliseconds(0));
            if (exitCode) return true;
            if (window.empty()) {
                const CommandResult found = RunCommand({PELLODEX_XDOTOOL, "search", "--onlyvisible",
                                                        "--pid", std::to_string(program.Pid())});
                window = found.output.substr(0, found.output.find('\n'));
            }
            painted = !window.empty() && ShowsMoreThanOneColour(x.Capture(std::stoul(window)));
            return painted;
        },
        kStartTimeout);
    const std::string said = program.ErrorOutput();
    if (exitCode) {
        EXPECT_EQ(*exitCode, 1) << said;
        EXPECT_EQ(said.rfind("pellodex: ", 0), 0u) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "more than one line:\n" << said;
        return;
    }
    EXPECT_TRUE(painted) << (window.empty() ? "neither a window nor an end"
                                            : "a window never painted")
                         << " within the start-up time:\n"
                         << said;
    ::kill(program.Pid(), SIGTERM);
    EXPECT_EQ(program.WaitForExit(kExitTimeout), std::optional<int>(0));
    EXPECT_EQ(program.ErrorOutput(), "");
}

std::vector<StartCase> Starts() {
    std::vector<StartCase> starts;
    for (int limit = 108000; limit <= 116000; limit += 500)
        starts.push_back({limit, {}});
    starts.push_back({140000, {"-qwindowgeometry", "3000x3000"}});
    return starts;
}

INSTANTIATE_TEST_SUITE_P(Limits, StartInTheMemoryBand, ::testing::ValuesIn(Starts()),
                         [](const auto& paramInfo) {
                             return std::to_string(paramInfo.param.limitKb) + "KB" +
                                    (paramInfo.param.arguments.empty() ? "" : "_LargeWindow");
                         });

} // namespace
