// The retirement's bound follows Qt's own frame-callback timeout, read as Qt reads it; and off
// Wayland neither of the Wayland client's races is worked around.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>

#include "platform/qt/wayland/qt_wayland_races.h"

using namespace std::chrono_literals;

namespace {

struct Timeout {
    const char* name;
    const char* value; // null: not set
    std::chrono::milliseconds giveUp;
};

void PrintTo(const Timeout& timeout, std::ostream* out) {
    *out << timeout.name;
}

// Sets the variable for one case and puts back what was there.
class FrameCallbackTimeoutTest : public ::testing::TestWithParam<Timeout> {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsSet(kName)) m_old = qgetenv(kName);
        if (GetParam().value != nullptr) {
            qputenv(kName, GetParam().value);
        } else {
            qunsetenv(kName);
        }
    }
    void TearDown() override {
        if (m_old) {
            qputenv(kName, *m_old);
        } else {
            qunsetenv(kName);
        }
    }

    static constexpr const char* kName = "QT_WAYLAND_FRAME_CALLBACK_TIMEOUT";
    std::optional<QByteArray> m_old;
};

TEST_P(FrameCallbackTimeoutTest, TheBoundIsWhenQtGivesUpTheAnswer) {
    EXPECT_EQ(FrameCallbackGiveUpTime(), GetParam().giveUp);
}

// Qt checks every timeout whether a timeout has passed; 0 or less turns its check off, and a
// value it cannot read leaves its default of 100 ms.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Values, FrameCallbackTimeoutTest, ::testing::Values(
    Timeout{"NotSet", nullptr, 200ms},
    Timeout{"Set", "40", 80ms},
    Timeout{"Long", "1000", 2000ms},
    Timeout{"TurnedOff", "0", 200ms},
    Timeout{"Negative", "-5", 200ms},
    Timeout{"NotANumber", "soon", 200ms}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
// clang-format on

TEST(WaylandRacesTest, OffWaylandNeitherRaceIsWorkedAround) {
    ASSERT_FALSE(RunsOnWayland()) << "the in-process tests run on Qt's offscreen platform";
    EXPECT_FALSE(HidingRacesTheFrameCallback());
    EXPECT_FALSE(EndingRacesTheWaylandEventThread());
}

} // namespace
