#include "platform/qt/start_end/start_failure_line.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

// The name of each entry of a platform list, without its options.
std::vector<std::string> PlatformNames(const std::string& platforms) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= platforms.size()) {
        const std::size_t end = std::min(platforms.find(';', start), platforms.size());
        const std::string entry = platforms.substr(start, end - start);
        names.push_back(entry.substr(0, entry.find(':')));
        start = end + 1;
    }
    return names;
}

// The platforms Qt tries, in order. Its default here is X; in a session that says it is a
// Wayland one, or wherever WAYLAND_DISPLAY names a compositor, Qt tries Wayland first and X
// after it.
std::vector<std::string> TriedPlatforms(const PlatformRequest& request) {
    if (!request.platforms.empty()) return PlatformNames(request.platforms);
    if (request.sessionType == "wayland" || request.waylandDisplay) return {"wayland", "xcb"};
    return {"xcb"};
}

bool Tries(const std::vector<std::string>& tried, bool (*matches)(const std::string&)) {
    return std::any_of(tried.begin(), tried.end(), matches);
}

bool IsX(const std::string& name) {
    return name == "xcb";
}

// Qt's Wayland plugins are "wayland" and its variants, such as "wayland-egl".
bool IsWayland(const std::string& name) {
    return name.rfind("wayland", 0) == 0;
}

// Why the X display cannot be used, or nothing when it answers.
std::optional<std::string> XProblem(const PlatformRequest& request, const DisplayProbe& probe) {
    if (!request.display) return "DISPLAY is not set";
    if (probe.xDisplayAnswers(*request.display)) return std::nullopt;
    return "the X display \"" + *request.display + "\" named by " + request.displayFrom +
           " cannot be opened";
}

// Why the Wayland compositor cannot be reached, or nothing when its socket answers. Without
// WAYLAND_DISPLAY the client library looks for "wayland-0", as Qt's plugin does.
// The Wayland display the client library looks for, as the line names it.
std::string WaylandNamed(const PlatformRequest& request) {
    const std::string name = request.waylandDisplay.value_or("wayland-0");
    return request.waylandDisplay
               ? "the Wayland display \"" + name + "\" named by WAYLAND_DISPLAY"
               : "the Wayland display \"" + name + "\" (WAYLAND_DISPLAY is not set)";
}

std::optional<std::string> WaylandProblem(const PlatformRequest& request,
                                          const DisplayProbe& probe) {
    const std::string name = request.waylandDisplay.value_or("wayland-0");
    const std::string named = WaylandNamed(request);
    std::string socketPath = name;
    if (name.front() != '/') {
        if (!request.runtimeDirectory)
            return "XDG_RUNTIME_DIR is not set, so " + named + " cannot be found";
        socketPath = *request.runtimeDirectory + "/" + name;
    }
    if (probe.waylandSocketAnswers(socketPath)) return std::nullopt;
    if (probe.waylandPluginMissing) {
        return named + " does not answer, and Qt's Wayland platform plugin is not installed " +
               "(the Debian package qt6-wayland holds it)";
    }
    return named + " does not answer";
}

// The Debian package that holds a platform's plugin, or nothing for a platform Debian does not
// ship on its own.
std::optional<std::string> PluginPackage(const std::string& name) {
    if (IsX(name)) return "qt6-qpa-plugins";
    if (IsWayland(name)) return "qt6-wayland";
    return std::nullopt;
}

std::string PluginFailure(const std::string& program, const PlatformRequest& request) {
    if (request.platforms.empty()) {
        return program + ": Qt's X platform plugin could not be loaded, although the X display \"" +
               request.display.value_or("") +
               "\" answers. Install the Debian package qt6-qpa-plugins, which holds it; "
               "QT_DEBUG_PLUGINS=1 shows why it failed.";
    }
    const std::vector<std::string> names = PlatformNames(request.platforms);
    std::string install;
    for (const std::string& name : names) {
        const std::optional<std::string> package = PluginPackage(name);
        if (package && install.find(*package) == std::string::npos)
            install += (install.empty() ? "" : " and ") + *package;
    }
    if (!install.empty()) install = "install the Debian package " + install + ", ";
    return program + ": the Qt platform plugin \"" + request.platforms + "\" named by " +
           request.platformsFrom + " cannot be loaded. Leave out " + request.platformsFrom +
           " to use the default, " + install +
           "or name a plugin that is installed (QT_DEBUG_PLUGINS=1 shows those Qt finds).";
}

} // namespace

PlatformRequest ReadPlatformRequest(std::span<const char* const> arguments) {
    const auto variable = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') return std::nullopt;
        return std::string(value);
    };
    PlatformRequest request;
    if (const auto platforms = variable("QT_QPA_PLATFORM")) {
        request.platforms = *platforms;
        request.platformsFrom = "QT_QPA_PLATFORM";
    }
    if ((request.display = variable("DISPLAY"))) request.displayFrom = "DISPLAY";
    // The program has checked the command line against Qt's options before Qt starts, so an
    // argument here is an option or its value.
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        std::string_view option = arguments[i];
        if (option.starts_with("--")) option.remove_prefix(1);
        if (option == "-platform") {
            request.platforms = arguments[++i];
            request.platformsFrom = "-platform";
        } else if (option == "-display") {
            request.display = arguments[++i];
            request.displayFrom = "-display";
        }
    }
    request.sessionType = variable("XDG_SESSION_TYPE").value_or("");
    request.waylandDisplay = variable("WAYLAND_DISPLAY");
    request.runtimeDirectory = variable("XDG_RUNTIME_DIR");
    return request;
}

std::string StartFailureLine(const std::string& program, const PlatformRequest& request,
                             const DisplayProbe& probe) {
    const std::string setADisplay = "or set DISPLAY (for X) or WAYLAND_DISPLAY (for Wayland) "
                                    "to a running display.";
    const std::vector<std::string> tried = TriedPlatforms(request);
    const bool triesX = Tries(tried, &IsX);
    const std::optional<std::string> x = triesX ? XProblem(request, probe) : std::nullopt;
    const std::optional<std::string> wayland =
        Tries(tried, &IsWayland) ? WaylandProblem(request, probe) : std::nullopt;

    if (wayland && x) {
        return program + ": no display to show the window on: " + *wayland + ", and " + *x +
               ". Start Pellodex in a desktop session, " + setADisplay;
    }
    if (wayland && !triesX) {
        return program + ": " + *wayland + ". Check that its compositor runs and lets this " +
               "user in, or leave out " + request.platformsFrom + " to let Qt choose.";
    }
    // A Wayland session whose compositor answers, without an X display to fall back on: Qt tried
    // Wayland first, so it is the Wayland plugin that could not be loaded.
    const bool triesWaylandFirst = !tried.empty() && IsWayland(tried.front());
    if (x && triesWaylandFirst && request.platforms.empty()) {
        const std::string plugin =
            probe.waylandPluginMissing ? "is not installed" : "could not be loaded";
        return program + ": Qt's Wayland platform plugin " + plugin + ", although " +
               WaylandNamed(request) + " answers, and " + *x +
               ". Install the Debian package qt6-wayland, which holds it; QT_DEBUG_PLUGINS=1 "
               "shows why it failed.";
    }
    if (x && !request.display) {
        return program + ": no X display to show the window on: DISPLAY is not set. " +
               "Start Pellodex in a desktop session, " + setADisplay;
    }
    if (x) {
        // Qt reads -display before DISPLAY, so that only another -display helps then.
        const std::string otherwise = request.displayFrom == "-display"
                                          ? "or name a running one with -display."
                                          : setADisplay;
        return program + ": cannot open the X display \"" + *request.display + "\" named by " +
               request.displayFrom + ". Check that it runs and lets this user in, " + otherwise;
    }
    // The display answers now, but Qt's own connection to it failed: the plugin is there.
    if (triesX && request.display && probe.xRefusedQt) {
        return program + ": the X display \"" + *request.display + "\" named by " +
               request.displayFrom + " did not accept Qt's connection while Pellodex started, " +
               "though it answers now (an X server resets when its last client leaves, and " +
               "drops the connections it is setting up). Start Pellodex again.";
    }
    return PluginFailure(program, request);
}
