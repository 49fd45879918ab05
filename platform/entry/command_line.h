// What the command line asks of the program. Pellodex itself takes no argument; the two
// options only describe it, and are answered before any window system is started, so that
// neither needs a display.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

enum class CommandLineAction {
    RunProgram,    // no argument: open the window as always
    ShowHelp,      // --help
    ShowVersion,   // --version
    RejectArgument // anything else
};

struct CommandLineRequest {
    CommandLineAction action = CommandLineAction::RunProgram;
    std::string rejectedArgument; // the first argument not understood, for RejectArgument
};

// The exit code of a command line that cannot be run: the argument is not one of the options.
inline constexpr int kUsageExitCode = 2;

// Reads the arguments after the program's name. The first argument that is not an option
// is rejected, wherever it stands; otherwise the first option decides.
CommandLineRequest ParseCommandLine(std::span<const char* const> arguments);

struct ProgramVersions {
    const char* program; // "1.0.0.1"
    const char* qt;      // the Qt library the program runs on
};

// Answers every request but RunProgram: the help or the version on `out`, a rejection on one
// line on `err`. Returns the exit code the program ends with.
int AnswerCommandLine(const CommandLineRequest& request, const ProgramVersions& versions,
                      std::ostream& out, std::ostream& err);
