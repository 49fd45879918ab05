// The table of Qt's options, which the program reads before Qt starts, held against the Qt it
// runs on. A probe makes Qt's application object from a command line, as the program does, and
// tells what Qt left of it. Every option of the table is taken by Qt, with its value, in the
// forms the table gives it and on the platforms it names it for; and Qt takes no other text of
// its libraries that looks like an option. So a Qt that reads an option more, or one fewer,
// fails here instead of in front of a user. The X11 cases need a display: the test runs under
// xvfb-run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/entry/qt_options.h"
#include "tests/e2e/child_process.h"
#include "tests/support/private_runtime_directory.h"

// How a failing case names its option.
void PrintTo(const QtOption& option, std::ostream* out) {
    *out << '-' << option.name;
}

namespace {

struct ProbeResult {
    int exitCode = -1;
    std::vector<std::string> left; // the arguments Qt left, after the program's name
    std::set<std::string> libraries;
};

ProbeResult Probe(const std::string& platform, const std::vector<std::string>& arguments) {
    EnsureRuntimeDirectory();
    std::vector<std::string> command{"env", "QT_QPA_PLATFORM=" + platform, QT_ARGV_PROBE};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const CommandResult run = RunCommand(command);
    ProbeResult result{run.exitCode, {}, {}};
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("argument ")) result.left.push_back(line.substr(9));
        if (line.starts_with("library ")) result.libraries.insert(line.substr(8));
    }
    return result;
}

const char* const kPlatforms[] = {"offscreen", "xcb"};

bool QtTakesItOn(const QtOption& option, const std::string& platform) {
    return option.scope == QtOptionScope::AnyPlatform || platform == "xcb";
}

// A value each option can start Qt with.
std::string ExampleValue(const QtOption& option, const std::string& platform) {
    static const std::map<std::string_view, std::string> values{
        {"platformpluginpath", "/nonexistent"},
        {"qwindowgeometry", "200x100+10+10"},
        {"geometry", "200x100+10+10"},
        {"style", "Fusion"},
        {"stylesheet", "/nonexistent.qss"},
        {"qmljsdebugger", "port:1"},
        {"visual", "0x21"},
    };
    if (option.name == "platform") return platform;
    if (option.name == "display")
        return std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    const auto value = values.find(option.name);
    return value != values.end() ? value->second : "pellodex";
}

class QtOptionTest : public ::testing::TestWithParam<QtOption> {};

// Each option with one dash, with two, and with its value after '=', each followed by a mark
// that Qt leaves: Qt takes each form the table accepts, with its value, and leaves the others.
TEST_P(QtOptionTest, QtTakesItInTheFormsTheTableGivesOnThePlatformsItNames) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: the test runs under xvfb-run";
    const QtOption& option = GetParam();
    const std::string name(option.name);
    for (const std::string platform : kPlatforms) {
        const std::string value = ExampleValue(option, platform);
        std::vector<std::string> arguments;
        std::vector<std::string> expected;
        const auto add = [&](std::vector<std::string> form, bool taken) {
            arguments.insert(arguments.end(), form.begin(), form.end());
            if (!taken) expected.insert(expected.end(), form.begin(), form.end());
            const std::string mark = "mark" + std::to_string(arguments.size());
            arguments.push_back(mark);
            expected.push_back(mark);
        };
        const bool taken = QtTakesItOn(option, platform);
        if (option.takesValue) {
            add({"-" + name, value}, taken);
            add({"--" + name, value}, taken);
        } else {
            add({"-" + name}, taken);
            add({"--" + name}, taken);
        }
        add({"-" + name + "=" + value}, taken && option.joinedValue);
        const ProbeResult result = Probe(platform, arguments);
        ASSERT_EQ(result.exitCode, 0) << "Qt did not start on " << platform;
        EXPECT_EQ(result.left, expected) << "on " << platform;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, QtOptionTest, ::testing::ValuesIn(QtOptions()),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// The texts in a library that could be an option: a dash or two, a letter, and no space, at the
// end of a string, where the compiler keeps a name compared with strcmp (or inside a longer
// string that ends the same way, where the linker may have merged it).
std::set<std::string> OptionLikeTexts(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    static const std::regex optionLike("--?[A-Za-z][A-Za-z0-9_-]*=?");
    std::set<std::string> texts;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\0', start);
        if (end == std::string::npos) end = bytes.size();
        for (std::size_t dash = bytes.find('-', start); dash < end;
             dash = bytes.find('-', dash + 1)) {
            const std::string text = bytes.substr(dash, end - dash);
            if (text.size() <= 64 && std::regex_match(text, optionLike)) texts.insert(text);
        }
        start = end + 1;
    }
    return texts;
}

std::string NameOf(std::string text) {
    text.erase(0, text.find_first_not_of('-'));
    return text.substr(0, text.find('='));
}

TEST(QtOptionsTest, QtTakesNoOtherOptionNamedInItsLibraries) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: the test runs under xvfb-run";
    std::set<std::string> tableNames;
    for (const QtOption& option : QtOptions())
        tableNames.emplace(option.name);

    std::set<std::string> libraries;
    for (const std::string platform : kPlatforms) {
        const ProbeResult plain = Probe(platform, {});
        ASSERT_EQ(plain.exitCode, 0) << "Qt did not start on " << platform;
        libraries.insert(plain.libraries.begin(), plain.libraries.end());
    }
    std::set<std::string> found;
    std::set<std::string> others; // each text once, though several libraries hold it
    for (const std::string& library : libraries) {
        for (const std::string& text : OptionLikeTexts(library)) {
            found.insert(NameOf(text));
            if (!tableNames.contains(NameOf(text))) others.insert(text);
        }
    }
    const std::vector<std::string> candidates(others.begin(), others.end());
    // The scan reads the libraries Qt's own options are named in: otherwise it would find none
    // that the table lacks either.
    for (const std::string& name : tableNames)
        EXPECT_TRUE(found.contains(name)) << "no \"-" << name << "\" in Qt's libraries";
    ASSERT_FALSE(candidates.empty());

    // All at once, each followed by a mark: an option Qt takes goes, and so does the mark
    // after an option that takes a value.
    std::vector<std::string> arguments;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::string& text = candidates[i];
        arguments.push_back(text.ends_with('=') ? text + "x" : text);
        arguments.push_back("mark" + std::to_string(i));
    }
    for (const std::string platform : kPlatforms) {
        const ProbeResult result = Probe(platform, arguments);
        ASSERT_EQ(result.exitCode, 0) << "Qt did not start on " << platform;
        const std::set<std::string> left(result.left.begin(), result.left.end());
        std::string taken;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (left.contains(arguments[2 * i])) continue;
            taken += " " + arguments[2 * i];
            if (!left.contains(arguments[2 * i + 1])) taken += " (with a value)";
        }
        EXPECT_EQ(taken, "") << "on " << platform << ", Qt takes what the table lacks:" << taken
                             << " (of " << candidates.size() << " option-like texts in "
                             << libraries.size() << " libraries)";
    }
}

} // namespace
