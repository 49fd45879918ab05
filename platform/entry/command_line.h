// What the command line asks of the program. Pellodex itself reads no argument: it takes its
// own two options, which only describe it and are answered before any window system is
// started, so that neither needs a display, and the options Qt documents for every Qt
// program, which it leaves to Qt.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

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
    MissingValue   // it is a Qt option whose value is missing
};

struct CommandLineRequest {
    CommandLineAction action = CommandLineAction::RunProgram;
    std::string rejectedArgument; // the first argument not understood, for RejectArgument
    Rejection rejection = Rejection::UnknownOption;
};

// The exit code of a command line that cannot be run: an argument is not one of the options.
inline constexpr int kUsageExitCode = 2;

// Reads the arguments after the program's name. The first argument that is neither one of the
// program's options nor one of Qt's (with its value) is rejected, wherever it stands;
// otherwise the first of the program's options decides, and with none Qt gets the rest. "--"
// ends the options, as in every GNU program: what follows it is an operand, refused as any
// other, and "--" alone changes nothing.
CommandLineRequest ParseCommandLine(std::span<const char* const> arguments);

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
