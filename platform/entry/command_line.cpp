#include "platform/entry/command_line.h"

#include <ostream>
#include <string_view>

namespace {

constexpr std::string_view kHelp = R"(Usage: pellodex [--help | --version]

Pellodex opens a window with five controls (a picture, a list box, an edit
control, a scroll bar and a button) that you arrange with the left mouse button:

  press on a control          select it: a frame with eight handles appears
  drag a handle               resize that control
  drag inside a control       move it, with the rest of the selection
  Ctrl+press on a control     toggle it in or out of the selection
  Shift+press on a control    add it to the selection
  drag on empty space         select the controls lying wholly inside the band

File > Exit ends the program. Pellodex reads no file and keeps no settings.

Options:
  --help      show this help and exit
  --version   show the versions of Pellodex and of Qt and exit
)";

CommandLineAction ActionOfOption(std::string_view argument) {
    if (argument == "--help") return CommandLineAction::ShowHelp;
    if (argument == "--version") return CommandLineAction::ShowVersion;
    return CommandLineAction::RejectArgument;
}

// An argument that looks like an option is named as one; anything else is an argument the
// program has no use for.
std::string_view KindOfArgument(std::string_view argument) {
    return argument.starts_with('-') && argument.size() > 1 ? "unknown option"
                                                            : "unexpected argument";
}

} // namespace

CommandLineRequest ParseCommandLine(std::span<const char* const> arguments) {
    CommandLineRequest request;
    for (const char* argument : arguments) {
        const CommandLineAction action = ActionOfOption(argument);
        if (action == CommandLineAction::RejectArgument) {
            return {CommandLineAction::RejectArgument, argument};
        }
        if (request.action == CommandLineAction::RunProgram) request.action = action;
    }
    return request;
}

int AnswerCommandLine(const CommandLineRequest& request, const ProgramVersions& versions,
                      std::ostream& out, std::ostream& err) {
    switch (request.action) {
    case CommandLineAction::ShowHelp: out << kHelp; break;
    case CommandLineAction::ShowVersion:
        out << "pellodex " << versions.program << "\nQt " << versions.qt << '\n';
        break;
    case CommandLineAction::RejectArgument:
        err << "pellodex: " << KindOfArgument(request.rejectedArgument) << " '"
            << request.rejectedArgument << "'; see 'pellodex --help'\n";
        return kUsageExitCode;
    case CommandLineAction::RunProgram: return 0;
    }
    // A full pipe or a closed output is a failure the caller should see.
    out.flush();
    return out ? 0 : 1;
}
