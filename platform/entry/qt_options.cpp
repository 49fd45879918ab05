/*
 * Holds the table of the options Qt takes and measures how many arguments one of them spans. The
 * command line's parser uses the measure to step over Qt's options without acting on them, and its
 * help prints the rows. Both read the same constant table, so an option listed in the help is also
 * one the parser accepts.
 */
#include "platform/entry/qt_options.h"

#include <algorithm>
#include <array>

namespace {

// Short names that keep each row of the table on one line.
constexpr auto kAny = QtOptionScope::AnyPlatform;
constexpr auto kX11 = QtOptionScope::X11;

// As Qt 6.4 takes them; tests/command_line/qt_options_test.cpp holds the table against the Qt
// the program runs on. -qdevel and -qdebug do nothing, but Qt still takes them.
// clang-format off
constexpr std::array kOptions{
    QtOption{"platform", true, false, kAny, "NAME[:OPTIONS]", "the Qt platform plugin to use"},
    QtOption{"platformpluginpath", true, false, kAny, "PATH", "where to look for platform plugins"},
    QtOption{"platformtheme", true, false, kAny, "NAME", "the platform theme to use"},
    QtOption{"plugin", true, false, kAny, "NAME", "load an additional generic plugin"},
    QtOption{"qwindowgeometry", true, false, kAny, "GEOMETRY", "the window's size and place, WxH+X+Y"},
    QtOption{"qwindowtitle", true, false, kAny, "TITLE", "the window's title"},
    QtOption{"qwindowicon", true, false, kAny, "FILE", "the window's icon"},
    QtOption{"style", true, true, kAny, "STYLE", "the widget style, such as Fusion"},
    QtOption{"stylesheet", true, true, kAny, "FILE", "a Qt style sheet for the widgets"},
    QtOption{"reverse", false, false, kAny, "", "lay out the window right to left"},
    QtOption{"session", true, false, kAny, "ID", "the session to restore"},
    QtOption{"widgetcount", false, false, kAny, "", "count the widgets left at the end"},
    QtOption{"testability", false, false, kAny, "", "load Qt's testability library"},
    QtOption{"qmljsdebugger", true, true, kAny, "OPTIONS", "Qt's QML debugger (port:PORT ...)"},
    QtOption{"qdevel", false, false, kAny, "", "obsolete; Qt ignores it"},
    QtOption{"qdebug", false, false, kAny, "", "obsolete; Qt ignores it"},
    QtOption{"display", true, false, kX11, "DISPLAY", "the X display to use, instead of DISPLAY"},
    QtOption{"geometry", true, false, kX11, "GEOMETRY", "the same as -qwindowgeometry"},
    QtOption{"title", true, false, kX11, "TITLE", "the same as -qwindowtitle"},
    QtOption{"icon", true, false, kX11, "FILE", "the same as -qwindowicon"},
    QtOption{"name", true, false, kX11, "NAME", "the window's instance name in WM_CLASS"},
    QtOption{"visual", true, false, kX11, "ID", "the X visual to use, by its number"},
    QtOption{"nograb", false, false, kX11, "", "never grab the mouse or the keyboard"},
    QtOption{"dograb", false, false, kX11, "", "grab them even under a debugger"},
};
// clang-format on

} // namespace

// The span views a constant that lives as long as the program, so callers may keep it.
std::span<const QtOption> QtOptions() {
    return kOptions;
}

// Needs at least one argument. Gives nothing when the first is no Qt option, 1 for a flag or a
// joined value, 2 when the value is the next argument, and 0 when that value is missing.
std::optional<std::size_t> QtOptionLength(std::span<const char* const> arguments) {
    std::string_view argument = arguments.front();
    if (argument.starts_with("--")) {
        argument.remove_prefix(2);
    } else if (argument.starts_with('-')) {
        argument.remove_prefix(1);
    } else {
        return std::nullopt;
    }
    const std::size_t equals = argument.find('=');
    // Without an '=' the position is npos, and substr then takes the whole rest as the name.
    const std::string_view name = argument.substr(0, equals);
    const auto option = std::find_if(kOptions.begin(), kOptions.end(),
                                     [name](const QtOption& o) { return o.name == name; });
    // Names match exactly, case included; "-" and "--" leave an empty name, which no row has.
    if (option == kOptions.end()) return std::nullopt;
    if (equals != std::string_view::npos) {
        // Only some options take "name=value": "-style=Fusion" spans one argument, but
        // "-display=:1" is not recognised, and the parser then refuses it as an unknown option.
        if (!option->joinedValue) return std::nullopt;
        return std::size_t{1};
    }
    if (!option->takesValue) return std::size_t{1};
    // The next argument counts as the value whatever it looks like, even with a dash in front.
    // With "-style" last on the line there is none, and the answer is 0.
    return arguments.size() >= 2 ? std::size_t{2} : std::size_t{0};
}
