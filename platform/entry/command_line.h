// What the command line asks of the program. Pellodex itself reads no argument: it takes its
// own two options, which only describe it and are answered before any window system is
// started, so that neither needs a display, and the options Qt documents for every Qt
// program, which it leaves to Qt.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class CommandLineAction {
    RunProgram,    // nothing, or only Qt's options: open the window
    ShowHelp,      // -h or --help
    ShowVersion,   // --version
    RejectArgument // anything else, or a Qt option without its value
};

// Why an argument is refused.
enum class Rejection {
    UnknownOption, // it looks like an option, and is neither the program's nor Qt's
    Operand,       // it is not an option, or it follows "--": the program takes no operand
    MissingValue,  // it is a Qt option whose value is missing
    MalformedValue // it is a Qt option whose value Qt cannot read (-visual abc)
};

// One of Qt's options as the command line gives it, for the checks made before Qt acts on it:
// its name without the dashes ("stylesheet") and its value (empty for a flag).
using QtOptionGiven = std::pair<std::string, std::string>;

struct CommandLineRequest {
    CommandLineAction action = CommandLineAction::RunProgram;
    std::string rejectedArgument; // the first argument not understood, for RejectArgument
    Rejection rejection = Rejection::UnknownOption;
    std::string rejectedValue{};            // the value of a MalformedValue
    std::vector<QtOptionGiven> qtOptions{}; // Qt's options, in order, for RunProgram
};

// The exit code of a command line that cannot be run: an argument is not one of the options.
inline constexpr int kUsageExitCode = 2;

// Reads the arguments after the program's name. The first argument that is neither one of the
// program's options nor one of Qt's (with its value) is rejected, wherever it stands;
// otherwise the first of the program's options decides, and with none Qt gets the rest. "--"
// ends the options, as in every GNU program: what follows it is an operand, refused as any
// other, and "--" alone changes nothing. A value that Qt would misread is refused as well:
// -visual takes a number, which Qt reads as C does (33, 0x21, 041), and a value it cannot
// read is no visual at all.
CommandLineRequest ParseCommandLine(std::span<const char* const> arguments);

// An X visual's number as Qt reads the value of -visual: blanks around it, an optional '+', and
// a decimal, hexadecimal (0x) or octal (0) number that fits 32 bits. Nothing for anything else.
std::optional<std::uint32_t> ReadVisualNumber(std::string_view value);

struct ProgramVersions {
    const char* program; // "1.0.0.1"
    const char* qt;      // the Qt library the program runs on
};

// Answers every request but RunProgram: the help or the version on `out`, a rejection on one
// line on `err`. An answer that cannot be written (a full disk, a closed output) is said on one
// line on `err` too, and ends the program with exit code 1. Returns the exit code the program
// ends with.
int AnswerCommandLine(const CommandLineRequest& request, const ProgramVersions& versions,
                      std::ostream& out, std::ostream& err);

// An argument as it may be shown on a terminal: control characters, and bytes that are not
// UTF-8, written as escapes (\e, \n, \t, \r, \xHH), so that an argument cannot move the
// cursor, change colours or hide the rest of the line.
std::string EscapedForTerminal(std::string_view argument);
