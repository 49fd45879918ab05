// The one line the program prints when Qt cannot start its platform: which platforms Qt tries,
// and which of the displays they need cannot be reached, decide what it says is missing.
#pragma once

#include <optional>
#include <span>
#include <string>

// What decides the platform Qt starts: Qt's own -platform and -display on the command line, and
// the environment.
struct PlatformRequest {
    std::string platforms{}; // as asked for, "name[:options]" entries split by ';'; empty: default
    std::string platformsFrom{};          // "-platform" or "QT_QPA_PLATFORM", as the line names it
    std::optional<std::string> display{}; // the X display
    std::string displayFrom{};            // "-display" or "DISPLAY"
    std::string sessionType{}; // XDG_SESSION_TYPE: in a "wayland" session Qt tries Wayland first
    // WAYLAND_DISPLAY, a socket's name or path: when it is set, Qt tries Wayland first too.
    std::optional<std::string> waylandDisplay{};
    std::optional<std::string> runtimeDirectory{}; // XDG_RUNTIME_DIR, where named sockets live
};

// Reads the arguments after the program's name as Qt does: -platform (with one dash or two)
// comes before QT_QPA_PLATFORM and -display before DISPLAY, and the last of each counts. An
// option whose value is missing counts for nothing, as in Qt.
PlatformRequest ReadPlatformRequest(std::span<const char* const> arguments);

// Whether a display can be reached: an X display by its name, a Wayland compositor by the path
// of its socket.
struct DisplayProbe {
    bool (*xDisplayAnswers)(const std::string& display);
    bool (*waylandSocketAnswers)(const std::string& socketPath);
    // Qt's X plugin said its own connection to the X display failed. The display may answer
    // the probe a moment later all the same: an X server resets when its last client leaves,
    // and closes the connections it was still setting up.
    bool xRefusedQt = false;
    // Qt said it could not find its Wayland platform plugin: the plugin is not installed.
    bool waylandPluginMissing = false;
};

std::string StartFailureLine(const std::string& program, const PlatformRequest& request,
                             const DisplayProbe& probe);
