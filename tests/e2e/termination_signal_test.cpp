// SIGTERM (a session ending, kill) and SIGINT (Ctrl+C in the terminal) ask the program to
// close, as the close box does: the frame is destroyed through the message loop and the
// program ends with exit code 0, also in the middle of a drag.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <tuple>

#include "tests/e2e/pellodex_window.h"

namespace {

class TerminationSignal : public PellodexWindow,
                          public ::testing::WithParamInterface<std::tuple<int, When>> {};

TEST_P(TerminationSignal, ClosesTheWindowAndEndsWithExitCodeZero) {
    const auto [signalNumber, when] = GetParam();
    BeginDragIf(when);
    ASSERT_EQ(::kill(m_program->Pid(), signalNumber), 0);
    EXPECT_EQ(ExitCodeWithin(kExitTimeout), 0);
    EndDragIf(when);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignal,
                         ::testing::Combine(::testing::Values(SIGTERM, SIGINT),
                                            ::testing::Values(When::Idle, When::DuringADrag)),
                         [](const auto& paramInfo) {
                             const int signalNumber = std::get<0>(paramInfo.param);
                             return std::string(signalNumber == SIGTERM ? "Sigterm" : "Sigint") +
                                    WhenName(std::get<1>(paramInfo.param));
                         });

} // namespace
