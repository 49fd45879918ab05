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

struct CommandLineRequest {
    CommandLineAction action = CommandLineAction::RunProgram;
    std::string rejectedArgument; // the first argument not understood, for RejectArgument
    bool missingValue = false;    // the rejected argument is a Qt option whose value is missing
};

// The exit code of a command line that cannot be run: an argument is not one of the options.
inline constexpr int kUsageExitCode = 2;

// Reads the arguments after the program's name. The first argument that is neither one of the
// program's options nor one of Qt's (with its value) is rejected, wherever it stands;
// otherwise the first of the program's options decides, and with none Qt gets the rest.
CommandLineRequest ParseCommandLine(std::span<const char* const> arguments);

struct ProgramVersions {
    const char* program; // "1.0.0.1"
    const char* qt;      // the Qt library the program runs on
};

// Answers every request but RunProgram: the help or the version on `out`, a rejection on one
// line on `err`. Returns the exit code the program ends with.
int AnswerCommandLine(const CommandLineRequest& request, const ProgramVersions& versions,
                      std::ostream& out, std::ostream& err);

// An argument as it may be shown on a terminal: control characters, and bytes that are not
// UTF-8, written as escapes (\e, \n, \t, \r, \xHH), so that an argument cannot move the
// cursor, change colours or hide the rest of the line.
std::string EscapedForTerminal(std::string_view argument);
