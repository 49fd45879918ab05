// The options Qt documents for every application of QGuiApplication and QApplication, and
// those of its X11 platform. Qt reads them itself while its application object is made and
// takes them out of the arguments; the program only has to recognise them, so that it
// neither refuses them nor takes their values for arguments of its own.
#pragma once

#include <optional>
#include <span>
#include <string_view>

struct QtOption {
    std::string_view name;  // without the leading dash
    bool takesValue;        // the next argument, or after '=' where `joinedValue` allows it
    bool joinedValue;       // "-style=Fusion" as well as "-style Fusion"
    std::string_view value; // what the value is, for the help; empty for a flag
    std::string_view help;  // one line for --help
};

// Every option, in the order --help lists them.
std::span<const QtOption> QtOptions();

// How many arguments a Qt option starting at `arguments[0]` spans (1 or 2), nothing when the
// argument is not one of Qt's options, and 0 when it is one whose value is missing. Qt reads
// each option with one dash or two ("-reverse", "--reverse").
std::optional<std::size_t> QtOptionLength(std::span<const char* const> arguments);
