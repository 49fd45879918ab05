/*
 * Turns the arguments after the program's name into one request, and answers the requests that end
 * the program before any window opens. The parser takes arguments off the front of a span:
 * QtOptionLength measures a Qt option first, and only what it does not know is tried as one of the
 * program's own. A refusal returns at once, while help or version is merely noted, so a bad
 * argument further on still wins over it. Answers go to the two streams passed in, with argument
 * text escaped before it is shown, and the number returned is the exit code.
 */
#include "platform/entry/command_line.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "platform/entry/qt_options.h"

namespace {

// Ends with the newline after the heading for Qt's options, so the first row WriteOptions prints
// follows it directly.
constexpr std::string_view kUsage = R"(Usage: pellodex [OPTION]...
Open a window with five controls to arrange with the mouse.

Pellodex opens a window with five controls (a picture, a list box, an edit
control, a scroll bar and a button) that you arrange with the left mouse button:

  press on a control          select it: a frame with eight handles appears
  drag a handle               resize that control
  drag inside a control       move it, with the rest of the selection
  Ctrl+press on a control     toggle it in or out of the selection
  Shift+press on a control    add it to the selection
  drag on empty space         select the controls lying wholly inside the band

File > Exit ends the program, and so do SIGTERM and SIGINT, which close the
window as its close box does. Pellodex reads no file and keeps no settings.

Options:
  -h, --help      show this help and exit
      --version   show the versions of Pellodex and of Qt and exit

Qt's options, which Qt reads as in every Qt program (with one dash or two):
)";

// The newline right after the opening parenthesis gives the blank line that sets this paragraph
// off from the rows above it; the epilogue begins the same way.
constexpr std::string_view kX11Heading = R"(
On X11 Qt reads these too (elsewhere it leaves them unread):
)";

constexpr std::string_view kEpilogue = R"(
"--" ends the options; Pellodex takes no other argument.

Exit status: 0 when the window is closed or an option is answered, 1 when no
display can be opened or the answer cannot be written, 2 when the command line
holds anything else.
)";

// Prints the rows of one scope in table order. WriteHelp calls it once per scope, so a row added
// to Qt's table appears in the help without a change here.
void WriteOptions(std::ostream& out, QtOptionScope scope) {
    for (const QtOption& option : QtOptions()) {
        if (option.scope != scope) continue;
        // Appended to rather than added up ("  -" + name): GCC 12 warns of an overlap
        // (-Wrestrict) that the temporary string of a sum cannot have.
        std::string synopsis = "  -";
        synopsis += option.name;
        if (!option.value.empty()) {
            synopsis += ' ';
            synopsis += option.value;
        }
        // Pads the synopsis to 32 characters so that the help texts line up: "  -style STYLE" has
        // 14 and gets 18 blanks. A synopsis of 32 or more still gets one blank, which keeps it
        // apart from its help text.
        synopsis.resize(std::max<std::size_t>(synopsis.size() + 1, 32), ' ');
        out << synopsis << option.help << '\n';
    }
}

void WriteHelp(std::ostream& out) {
    out << kUsage;
    WriteOptions(out, QtOptionScope::AnyPlatform);
    out << kX11Heading;
    WriteOptions(out, QtOptionScope::X11);
    out << kEpilogue;
}

// The GNU layout, which help2man reads: the name and version alone on the first line, the
// copyright and the licence, then, as a paragraph of its own that help2man keeps beside the
// copyright instead of among the options, the Qt the program runs on.
void WriteVersion(std::ostream& out, const ProgramVersions& versions) {
    out << "pellodex " << versions.program << '\n'
        << "Copyright (C) 2026 the Pellodex developers.\n"
        << "License: MIT (Expat) <https://opensource.org/license/mit>.\n"
        << "This is free software: you are free to change and redistribute it.\n"
        << "There is NO WARRANTY, to the extent permitted by law.\n"
        << '\n'
        << "Running on Qt " << versions.qt << ".\n";
}

// Matches whole arguments only, so "-version" and "--help=x" are both rejected. RejectArgument
// here means "not one of the program's own", and the parser turns it into the refusal.
CommandLineAction ActionOfOption(std::string_view argument) {
    if (argument == "--help" || argument == "-h") return CommandLineAction::ShowHelp;
    if (argument == "--version") return CommandLineAction::ShowVersion;
    return CommandLineAction::RejectArgument;
}

// An argument that looks like an option is named as one; anything else is an operand, which
// the program has no use for.
Rejection KindOfArgument(std::string_view argument) {
    // A lone "-" and an empty argument both count as operands.
    return argument.starts_with('-') && argument.size() > 1 ? Rejection::UnknownOption
                                                            : Rejection::Operand;
}

// GNU's words for an answer that could not be written, with the reason when there is one.
void WriteWriteError(std::ostream& err, int error) {
    err << "pellodex: write error";
    // Zero means that no call reported a reason, and strerror would then add a misleading text.
    if (error != 0) err << ": " << std::strerror(error);
    err << '\n';
}

// The length of the UTF-8 sequence that starts at `text[at]`, or 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                               : lead >= 0xE0                 ? 3
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                                                              : 0;
    // A sequence cut short by the end of the text counts as none; testing that here keeps the loop
    // below from reading past the end.
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t i = at + 1; i < at + length; ++i) {
        // Every byte after the lead must have the form 10xxxxxx.
        if ((byte(i) & 0xC0) != 0x80) return 0;
    }
    // U+0080 to U+009F are the C1 control characters, which some terminals obey.
    if (length == 2 && lead == 0xC2 && byte(at + 1) < 0xA0) return 0;
    return length;
}

// One of Qt's options with its value, from the arguments it spans: "-style Fusion",
// "--style=Fusion" or "-reverse".
QtOptionGiven ReadQtOption(std::span<const char* const> arguments, std::size_t length) {
    // Relies on QtOptionLength having accepted these arguments: the first starts with a dash, and
    // `length` is 1 or 2, not 0.
    std::string_view argument = arguments.front();
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    const std::size_t equals = argument.find('=');
    // Only the first '=' splits, so "--stylesheet=a=b.qss" gives the value "a=b.qss".
    if (equals != std::string_view::npos) {
        return {std::string(argument.substr(0, equals)), std::string(argument.substr(equals + 1))};
    }
    return {std::string(argument), length == 2 ? std::string(arguments[1]) : std::string()};
}

// The blanks of the C locale, tested by hand so that neither the locale in force nor a negative
// char matters, as they would with std::isspace.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

// std::from_chars takes no leading blank, '+' or base prefix, so these are stripped first and the
// prefix picks the base. "0x21", "041" and "33" all give 33.
std::optional<std::uint32_t> ReadVisualNumber(std::string_view value) {
    while (!value.empty() && IsBlank(value.front()))
        value.remove_prefix(1);
    while (!value.empty() && IsBlank(value.back()))
        value.remove_suffix(1);
    if (value.starts_with('+')) value.remove_prefix(1);
    int base = 10;
    if (value.starts_with("0x") || value.starts_with("0X")) {
        base = 16;
        value.remove_prefix(2);
    } else if (value.size() > 1 && value.front() == '0') {
        // The size test above leaves a plain "0" to be read as decimal zero. After the octal
        // prefix an 8 or 9 is no digit, so "08" is refused.
        base = 8;
        value.remove_prefix(1);
    }
    std::uint32_t number = 0;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, number, base);
    // The number must use up the whole text: "33abc" stops early, "0x" leaves no digits, "-5" is
    // no unsigned number and 4294967296 overflows 32 bits; each gives nothing.
    if (value.empty() || error != std::errc() || stop != end) return std::nullopt;
    return number;
}

// Copies printable ASCII and accepted UTF-8 sequences as they are and writes other bytes as
// escapes. A backslash is copied unchanged, so the result is for reading, not for turning back
// into the argument.
std::string EscapedForTerminal(std::string_view argument) {
    std::string shown;
    for (std::size_t at = 0; at < argument.size();) {
        const auto byte = static_cast<unsigned char>(argument[at]);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += argument[at++];
            continue;
        }
        // ASCII control characters skip the UTF-8 test and go straight to the escapes, as does a
        // byte for which the length is 0.
        if (const std::size_t length = byte >= 0x80 ? Utf8SequenceLength(argument, at) : 0) {
            shown += argument.substr(at, length);
            at += length;
            continue;
        }
        switch (byte) {
        case 0x1B: shown += "\\e"; break;
        case '\n': shown += "\\n"; break;
        case '\t': shown += "\\t"; break;
        case '\r': shown += "\\r"; break;
        default: {
            // Room for the backslash, the x, two hex digits and the terminating null.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            shown += escape;
        }
        }
        // An escape uses up one byte only, and reading resumes at the next. U+009B, the bytes C2
        // 9B, thus comes out as \xc2\x9b.
        ++at;
    }
    return shown;
}

CommandLineRequest ParseCommandLine(std::span<const char* const> arguments) {
    CommandLineRequest request;
    while (!arguments.empty()) {
        // Must come before the option tests, which would find no name behind the dashes and report
        // "--" as an unknown option. In "-- --help" the second argument is refused as an operand,
        // while "--help --" still shows the help.
        if (std::string_view(arguments.front()) == "--") {
            if (arguments.size() > 1) {
                return {CommandLineAction::RejectArgument, arguments[1], Rejection::Operand};
            }
            break;
        }
        if (const std::optional<std::size_t> length = QtOptionLength(arguments)) {
            // Has to be handled before the subspan below, which would take nothing off and repeat
            // this step forever.
            if (*length == 0) {
                return {CommandLineAction::RejectArgument, arguments.front(),
                        Rejection::MissingValue};
            }
            QtOptionGiven option = ReadQtOption(arguments, *length);
            if (option.first == "visual" && !ReadVisualNumber(option.second)) {
                return {CommandLineAction::RejectArgument, arguments.front(),
                        Rejection::MalformedValue, option.second};
            }
            request.qtOptions.push_back(std::move(option));
            // Steps over the value together with its name, so "-title --help" sets a title and
            // does not ask for the help.
            arguments = arguments.subspan(*length);
            continue;
        }
        const CommandLineAction action = ActionOfOption(arguments.front());
        if (action == CommandLineAction::RejectArgument) {
            return {CommandLineAction::RejectArgument, arguments.front(),
                    KindOfArgument(arguments.front())};
        }
        // The first of the program's options stays: "--version --help" shows the version. The loop
        // goes on, so that "--help foo" is still refused.
        if (request.action == CommandLineAction::RunProgram) request.action = action;
        arguments = arguments.subspan(1);
    }
    return request;
}

int AnswerCommandLine(const CommandLineRequest& request, const ProgramVersions& versions,
                      std::ostream& out, std::ostream& err) {
    errno = 0; // what the output's write sets, should it fail
    switch (request.action) {
    case CommandLineAction::ShowHelp: WriteHelp(out); break;
    case CommandLineAction::ShowVersion: WriteVersion(out, versions); break;
    case CommandLineAction::RejectArgument: {
        // The argument may hold any bytes, so the messages below use only its escaped form.
        const std::string shown = EscapedForTerminal(request.rejectedArgument);
        switch (request.rejection) {
        case Rejection::MissingValue:
            err << "pellodex: option '" << shown << "' needs a value; see 'pellodex --help'\n";
            break;
        case Rejection::UnknownOption:
            err << "pellodex: unknown option '" << shown << "'; see 'pellodex --help'\n";
            break;
        case Rejection::Operand:
            err << "pellodex: unexpected argument '" << shown << "'; see 'pellodex --help'\n";
            break;
        case Rejection::MalformedValue:
            err << "pellodex: option '" << shown << "' takes the number of an X visual, such as "
                << "0x21 (xdpyinfo lists them), not '" << EscapedForTerminal(request.rejectedValue)
                << "'; see 'pellodex --help'\n";
            break;
        }
        // Returns without the write check below, which concerns `out` alone.
        return kUsageExitCode;
    }
    case CommandLineAction::RunProgram: return 0;
    }
    // A full disk, a full pipe or a closed output is a failure the caller should see, and the
    // user should read why.
    out.flush();
    // A stream keeps its failed state, so this one test covers the writes above as well as the
    // flush.
    if (out) return 0;
    WriteWriteError(err, errno);
    return 1;
}
