/*
 * Starts the QApplication with a message handler in place that holds back what Qt writes and turns
 * a fatal message into one line and exit code 1. StartQtApplication notes the program name and the
 * platform request, installs the handler and constructs the application; then it puts the former
 * handler back and writes out the held messages. The handler can run on other threads, so both
 * sides reach the shared state under its mutex. StartFailureLine picks the explanation from the
 * noted request and a trial connection to the X display.
 */
#include "platform/qt/qt_application_start.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include <xcb/xcb.h>

namespace {

// A message Qt wrote while it started, with the parts of its context that can be kept.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// What the message handler needs while Qt starts. It lives as long as the program, so that a
// message Qt's own threads write around the end of the start still finds it.
struct StartState {
    std::mutex mutex;
    bool holding = false;
    std::string program;
    PlatformRequest request;
    std::vector<HeldMessage> held;
};

StartState& Start() {
    static StartState state;
    return state;
}

bool XDisplayAnswers(const std::string& display) {
    // xcb_connect returns a connection object even when it fails, never null, so the error has to
    // be asked for and the object disconnected in both cases.
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

// Qt reports a platform that cannot start with a fatal message, after which it aborts: the
// program ends here before that, without running the destructors of a half-made application.
[[noreturn]] void ExplainStartFailure(const StartState& state) {
    const std::string line = StartFailureLine(state.program, state.request, &XDisplayAnswers);
    std::fprintf(stderr, "%s\n", line.c_str());
    // _Exit need not write out the stdio buffers, so the line is flushed first.
    std::fflush(stderr);
    std::_Exit(1);
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    StartState& state = Start();
    {
        std::lock_guard lock(state.mutex);
        if (state.holding) {
            // This runs under the lock and does not return; the messages held so far are dropped
            // in favour of the one line.
            if (type == QtFatalMsg) ExplainStartFailure(state);
            // The context only points to its strings, so they are copied to outlive this call.
            state.held.push_back(HeldMessage{type, context.file, context.line, context.function,
                                             context.category, text});
            return;
        }
    }
    qt_message_output(type, context, text); // the usual handler is back by now
}

// qt_message_output hands a message to the handler installed at that moment, so this may run only
// once HoldMessage has been taken off.
void WriteHeldMessages(const std::vector<HeldMessage>& held) {
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(message.file.constData(), message.line,
                                         message.function.constData(),
                                         message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

bool TriesX(const std::string& platforms) {
    if (platforms.empty()) return true; // Qt's default here is the X platform
    std::size_t start = 0;
    while (start <= platforms.size()) {
        // The last entry has no ';' after it, and the minimum then turns npos into the length. In
        // "wayland;xcb:a" the second entry starts at 8 and ends at 13, giving "xcb:a", which is
        // cut at the colon to "xcb". The next start, 14, ends the loop.
        const std::size_t end = std::min(platforms.find(';', start), platforms.size());
        const std::string entry = platforms.substr(start, end - start);
        if (entry.substr(0, entry.find(':')) == "xcb") return true;
        start = end + 1;
    }
    return false;
}

std::string BaseName(const char* path) {
    const std::string whole = path != nullptr ? path : "pellodex";
    // Without a slash, rfind gives npos, and adding 1 wraps to 0, which keeps the whole name. In
    // "/usr/bin/app" the last slash is at 8, so the name starts at 9.
    return whole.substr(whole.rfind('/') + 1);
}

} // namespace

PlatformRequest ReadPlatformRequest() {
    PlatformRequest request;
    // A variable that is set but empty counts as not set, here and for DISPLAY below.
    if (const char* platforms = std::getenv("QT_QPA_PLATFORM"); platforms && *platforms) {
        request.platforms = platforms;
        request.platformsFrom = "QT_QPA_PLATFORM";
    }
    if (const char* display = std::getenv("DISPLAY"); display && *display) {
        request.display = display;
        request.displayFrom = "DISPLAY";
    }
    return request;
}

std::string StartFailureLine(const std::string& program, const PlatformRequest& request,
                             bool (*displayAnswers)(const std::string& display)) {
    const std::string virtualDisplay =
        "or use \"make run\", which starts Pellodex on a virtual display.";
    if (TriesX(request.platforms)) {
        if (!request.display) {
            return program + ": no X display to show the window on: DISPLAY is not set. " +
                   "Start Pellodex in a desktop session, " + virtualDisplay;
        }
        if (!displayAnswers(*request.display)) {
            return program + ": cannot open the X display \"" + *request.display + "\" named by " +
                   request.displayFrom + ". Check that it runs and lets this user in, " +
                   virtualDisplay;
        }
    }
    // An empty request also counts as trying X, so this point is reached only with a display that
    // is set and answers.
    if (request.platforms.empty()) {
        return program + ": Qt's platform plugin could not be loaded, although the X display \"" +
               request.display.value_or("") +
               "\" answers. QT_DEBUG_PLUGINS=1 shows why; reinstalling Qt 6 may help.";
    }
    return program + ": the Qt platform plugin \"" + request.platforms + "\" named by " +
           request.platformsFrom + " cannot be loaded. Leave out " + request.platformsFrom +
           " to use the default, or name a plugin that is installed (QT_DEBUG_PLUGINS=1 shows "
           "those Qt finds).";
}

std::unique_ptr<QApplication> StartQtApplication(int& argc, char** argv) {
    StartState& state = Start();
    QtMessageHandler previous = nullptr;
    {
        std::lock_guard lock(state.mutex);
        // All of this must be in place before the QApplication is constructed, because its
        // constructor may report the failure and never come back.
        state.program = BaseName(argc > 0 ? argv[0] : nullptr);
        state.request = ReadPlatformRequest();
        state.holding = true;
        previous = qInstallMessageHandler(&HoldMessage);
    }
    auto application = std::make_unique<QApplication>(argc, argv);
    std::vector<HeldMessage> held;
    {
        std::lock_guard lock(state.mutex);
        // Handler and flag change under one lock: a thread already waiting in HoldMessage then
        // finds holding off and writes its message itself. The held messages are swapped out so
        // that they can be written without the lock.
        qInstallMessageHandler(previous);
        state.holding = false;
        held.swap(state.held);
    }
    WriteHeldMessages(held);
    return application;
}
