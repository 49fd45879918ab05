#include "platform/entry/qt_options.h"

#include <algorithm>
#include <array>

namespace {

// Measured on Qt 6.4: each of these is taken out of the arguments by QGuiApplication,
// QApplication or the xcb platform plugin. -display and the grab options reach Qt only on X11;
// on another platform Qt leaves them, unread, as it does for every Qt program.
constexpr std::array kOptions{
    QtOption{"platform", true, false, "NAME[:OPTIONS]", "the Qt platform plugin to use"},
    QtOption{"platformpluginpath", true, false, "PATH", "where to look for platform plugins"},
    QtOption{"platformtheme", true, false, "NAME", "the platform theme to use"},
    QtOption{"plugin", true, false, "NAME", "load an additional generic plugin"},
    QtOption{"display", true, false, "DISPLAY", "the X display to use, instead of DISPLAY"},
    QtOption{"qwindowgeometry", true, false, "GEOMETRY", "the window's size and place, WxH+X+Y"},
    QtOption{"geometry", true, false, "GEOMETRY", "the same as -qwindowgeometry, on X11"},
    QtOption{"qwindowtitle", true, false, "TITLE", "the window's title"},
    QtOption{"qwindowicon", true, false, "FILE", "the window's icon"},
    QtOption{"style", true, true, "STYLE", "the widget style, such as Fusion"},
    QtOption{"stylesheet", true, true, "FILE", "a Qt style sheet for the widgets"},
    QtOption{"reverse", false, false, "", "lay out the window right to left"},
    QtOption{"session", true, false, "ID", "the session to restore"},
    QtOption{"nograb", false, false, "", "never grab the mouse or the keyboard, on X11"},
    QtOption{"dograb", false, false, "", "grab them even under a debugger, on X11"},
    QtOption{"widgetcount", false, false, "", "count the widgets left at the end"},
    QtOption{"qmljsdebugger", true, true, "PORT", "Qt's QML debugger (only as -qmljsdebugger=)"},
};

} // namespace

std::span<const QtOption> QtOptions() {
    return kOptions;
}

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
    const std::string_view name = argument.substr(0, equals);
    const auto option = std::find_if(kOptions.begin(), kOptions.end(),
                                     [name](const QtOption& o) { return o.name == name; });
    if (option == kOptions.end()) return std::nullopt;
    if (equals != std::string_view::npos) {
        if (!option->joinedValue) return std::nullopt;
        return std::size_t{1};
    }
    // The QML debugger takes its port only after '='.
    if (!option->takesValue) return std::size_t{1};
    if (option->joinedValue && option->name == "qmljsdebugger") return std::size_t{0};
    return arguments.size() >= 2 ? std::size_t{2} : std::size_t{0};
}
