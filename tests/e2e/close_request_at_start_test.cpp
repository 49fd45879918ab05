// A window manager may answer a program's first map request with a close request instead of
// showing the window. The program, which waits a little for its new window to be shown before
// it paints, then ends as after any close, with exit code 0.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tests/e2e/child_process.h"
#include "tests/e2e/pellodex_window.h"
#include "tests/e2e/x_display.h"

namespace {

TEST(CloseRequestAtStart, EndsTheProgramWithExitCodeZero) {
    XDisplay x;
    ASSERT_TRUE(x.IsOpen()) << "no X display: the tests run under xvfb-run";
    char runtimeDir[] = "/tmp/pellodex-e2e-runtime-XXXXXX"; // private to the user, as Qt wants
    ASSERT_NE(mkdtemp(runtimeDir), nullptr);
    // The window is never mapped, so after the close nothing else reaches the program: no
    // exposure, no pointer move, no other event that would wake it.
    x.RedirectMapRequests();
    ChildProcess program(std::string(PELLODEX_BINARY),
                         {"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
                          std::string("XDG_RUNTIME_DIR=") + runtimeDir});
    ASSERT_TRUE(program.Started());
    EXPECT_NE(x.CloseOnMapRequest(kStartTimeout), 0u) << "the program asked to map no window";
    const std::optional<int> exitCode = program.WaitForExit(kExitTimeout);
    EXPECT_TRUE(exitCode.has_value()) << "the program is still running: it lost the close request\n"
                                      << program.ErrorOutput();
    if (exitCode) {
        EXPECT_EQ(*exitCode, 0) << program.ErrorOutput();
    }
    std::filesystem::remove_all(runtimeDir);
}

} // namespace
