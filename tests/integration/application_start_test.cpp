// The line the program prints when Qt cannot start its platform: which platform and display
// were asked for, and by what, decide what it says is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/qt/qt_application_start.h"

namespace {

bool Answers(const std::string&) {
    return true;
}

bool Refuses(const std::string&) {
    return false;
}

struct FailureCase {
    const char* name;
    PlatformRequest request;
    bool displayAnswers;
    std::vector<std::string> says;
};

void PrintTo(const FailureCase& failure, std::ostream* out) {
    *out << failure.name;
}

class StartFailureLineTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(StartFailureLineTest, NamesWhatIsMissing) {
    const FailureCase& failure = GetParam();
    const std::string line =
        StartFailureLine("pellodex", failure.request, failure.displayAnswers ? &Answers : &Refuses);
    EXPECT_EQ(line.rfind("pellodex: ", 0), 0u) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    for (const std::string& part : failure.says)
        EXPECT_NE(line.find(part), std::string::npos) << "no \"" << part << "\" in: " << line;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Requests, StartFailureLineTest, ::testing::Values(
    FailureCase{"DefaultPlatformWithoutDisplay", {"", "", std::nullopt, ""}, false,
                {"DISPLAY is not set", "make run"}},
    FailureCase{"DisplayThatDoesNotAnswer", {"", "", ":5", "DISPLAY"}, false,
                {"\":5\" named by DISPLAY", "make run"}},
    FailureCase{"XInAListOfPlatforms", {"wayland;xcb", "QT_QPA_PLATFORM", std::nullopt, ""}, false,
                {"DISPLAY is not set"}},
    FailureCase{"XWithOptions", {"xcb:nograb", "QT_QPA_PLATFORM", ":3", "DISPLAY"}, false,
                {"\":3\" named by DISPLAY"}},
    // A platform that is not X does not need the display: the plugin itself is missing.
    FailureCase{"UnknownPlugin", {"nosuch", "QT_QPA_PLATFORM", std::nullopt, ""}, false,
                {"\"nosuch\" named by QT_QPA_PLATFORM", "Leave out QT_QPA_PLATFORM"}},
    FailureCase{"XPluginFailingWithAWorkingDisplay", {"xcb", "QT_QPA_PLATFORM", ":0", "DISPLAY"},
                true, {"\"xcb\" named by QT_QPA_PLATFORM"}},
    FailureCase{"DefaultPluginFailingWithAWorkingDisplay", {"", "", ":0", "DISPLAY"}, true,
                {"although the X display \":0\" answers", "QT_DEBUG_PLUGINS=1"}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Sets an environment variable for the length of a test, and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(PlatformRequestTest, TheEnvironmentDecides) {
    const ScopedVariable platform("QT_QPA_PLATFORM", "offscreen");
    const ScopedVariable display("DISPLAY", nullptr);
    const PlatformRequest request = ReadPlatformRequest();
    EXPECT_EQ(request.platforms, "offscreen");
    EXPECT_EQ(request.platformsFrom, "QT_QPA_PLATFORM");
    EXPECT_EQ(request.display, std::nullopt);
}

} // namespace
