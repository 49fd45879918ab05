#include "platform/qt/start_end/qt_application_start.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include "platform/qt/short_of_resources/fonts_loaded_before_qt.h"
#include "platform/qt/short_of_resources/room_to_start.h"
#include "platform/qt/short_of_resources/short_of_resources_at_start.h"
#include "platform/qt/start_end/qt_runtime_directory.h"
#include "platform/qt/start_end/start_failure_line.h"
#include "platform/qt/start_end/unusable_display_line.h"
#include "platform/qt/start_end/unusable_input_line.h"
#include "platform/qt/start_end/x_screen_visuals.h"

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
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

// A compositor listens on a Unix socket; one that accepts a connection there answers.
bool WaylandSocketAnswers(const std::string& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof(address.sun_path)) return false;
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    const bool answers =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(socket);
    return answers;
}

// Qt's X plugin says so when its connection to the X server fails while it starts.
bool QtCouldNotConnectToX(const std::vector<HeldMessage>& held) {
    return std::any_of(held.begin(), held.end(), [](const HeldMessage& message) {
        return message.category == "qt.qpa.xcb" &&
               message.text.startsWith(QLatin1String("could not connect to display"));
    });
}

// Qt's platform loader says so when no plugin of that name is installed.
bool QtFoundNoWaylandPlugin(const std::vector<HeldMessage>& held) {
    return std::any_of(held.begin(), held.end(), [](const HeldMessage& message) {
        return message.category == "qt.qpa.plugin" &&
               message.text.startsWith(
                   QLatin1String("Could not find the Qt platform plugin \"wayland"));
    });
}

// Qt reports a platform that cannot start with a fatal message, after which it aborts: the
// program ends here before that, without running the destructors of a half-made application.
[[noreturn]] void ExplainStartFailure(const StartState& state) {
    const std::string line = StartFailureLine(state.program, state.request,
                                              DisplayProbe{&XDisplayAnswers, &WaylandSocketAnswers,
                                                           QtCouldNotConnectToX(state.held),
                                                           QtFoundNoWaylandPlugin(state.held)});
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    EndIfShortOfResources(type, text); // a thread Qt could not start is waited for forever
    StartState& state = Start();
    {
        std::lock_guard lock(state.mutex);
        if (state.holding) {
            if (type == QtFatalMsg) ExplainStartFailure(state);
            state.held.push_back(HeldMessage{type, context.file, context.line, context.function,
                                             context.category, text});
            return;
        }
    }
    qt_message_output(type, context, text); // the usual handler is back by now
}

void WriteHeldMessages(const std::vector<HeldMessage>& held) {
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(message.file.constData(), message.line,
                                         message.function.constData(),
                                         message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

[[noreturn]] void EndWithLine(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    std::exit(1);
}

// The settings and the options that name a file, a platform or a plugin, checked before Qt
// reads or starts any of them.
void EndOnUnusableInput(const std::string& program, const PlatformRequest& request,
                        std::span<const QtOptionGiven> options) {
    const TextScaleSettings scale{std::getenv("QT_SCALE_FACTOR"),
                                  std::getenv("QT_SCREEN_SCALE_FACTORS"),
                                  std::getenv("QT_FONT_DPI"), std::getenv("QT_WAYLAND_FORCE_DPI")};
    const InputPluginSettings plugins{std::getenv("QT_QPA_GENERIC_PLUGINS"),
                                      std::getenv("QT_QPA_EVDEV_MOUSE_PARAMETERS"),
                                      std::getenv("QT_QPA_EVDEV_KEYBOARD_PARAMETERS"),
                                      std::getenv("QT_QPA_EVDEV_TOUCHSCREEN_PARAMETERS"),
                                      std::getenv("QT_QPA_EVDEV_TABLET_PARAMETERS")};
    std::optional<std::string> line = UnusableTextScaleLine(program, scale);
    if (!line) line = UnusableFileLine(program, options);
    if (!line) line = UnusablePlatformLine(program, request, std::getenv("QT_QPA_FB_DRM"));
    if (!line) line = UnusablePluginLine(program, options, plugins);
    if (line) EndWithLine(*line);
}

std::string BaseName(const char* path) {
    const std::string whole = path != nullptr ? path : "pellodex";
    return whole.substr(whole.rfind('/') + 1);
}

} // namespace

QtApplication StartQtApplication(int& argc, char** argv, const QtOptionsRead& read) {
    StartState& state = Start();
    const std::string program = BaseName(argc > 0 ? argv[0] : nullptr);
    const PlatformRequest request =
        ReadPlatformRequest(std::span<const char* const>(argv, static_cast<std::size_t>(argc))
                                .subspan(argc > 0 ? 1 : 0));
    if (const auto line = UnusableScaleFactorLine(program, std::getenv("QT_SCALE_FACTOR"),
                                                  std::getenv("QT_SCREEN_SCALE_FACTORS")))
        EndWithLine(*line);
    EndOnUnusableInput(program, request, read.options);
    QtMessageHandler previous = nullptr;
    {
        std::lock_guard lock(state.mutex);
        state.program = program;
        state.request = request;
        state.holding = true;
        previous = qInstallMessageHandler(&HoldMessage);
    }
    if (!AddressSpaceLeavesRoomToStart()) EndShortOfMemoryAtStart();
    LoadFontsBeforeQt();
    const RuntimeDirectoryCleanup runtimeDirectory;
    QtApplication application(new QApplication(argc, argv));
    runtimeDirectory.RemoveWhatQtMade();
    std::vector<HeldMessage> held;
    {
        std::lock_guard lock(state.mutex);
        qInstallMessageHandler(previous);
        state.holding = false;
        held.swap(state.held);
    }
    // Before any window: what Qt said while starting belongs to a start that goes no further.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const std::optional<std::string> display =
        QGuiApplication::platformName() == "xcb" ? state.request.display : std::nullopt;
    std::optional<std::string> line =
        UnusableDepthLine(program, screen != nullptr ? screen->depth() : 32, display);
    if (!line && read.visual && QGuiApplication::platformName() == "xcb") {
        if (const std::optional<XScreenVisuals> screenVisuals = AskXScreenVisuals(display)) {
            line = UnusableVisualLine(program, *read.visual, screenVisuals->visuals,
                                      screenVisuals->rootVisual, display);
        }
    }
    if (line) {
        application.reset();
        EndWithLine(*line);
    }
    WriteHeldMessages(held);
    return application;
}
