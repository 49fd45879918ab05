// A start with too little address space for the program ends it within seconds, with one line
// that says so and exit code 1, whichever of Qt's steps runs out first: never an abort, never a
// program that waits for good before its window shows.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>

#include "tests/e2e/child_process.h"
#include "tests/e2e/pellodex_window.h"

namespace {

class StartShortOfMemory : public ::testing::TestWithParam<int> {};

TEST_P(StartShortOfMemory, EndsWithOneLineAndExitCodeOne) {
#ifdef PELLODEX_SANITIZED
    GTEST_SKIP() << "the sanitizers' shadow memory alone takes terabytes of address space";
#endif
    const std::string limit = std::to_string(GetParam());
    const QTemporaryDir runtimeDirectory; // private to the user, as Qt wants it
    ChildProcess program(
        {"/bin/sh", "-c", "ulimit -v " + limit + " && exec \"$0\"", PELLODEX_BINARY},
        {"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
         "XDG_RUNTIME_DIR=" + runtimeDirectory.path().toStdString()});
    ASSERT_TRUE(program.Started());
    const std::optional<int> exitCode = program.WaitForExit(kStartTimeout);
    ASSERT_TRUE(exitCode.has_value()) << "the program still runs at ulimit -v " << limit << ":\n"
                                      << program.ErrorOutput();
    const std::string said = program.ErrorOutput();
    EXPECT_EQ(*exitCode, 1) << said;
    EXPECT_EQ(said.rfind("pellodex: ", 0), 0u) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "more than one line:\n" << said;
}

// In KB: from just enough to load the libraries to about what a start needs.
INSTANTIATE_TEST_SUITE_P(Limits, StartShortOfMemory, ::testing::Values(85000, 95000, 102400),
                         [](const auto& paramInfo) {
                             return std::to_string(paramInfo.param) + "KB";
                         });

} // namespace
