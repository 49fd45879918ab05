// Another X client may destroy the program's main window (xdotool windowclose, a session
// manager's cleanup). Nothing is left to show or to take input then, so the program ends as
// after a close: the frame is destroyed, its message loop ends, and the exit code is 0.
#include <gtest/gtest.h>

#include "tests/e2e/pellodex_window.h"

namespace {

class WindowDestroyedFromOutside : public PellodexWindow,
                                   public ::testing::WithParamInterface<When> {};

TEST_P(WindowDestroyedFromOutside, EndsTheProgramWithExitCodeZero) {
    BeginDragIf(GetParam());
    Xdotool({"windowclose", WindowId()});
    EXPECT_EQ(ExitCodeWithin(kExitTimeout), 0);
    EndDragIf(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Always, WindowDestroyedFromOutside,
                         ::testing::Values(When::Idle, When::DuringADrag),
                         [](const auto& paramInfo) {
                             return std::string(WhenName(paramInfo.param));
                         });

} // namespace
