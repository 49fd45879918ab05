// The line the program prints when Qt cannot start its platform: which platforms Qt tries, and
// which of the displays they need cannot be reached, decide what it says is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/qt/start_end/start_failure_line.h"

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
    bool xAnswers;
    bool waylandAnswers;
    std::vector<std::string> says;
    bool xRefusedQt = false;              // Qt's X plugin said its own connection failed
    std::vector<std::string> neverSays{}; // what the line must not say
    bool waylandPluginMissing = false;    // Qt found no Wayland plugin
};

void PrintTo(const FailureCase& failure, std::ostream* out) {
    *out << failure.name;
}

class StartFailureLineTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(StartFailureLineTest, NamesWhatIsMissing) {
    const FailureCase& failure = GetParam();
    const DisplayProbe probe{failure.xAnswers ? &Answers : &Refuses,
                             failure.waylandAnswers ? &Answers : &Refuses, failure.xRefusedQt,
                             failure.waylandPluginMissing};
    const std::string line = StartFailureLine("pellodex", failure.request, probe);
    EXPECT_EQ(line.rfind("pellodex: ", 0), 0u) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    for (const std::string& part : failure.says)
        EXPECT_NE(line.find(part), std::string::npos) << "no \"" << part << "\" in: " << line;
    for (const std::string& part : failure.neverSays)
        EXPECT_EQ(line.find(part), std::string::npos) << "\"" << part << "\" in: " << line;
    // The installed program's advice is what its user can do, never a step of its build.
    EXPECT_EQ(line.find("make"), std::string::npos) << line;
}

// The Wayland display is looked for where the client library looks: a relative name in
// XDG_RUNTIME_DIR, a path as it stands, "wayland-0" when none is named.
TEST(StartFailureLineTest, AsksForTheWaylandSocketWhereTheClientLibraryLooks) {
    static std::vector<std::string> asked;
    const DisplayProbe probe{&Refuses, [](const std::string& path) {
                                 asked.push_back(path);
                                 return false;
                             }};
    PlatformRequest request{.platforms = "wayland", .platformsFrom = "QT_QPA_PLATFORM"};
    request.runtimeDirectory = "/run/user/1000";
    StartFailureLine("pellodex", request, probe);
    request.waylandDisplay = "wayland-1";
    StartFailureLine("pellodex", request, probe);
    request.waylandDisplay = "/tmp/compositor/socket";
    StartFailureLine("pellodex", request, probe);
    EXPECT_EQ(asked,
              (std::vector<std::string>{"/run/user/1000/wayland-0", "/run/user/1000/wayland-1",
                                        "/tmp/compositor/socket"}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Requests, StartFailureLineTest, ::testing::Values(
    FailureCase{"DefaultPlatformWithoutDisplay", {}, false, false,
                {"DISPLAY is not set", "set DISPLAY (for X) or WAYLAND_DISPLAY (for Wayland)"}},
    FailureCase{"DisplayThatDoesNotAnswer", {.display = ":5", .displayFrom = "DISPLAY"}, false, false,
                {"\":5\" named by DISPLAY", "set DISPLAY (for X) or WAYLAND_DISPLAY (for Wayland)"}},
    FailureCase{"XWithOptions", {.platforms = "xcb:nograb", .platformsFrom = "QT_QPA_PLATFORM",
                                 .display = ":3", .displayFrom = "DISPLAY"}, false, false,
                {"\":3\" named by DISPLAY"}},
    // A platform that is not X does not need the display: the plugin itself is missing.
    FailureCase{"UnknownPlugin", {.platforms = "nosuch", .platformsFrom = "QT_QPA_PLATFORM"}, false,
                false, {"\"nosuch\" named by QT_QPA_PLATFORM", "Leave out QT_QPA_PLATFORM"}},
    // What the command line names is what the line names, with the option that named it.
    FailureCase{"UnknownPluginOnTheCommandLine", {.platforms = "nosuch", .platformsFrom = "-platform",
                                                  .display = ":0", .displayFrom = "DISPLAY"},
                true, false, {"the Qt platform plugin \"nosuch\" named by -platform cannot be loaded",
                              "Leave out -platform"}},
    FailureCase{"DisplayOnTheCommandLineThatDoesNotAnswer", {.display = ":399", .displayFrom = "-display"},
                false, false, {"cannot open the X display \":399\" named by -display", "name a running one with -display"}},
    FailureCase{"XPluginFailingWithAWorkingDisplay", {.platforms = "xcb", .platformsFrom = "QT_QPA_PLATFORM",
                                                      .display = ":0", .displayFrom = "DISPLAY"},
                true, false, {"\"xcb\" named by QT_QPA_PLATFORM", "Debian package qt6-qpa-plugins"}},
    FailureCase{"DefaultPluginFailingWithAWorkingDisplay", {.display = ":0", .displayFrom = "DISPLAY"},
                true, false, {"although the X display \":0\" answers", "Debian package qt6-qpa-plugins",
                              "QT_DEBUG_PLUGINS=1"}},
    // The display answers the probe but did not answer Qt: the plugin is there, and it is the
    // connection that failed (an X server resetting as its last client left drops it).
    FailureCase{"XConnectionDroppedWhileQtStarted", {.display = ":0", .displayFrom = "DISPLAY"},
                true, false, {"\":0\" named by DISPLAY did not accept Qt's connection", "answers now",
                              "Start Pellodex again"}, true},
    FailureCase{"NamedXConnectionDroppedWhileQtStarted", {.platforms = "xcb", .platformsFrom = "QT_QPA_PLATFORM",
                                                          .display = ":0", .displayFrom = "DISPLAY"},
                true, false, {"did not accept Qt's connection"}, true},
    // Qt's own word does not outweigh a display that does not answer at all.
    FailureCase{"XConnectionRefusedByADisplayThatDoesNotAnswer", {.display = ":5", .displayFrom = "DISPLAY"},
                false, false, {"cannot open the X display \":5\""}, true},
    FailureCase{"WaylandPluginFailingWithAWorkingCompositor", {.platforms = "wayland",
                                                               .platformsFrom = "QT_QPA_PLATFORM",
                                                               .runtimeDirectory = "/run/user/1000"},
                false, true, {"\"wayland\" named by QT_QPA_PLATFORM", "Debian package qt6-wayland"}},
    // Wayland alone: the compositor is what is missing, and X does not come into it.
    FailureCase{"WaylandWithoutCompositor", {.platforms = "wayland", .platformsFrom = "QT_QPA_PLATFORM",
                                             .waylandDisplay = "wayland-1",
                                             .runtimeDirectory = "/run/user/1000"},
                false, false, {"the Wayland display \"wayland-1\" named by WAYLAND_DISPLAY does not answer",
                               "leave out QT_QPA_PLATFORM"}},
    FailureCase{"WaylandVariantWithoutCompositor", {.platforms = "wayland-egl",
                                                    .platformsFrom = "QT_QPA_PLATFORM",
                                                    .runtimeDirectory = "/run/user/1000"},
                false, false, {"\"wayland-0\" (WAYLAND_DISPLAY is not set) does not answer"}},
    FailureCase{"WaylandWithoutRuntimeDirectory", {.platforms = "wayland", .platformsFrom = "QT_QPA_PLATFORM",
                                                   .waylandDisplay = "wayland-0"},
                false, false, {"XDG_RUNTIME_DIR is not set"}},
    // A Wayland session whose compositor answers and no X to fall back on: the Wayland plugin
    // is what is missing.
    FailureCase{"WaylandSessionWithoutTheWaylandPlugin", {.sessionType = "wayland",
                                                          .waylandDisplay = "wayland-0",
                                                          .runtimeDirectory = "/run/user/1000"},
                false, true, {"Wayland platform plugin could not be loaded",
                              "\"wayland-0\" named by WAYLAND_DISPLAY answers",
                              "DISPLAY is not set", "Debian package qt6-wayland"}},
    FailureCase{"WaylandSessionWithoutTheWaylandPluginOrX", {.display = ":7", .displayFrom = "DISPLAY",
                                                             .sessionType = "wayland",
                                                             .runtimeDirectory = "/run/user/1000"},
                false, true, {"\"wayland-0\" (WAYLAND_DISPLAY is not set) answers",
                              "\":7\" named by DISPLAY cannot be opened", "qt6-wayland"}},
    // Wayland then X, by name or as a Wayland session has Qt try them: both are named.
    FailureCase{"WaylandThenXWithNeither", {.platforms = "wayland;xcb", .platformsFrom = "QT_QPA_PLATFORM",
                                            .runtimeDirectory = "/run/user/1000"},
                false, false, {"no display", "\"wayland-0\"", "DISPLAY is not set", "WAYLAND_DISPLAY"}},
    FailureCase{"WaylandSessionWithNeither", {.display = ":5", .displayFrom = "DISPLAY",
                                              .sessionType = "wayland", .waylandDisplay = "wayland-1",
                                              .runtimeDirectory = "/run/user/1000"},
                false, false, {"\"wayland-1\" named by WAYLAND_DISPLAY does not answer",
                               "\":5\" named by DISPLAY cannot be opened"}},
    // Outside a Wayland session and without WAYLAND_DISPLAY, Qt does not try Wayland, so no
    // compositor is named.
    FailureCase{"X11SessionWithoutDisplay", {.sessionType = "x11", .runtimeDirectory = "/run/user/1000"},
                false, false, {"no X display to show the window on: DISPLAY is not set"}},
    // WAYLAND_DISPLAY alone has Qt try Wayland first, whatever the session says: the line names
    // the compositor it names, and never says that WAYLAND_DISPLAY is not set.
    FailureCase{"WaylandDisplayInAnX11SessionWithoutEither", {.sessionType = "x11", .waylandDisplay = "nosuch",
                                                              .runtimeDirectory = "/run/user/1000"},
                false, false, {"\"nosuch\" named by WAYLAND_DISPLAY does not answer", "DISPLAY is not set"},
                false, {"WAYLAND_DISPLAY is not set"}},
    FailureCase{"WaylandDisplayWithoutTheWaylandPluginOrX", {.waylandDisplay = "nosuch",
                                                             .runtimeDirectory = "/run/user/1000"},
                false, false, {"\"nosuch\" named by WAYLAND_DISPLAY does not answer",
                               "Wayland platform plugin is not installed", "qt6-wayland",
                               "DISPLAY is not set"},
                false, {"WAYLAND_DISPLAY is not set"}, true},
    FailureCase{"WaylandDisplayThatAnswersWithoutTheWaylandPlugin", {.waylandDisplay = "wayland-1",
                                                                     .runtimeDirectory = "/run/user/1000"},
                false, true, {"Wayland platform plugin is not installed, although the Wayland display "
                              "\"wayland-1\" named by WAYLAND_DISPLAY answers", "Debian package qt6-wayland"},
                false, {"WAYLAND_DISPLAY is not set"}, true}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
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

TEST(PlatformRequestTest, TheEnvironmentDecidesWhenTheCommandLineSaysNothing) {
    const ScopedVariable platform("QT_QPA_PLATFORM", "offscreen");
    const ScopedVariable display("DISPLAY", nullptr);
    const ScopedVariable session("XDG_SESSION_TYPE", "wayland");
    const ScopedVariable wayland("WAYLAND_DISPLAY", ""); // set but empty counts as not set
    const ScopedVariable runtime("XDG_RUNTIME_DIR", "/run/user/1000");
    const char* const arguments[] = {"-style", "Fusion", "-reverse"};
    const PlatformRequest request = ReadPlatformRequest(arguments);
    EXPECT_EQ(request.platforms, "offscreen");
    EXPECT_EQ(request.platformsFrom, "QT_QPA_PLATFORM");
    EXPECT_EQ(request.display, std::nullopt);
    EXPECT_EQ(request.sessionType, "wayland");
    EXPECT_EQ(request.waylandDisplay, std::nullopt);
    EXPECT_EQ(request.runtimeDirectory, std::optional<std::string>("/run/user/1000"));
}

// Qt reads -platform and -display, with one dash or two, before QT_QPA_PLATFORM and DISPLAY,
// and the last of each counts; one whose value is missing counts for nothing.
TEST(PlatformRequestTest, TheCommandLineComesBeforeTheEnvironment) {
    const ScopedVariable platform("QT_QPA_PLATFORM", "offscreen");
    const ScopedVariable display("DISPLAY", ":0");
    const char* const arguments[] = {"-platform",  "wayland", "-qwindowtitle", "T",
                                     "--platform", "nosuch",  "--display",     ":5",
                                     "-display",   ":399",    "-display"};
    const PlatformRequest request = ReadPlatformRequest(arguments);
    EXPECT_EQ(request.platforms, "nosuch");
    EXPECT_EQ(request.platformsFrom, "-platform");
    EXPECT_EQ(request.display, std::optional<std::string>(":399"));
    EXPECT_EQ(request.displayFrom, "-display");
}

} // namespace
