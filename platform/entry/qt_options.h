// The options Qt 6.4 takes out of the arguments while its application object is made: those of
// QCoreApplication, QGuiApplication and QApplication on every platform, and those Qt reads only
// on X11. The program only has to recognise them, so that it neither refuses them nor takes
// their values for arguments of its own; Qt reads them itself. A test builds Qt's application
// object with each of them, and with every other option-like text in Qt's libraries, and checks
// that Qt takes exactly these, in exactly these forms.
#pragma once

#include <optional>
#include <span>
#include <string_view>

// Where Qt reads an option. An X11 option is read by Qt's X11 platform plugin, or by
// QGuiApplication when the platform it starts is X11; on another platform Qt leaves it unread
// among the arguments, as it does in every Qt program.
enum class QtOptionScope { AnyPlatform, X11 };

struct QtOption {
    std::string_view name; // without the leading dash
    bool takesValue;       // the next argument, or after '=' where `joinedValue` allows it
    bool joinedValue;      // "-style=Fusion" as well as "-style Fusion"
    QtOptionScope scope;
    std::string_view value; // what the value is, for the help; empty for a flag
    std::string_view help;  // one line for --help
};

// Every option, in the order --help lists them.
std::span<const QtOption> QtOptions();

// How many arguments a Qt option starting at `arguments[0]` spans (1 or 2), nothing when the
// argument is not one of Qt's options, and 0 when it is one whose value is missing. Qt reads
// each option with one dash or two ("-reverse", "--reverse").
std::optional<std::size_t> QtOptionLength(std::span<const char* const> arguments);
