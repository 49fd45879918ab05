// The scale factors the program refuses before Qt starts, and the displays it refuses once Qt
// has started: what Qt would take, and then show no window, a huge one or a black one.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/qt/unusable_display_line.h"

namespace {

// One case: a scale factor, a per-screen list and what the refusal must quote. The name also
// becomes the test's suffix, so it has to be unique and hold only characters GoogleTest accepts
// there.
struct Factors {
    const char* name;
    const char* scaleFactor;
    const char* screenScaleFactors;
    const char* named; // what the line quotes, or null when the factors are usable
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case is reported by
// its name rather than as raw bytes.
void PrintTo(const Factors& factors, std::ostream* out) {
    *out << factors.name;
}

class ScaleFactorTest : public ::testing::TestWithParam<Factors> {};

TEST_P(ScaleFactorTest, RefusesAFactorThatIsNotAFiniteNumberFromATenthToTen) {
    const Factors& factors = GetParam();
    const std::optional<std::string> line =
        UnusableScaleFactorLine("pellodex", factors.scaleFactor, factors.screenScaleFactors);
    // Accepted cases end here, since the checks below read a line that must exist.
    if (factors.named == nullptr) {
        EXPECT_FALSE(line.has_value()) << *line;
        return;
    }
    ASSERT_TRUE(line.has_value());
    // rfind with position 0 can match only at the start, so a result of 0 means the line begins
    // with the program's name.
    EXPECT_EQ(line->rfind("pellodex: ", 0), 0u) << *line;
    EXPECT_EQ(line->find('\n'), std::string::npos) << *line;
    // The quotes belong to the match: for the list "1;2;0" the line must hold "0" in quotes, which
    // the bare digits of "from 0.1 to 10" cannot satisfy.
    EXPECT_NE(line->find(std::string("\"") + factors.named + "\""), std::string::npos) << *line;
    EXPECT_NE(line->find("from 0.1 to 10"), std::string::npos) << *line;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Factors, ScaleFactorTest, ::testing::Values(
    Factors{"Unset", nullptr, nullptr, nullptr},
    Factors{"Empty", "", "", nullptr},
    Factors{"Ends", "0.1", "10;screen=0.1", nullptr},
    Factors{"Fractional", "1.5", " 2 ;1.25;", nullptr},
    Factors{"Zero", "0", nullptr, "0"},
    Factors{"BelowATenth", "0.09", nullptr, "0.09"},
    Factors{"Negative", "-2", nullptr, "-2"},
    Factors{"AboveTen", "10.01", nullptr, "10.01"},
    Factors{"Huge", "1000", nullptr, "1000"},
    Factors{"NotANumber", "nan", nullptr, "nan"},
    Factors{"Infinite", "inf", nullptr, "inf"},
    Factors{"Text", "big", nullptr, "big"},
    Factors{"TrailingText", "1.5x", nullptr, "1.5x"},
    Factors{"ScreenEntryZero", nullptr, "1;2;0", "0"},
    Factors{"NamedScreenNotANumber", nullptr, "HDMI-1=1;DP-2=abc", "DP-2=abc"},
    Factors{"NamedScreenHuge", "1", "DP-2=1e9", "DP-2=1e9"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
// clang-format on

TEST(DisplayDepthTest, RefusesFewerThanSixteenBitsPerPixelAndNamesTheDisplay) {
    // 16 is the smallest depth accepted, so this pins the boundary from its usable side.
    EXPECT_FALSE(UnusableDepthLine("pellodex", 16, ":1").has_value());
    EXPECT_FALSE(UnusableDepthLine("pellodex", 24, ":1").has_value());
    const std::optional<std::string> line = UnusableDepthLine("pellodex", 8, ":1");
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->rfind("pellodex: the X display \":1\" has 8 bits per pixel", 0), 0u) << *line;
    EXPECT_EQ(line->find('\n'), std::string::npos) << *line;
}

} // namespace
