// The entry of the test programs that run Qt in-process (the integration tests and the
// contract suite): Qt's offscreen platform unless another is asked for, and one QApplication
// for the whole run; each test installs a backend of its own.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

#include "tests/support/private_runtime_directory.h"

int main(int argc, char** argv) {
    // Test discovery runs this binary without the test environment: no display is needed.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    EnsureRuntimeDirectory();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
