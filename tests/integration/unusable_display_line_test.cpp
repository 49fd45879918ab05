// The scale factors and font resolutions the program refuses before Qt starts, and the displays
// and visuals it refuses once Qt has started: what Qt would take, and then show no window, a
// huge one or a black one, run out of memory, or crash.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/qt/start_end/unusable_display_line.h"

namespace {

// Null stands for a factor that is not set and "" for one set to nothing; the cases Unset and
// Empty expect both to be accepted.
struct Factors {
    const char* name;
    const char* scaleFactor;
    const char* screenScaleFactors;
    const char* named; // what the line quotes, or null when the factors are usable
};

// GoogleTest finds this through the argument's type, so it must stay in the namespace of Factors;
// without it a failure would print the struct's raw bytes instead of the case's name.
void PrintTo(const Factors& factors, std::ostream* out) {
    *out << factors.name;
}

class ScaleFactorTest : public ::testing::TestWithParam<Factors> {};

// A null named decides which half of the body applies: acceptance is no line at all, refusal is a
// line that quotes the offending entry.
TEST_P(ScaleFactorTest, RefusesAFactorThatIsNotAFiniteNumberFromATenthToTen) {
    const Factors& factors = GetParam();
    const std::optional<std::string> line =
        UnusableScaleFactorLine("pellodex", factors.scaleFactor, factors.screenScaleFactors);
    if (factors.named == nullptr) {
        // The message is evaluated only when the expectation fails, which is when the line has a
        // value, so the dereference never meets an empty optional.
        EXPECT_FALSE(line.has_value()) << *line;
        return;
    }
    // An assertion rather than an expectation, because it ends the test here and the checks below
    // dereference the line.
    ASSERT_TRUE(line.has_value());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the result is 0 or npos.
    EXPECT_EQ(line->rfind("pellodex: ", 0), 0u) << *line;
    EXPECT_EQ(line->find('\n'), std::string::npos) << *line;
    // The quotes are part of the search: for Zero, a bare 0 would also be found in "from 0.1 to
    // 10". For "HDMI-1=1;DP-2=abc" they require the entry "DP-2=abc" to be quoted by itself, not
    // just the whole list.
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
    EXPECT_FALSE(UnusableDepthLine("pellodex", 16, ":1").has_value());
    EXPECT_FALSE(UnusableDepthLine("pellodex", 24, ":1").has_value());
    const std::optional<std::string> line = UnusableDepthLine("pellodex", 8, ":1");
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->rfind("pellodex: the X display \":1\" has 8 bits per pixel", 0), 0u) << *line;
    EXPECT_EQ(line->find('\n'), std::string::npos) << *line;
}

struct TextScale {
    const char* name;
    TextScaleSettings settings;
    std::vector<std::string> says; // empty when the text can be drawn
};

void PrintTo(const TextScale& scale, std::ostream* out) {
    *out << scale.name;
}

class TextScaleTest : public ::testing::TestWithParam<TextScale> {};

// The expected products fit a base of 96 for the resolution: 2 * 480 / 96 = 10 is accepted, while
// 10 * 960 / 96 = 100 and 3 * 384 / 96 = 12 are refused although each setting is in its own range.
// In a list of screen factors the larger counts, so 10 with "1;10" gives 100 and 2.5 with
// "1;DP-1=4" gives 10.
TEST_P(TextScaleTest, RefusesAFontResolutionOutOfRangeAndSettingsThatMultiplyPastTen) {
    const TextScale& scale = GetParam();
    const std::optional<std::string> line = UnusableTextScaleLine("pellodex", scale.settings);
    // A refusal case must list at least one part, since an empty list turns it into a case that
    // expects acceptance.
    if (scale.says.empty()) {
        EXPECT_FALSE(line.has_value()) << *line;
        return;
    }
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->rfind("pellodex: ", 0), 0u) << *line;
    EXPECT_EQ(line->find('\n'), std::string::npos) << *line;
    for (const std::string& part : scale.says)
        EXPECT_NE(line->find(part), std::string::npos) << "no \"" << part << "\" in: " << *line;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Settings, TextScaleTest, ::testing::Values(
    TextScale{"Unset", {}, {}},
    TextScale{"EmptyResolutions", {.fontDpi = "", .waylandForceDpi = " "}, {}},
    TextScale{"ResolutionsAtTheEnds", {.fontDpi = "10", .waylandForceDpi = "960"}, {}},
    TextScale{"ResolutionAsCReadsIt", {.fontDpi = " 0x60 "}, {}},
    TextScale{"PhysicalWaylandResolution", {.waylandForceDpi = "physical"}, {}},
    TextScale{"HugeResolution", {.fontDpi = "100000"}, {"QT_FONT_DPI is \"100000\"", "from 10 to 960"}},
    TextScale{"ResolutionJustAboveTheRange", {.fontDpi = "961"}, {"\"961\""}},
    TextScale{"ResolutionJustBelowTheRange", {.fontDpi = "9"}, {"\"9\""}},
    TextScale{"ZeroResolution", {.fontDpi = "0"}, {"\"0\""}},
    TextScale{"NegativeResolution", {.fontDpi = "-96"}, {"\"-96\""}},
    TextScale{"FractionalResolution", {.fontDpi = "96.5"}, {"whole number"}},
    TextScale{"TextResolution", {.fontDpi = "high"}, {"\"high\""}},
    TextScale{"HugeWaylandResolution", {.waylandForceDpi = "5000"}, {"QT_WAYLAND_FORCE_DPI", "or \"physical\""}},
    TextScale{"PhysicalIsWaylandsWordOnly", {.fontDpi = "physical"}, {"QT_FONT_DPI"}},
    // Each in its range, and together no more than ten times the text's size.
    TextScale{"FactorAndResolutionUpToTen", {.scaleFactor = "2", .fontDpi = "480"}, {}},
    TextScale{"FactorsUpToTen", {.scaleFactor = "2.5", .screenScaleFactors = "1;DP-1=4"}, {}},
    TextScale{"FactorAndResolutionPastTen", {.scaleFactor = "10", .fontDpi = "960"},
              {"QT_SCALE_FACTOR=\"10\", QT_FONT_DPI=\"960\" together", "100 times its size"}},
    TextScale{"FactorsPastTen", {.scaleFactor = "10", .screenScaleFactors = "1;10"},
              {"QT_SCREEN_SCALE_FACTORS=\"1;10\"", "100 times"}},
    TextScale{"ScreenFactorAndWaylandResolutionPastTen", {.screenScaleFactors = "HDMI-1=3", .waylandForceDpi = "384"},
              {"12 times its size"}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
// clang-format on

TEST(VisualTest, TakesAVisualOfTheScreenOfSixteenBitsOrMore) {
    // Each entry is a visual's id and its bits per pixel; 0x50 is the one too shallow, and id 1 is
    // absent for the missing case below.
    const std::vector<XVisual> visuals{{0x21, 24}, {0x22, 24}, {0x40, 32}, {0x50, 8}};
    EXPECT_FALSE(UnusableVisualLine("pellodex", 0x21, visuals, 0x21, ":1").has_value());
    EXPECT_FALSE(UnusableVisualLine("pellodex", 0x40, visuals, 0x21, ":1").has_value());

    const std::optional<std::string> missing =
        UnusableVisualLine("pellodex", 1, visuals, 0x21, ":1");
    ASSERT_TRUE(missing.has_value());
    // The id goes in as 1 and must come out in hexadecimal, and the advice names the display's
    // default, which is the fourth argument.
    EXPECT_EQ(missing->rfind("pellodex: -visual names 0x1, but the X display \":1\" has no "
                             "visual 0x1. Leave out -visual to use the display's default, 0x21",
                             0),
              0u)
        << *missing;

    // 0x50 is in the list, so the refusal must come from its 8 bits and not from a missing id.
    const std::optional<std::string> shallow =
        UnusableVisualLine("pellodex", 0x50, visuals, 0x21, ":1");
    ASSERT_TRUE(shallow.has_value());
    EXPECT_NE(shallow->find("the visual 0x50 of the X display \":1\" has 8 bits per pixel"),
              std::string::npos)
        << *shallow;
    EXPECT_EQ(shallow->find('\n'), std::string::npos) << *shallow;
}

} // namespace
