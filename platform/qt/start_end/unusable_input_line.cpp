/*
 * Checks the files, platforms and input devices that Qt's options and variables name, and returns
 * a line about the first one that cannot serve, or nothing. The three public functions take
 * settings already read and look up the rest in the file system, mostly with stat, so that little
 * is opened. Problem helpers return the end of a sentence, such as "does not exist", and the
 * public functions wrap it with the program, the setting that named the thing and the remedy. No
 * state is kept, and an answer holds for the moment of the check: a file or device may still
 * change before Qt uses it.
 */
#include "platform/qt/start_end/unusable_input_line.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <linux/fb.h>
#include <linux/major.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Gives at least one part, even for an empty text, so callers may take the front without a test.
// Empty parts are kept.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        // For the last part end is npos, which makes the length larger than what remains; substr
        // cuts it down to the rest of the text.
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::string Lowercase(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char may hold for bytes outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// What a file that is not a regular one is, as the line names it.
std::string KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

std::string Size(std::uintmax_t bytes) {
    char text[32];
    // Whole mebibytes are shown without a decimal. Zero divides evenly too, so it is kept out and
    // reads "0 KiB".
    if (bytes % (std::uintmax_t{1} << 20) == 0 && bytes > 0) {
        std::snprintf(text, sizeof text, "%ju MiB", bytes >> 20);
    } else if (bytes >= (std::uintmax_t{1} << 20)) {
        std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1 << 20));
    } else {
        // Rounds up, so that a small file does not show as 0: 1 byte gives 1 KiB and 1025 bytes
        // give 2 KiB.
        std::snprintf(text, sizeof text, "%ju KiB", (bytes + 1023) / 1024);
    }
    return text;
}

// Why a file cannot be read as one of at most `largest` bytes, or nothing when it can. Only a
// regular file is opened, and only to see that it can be: opening a FIFO waits for a writer,
// and opening a device may do something of its own.
std::optional<std::string> FileProblem(const std::string& path, std::uintmax_t largest) {
    struct stat status {};
    // stat follows symbolic links, so a link to a regular file is accepted and one whose target is
    // gone counts as not existing.
    if (::stat(path.c_str(), &status) != 0) {
        return errno == ENOENT ? std::string("does not exist")
                               : "cannot be read (" + std::string(std::strerror(errno)) + ")";
    }
    if (!S_ISREG(status.st_mode)) return "is " + KindOf(status.st_mode) + ", not a regular file";
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    // A file of exactly the largest size passes. The size is compared before the open, so a file
    // that is too large is never opened.
    if (size > largest) return "is " + Size(size) + ", more than the " + Size(largest) + " allowed";
    // Opening asks the system itself whether reading is allowed, which covers more than the
    // permission bits in status would tell.
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (file < 0) return "cannot be read (" + std::string(std::strerror(errno)) + ")";
    ::close(file);
    return std::nullopt;
}

// One option whose value is a file: its name without the dash, the words the line uses for the
// file, and the most bytes it may have.
struct FileOption {
    std::string_view name;
    std::string_view what;
    std::uintmax_t largest;
};

// Names are matched exactly, case included. Adding a row is enough for UnusableFileLine to check
// another option.
constexpr FileOption kFileOptions[] = {
    {"stylesheet", "style sheet", kLargestStyleSheetBytes},
    {"qwindowicon", "window icon", kLargestIconBytes},
    {"icon", "window icon", kLargestIconBytes},
};

// Callers ask this before they open a path, so a FIFO or a regular file in a device's place is
// left unopened.
bool IsCharacterDevice(const std::string& path, struct stat& status) {
    return ::stat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode);
}

// A framebuffer device that opens and tells its screen's size, as the linuxfb platform needs.
bool FramebufferAnswers(const std::string& device) {
    struct stat status {};
    if (!IsCharacterDevice(device, status)) return false;
    // Read and write access is tried first, then reading alone, which is enough for the question
    // below. O_NONBLOCK keeps the open from waiting on the device.
    int file = ::open(device.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (file < 0) file = ::open(device.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (file < 0) return false;
    fb_var_screeninfo screen{};
    // Being a character device proves little, so the device must also answer a framebuffer
    // request. The result is kept so the file can be closed before returning.
    const bool answers = ::ioctl(file, FBIOGET_VSCREENINFO, &screen) == 0;
    ::close(file);
    return answers;
}

// A path that stat cannot reach for another reason, such as a directory that may not be searched,
// counts as absent too.
bool Exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

// With QT_QPA_FB_DRM set, linuxfb draws through a DRM device instead of a framebuffer.
bool DrmDeviceOpens() {
    // Tries card0 to card15 and passes over gaps, since numbering need not start at 0. The first
    // one that opens for reading and writing settles it; it is not asked whether a screen is
    // attached.
    for (int card = 0; card < 16; ++card) {
        const std::string device = "/dev/dri/card" + std::to_string(card);
        struct stat status {};
        if (!IsCharacterDevice(device, status)) continue;
        const int file = ::open(device.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
        if (file < 0) continue;
        ::close(file);
        return true;
    }
    return false;
}

// A piece for the middle of a sentence: it has no capital and no full stop.
std::string PlatformNamed(const std::string& name, const PlatformRequest& request) {
    return "the Qt platform plugin \"" + name + "\" named by " + request.platformsFrom;
}

std::string OtherPlatform(const PlatformRequest& request) {
    return "Leave out " + request.platformsFrom +
           " to use the default, or name a platform that shows windows here (xcb for X, "
           "wayland for Wayland).";
}

// Why linuxfb, with these options, has no screen to draw on; nothing when it has one.
std::optional<std::string> LinuxFbProblem(const std::vector<std::string>& options,
                                          const char* fbDrm) {
    // An unset, empty or "0" variable leaves the framebuffer path in use; other values, such as
    // "1", switch to DRM, and then fb= is not looked at.
    if (fbDrm != nullptr && *fbDrm != '\0' && std::string_view(fbDrm) != "0") {
        if (DrmDeviceOpens()) return std::nullopt;
        return "needs a DRM device with QT_QPA_FB_DRM set, and no /dev/dri/card* opens";
    }
    std::string device;
    for (const std::string& option : options) {
        // The last fb= counts: "fb=/dev/fb0" followed by "fb=/dev/fb1" gives /dev/fb1. An empty
        // one brings back the default below.
        if (option.starts_with("fb=")) device = option.substr(3);
    }
    // /dev/graphics/fb0 is taken only when it exists and /dev/fb0 does not. With neither, /dev/fb0
    // is kept, so the line names the usual path.
    if (device.empty()) {
        // Where Qt looks when fb= names none.
        device =
            Exists("/dev/fb0") || !Exists("/dev/graphics/fb0") ? "/dev/fb0" : "/dev/graphics/fb0";
    }
    if (FramebufferAnswers(device)) return std::nullopt;
    if (!Exists(device)) return "needs a framebuffer, and " + device + " does not exist";
    return "needs a framebuffer, and " + device + " does not answer as one";
}

// The evdev plugins, by the keys Qt loads them with, and the variable each reads its devices
// from before its own specification.
const char* EvdevParameters(const std::string& key, const InputPluginSettings& settings) {
    if (key == "evdevmouse") return settings.evdevMouse;
    if (key == "evdevkeyboard") return settings.evdevKeyboard;
    if (key == "evdevtouch") return settings.evdevTouch;
    if (key == "evdevtablet") return settings.evdevTablet;
    return nullptr;
}

// The same four keys appear in EvdevParameters and EvdevParametersName, so a new plugin has to be
// added to all three. Keys are expected in lower case.
bool IsEvdevPlugin(const std::string& key) {
    return key == "evdevmouse" || key == "evdevkeyboard" || key == "evdevtouch" ||
           key == "evdevtablet";
}

// The last return stands for evdevtablet without testing for it, so call this only with a key that
// IsEvdevPlugin accepts.
const char* EvdevParametersName(const std::string& key) {
    if (key == "evdevmouse") return "QT_QPA_EVDEV_MOUSE_PARAMETERS";
    if (key == "evdevkeyboard") return "QT_QPA_EVDEV_KEYBOARD_PARAMETERS";
    if (key == "evdevtouch") return "QT_QPA_EVDEV_TOUCHSCREEN_PARAMETERS";
    return "QT_QPA_EVDEV_TABLET_PARAMETERS";
}

// Why a device cannot be an evdev plugin's input; nothing when it is an input device.
std::optional<std::string> InputDeviceProblem(const std::string& device) {
    struct stat status {};
    if (::stat(device.c_str(), &status) != 0) return "does not exist";
    // st_rdev tells which device the node stands for, where st_dev would tell the file system it
    // lies on. The node is not opened, so a lack of permission does not show here.
    if (S_ISCHR(status.st_mode) && major(status.st_rdev) == INPUT_MAJOR) return std::nullopt;
    return "is not an input device";
}

} // namespace

std::optional<std::string> UnusableFileLine(const std::string& program,
                                            std::span<const QtOptionGiven> options) {
    for (const QtOptionGiven& option : options) {
        const std::string& name = option.first;
        const std::string& value = option.second;
        const auto kind = std::find_if(std::begin(kFileOptions), std::end(kFileOptions),
                                       [&name](const FileOption& o) { return o.name == name; });
        // In Qt a path starting with ':' names a resource built into the program, which stat could
        // not find on disk.
        if (kind == std::end(kFileOptions) || value.starts_with(':')) continue;
        const std::optional<std::string> problem = FileProblem(value, kind->largest);
        if (!problem) continue;
        return program + ": the " + std::string(kind->what) + " \"" + value + "\" named by -" +
               name + " " + *problem + ". Name a readable file of at most " + Size(kind->largest) +
               ", or leave out -" + name + ".";
    }
    return std::nullopt;
}

std::optional<std::string> UnusablePlatformLine(const std::string& program,
                                                const PlatformRequest& request, const char* fbDrm) {
    if (request.platforms.empty()) return std::nullopt;
    // Qt goes on to the next entry whenever one cannot start, so any of them may be started.
    for (const std::string& entry : Split(request.platforms, ';')) {
        // "linuxfb:fb=/dev/fb1" becomes the name "linuxfb" and the single option "fb=/dev/fb1",
        // once the name is taken off the front.
        std::vector<std::string> options = Split(entry, ':');
        const std::string name = Lowercase(options.front());
        options.erase(options.begin());
        // Refused without looking at any device, since the window could not be shown even where
        // the platform starts.
        if (name == "vkkhrdisplay") {
            return program + ": " + PlatformNamed(options.empty() ? name : entry, request) +
                   " shows only Vulkan windows, and Pellodex's window is not one. " +
                   OtherPlatform(request);
        }
        if (name == "linuxfb") {
            // An entry that has its screen does not end the search; the loop goes on to the
            // entries after it.
            if (const auto problem = LinuxFbProblem(options, fbDrm)) {
                return program + ": " + PlatformNamed(entry, request) + " " + *problem + ". " +
                       OtherPlatform(request);
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> UnusablePluginLine(const std::string& program,
                                              std::span<const QtOptionGiven> options,
                                              const InputPluginSettings& settings) {
    // An input plugin as it was asked for, "key" or "key:parameters", with the option or variable
    // that named it, for the line to quote.
    struct Plugin {
        std::string specification;
        std::string from;
    };
    // Plugins from the command line come before those from the variable, which decides whose
    // problem is reported first.
    std::vector<Plugin> plugins;
    for (const auto& [name, value] : options) {
        if (name == "plugin") plugins.push_back({value, "-plugin"});
    }
    if (settings.genericPlugins != nullptr) {
        for (const std::string& entry : Split(settings.genericPlugins, ','))
            plugins.push_back({entry, "QT_QPA_GENERIC_PLUGINS"});
    }
    for (const Plugin& plugin : plugins) {
        const std::size_t colon = plugin.specification.find(':');
        // Without a colon the position is npos, and substr then takes the whole specification as
        // the key.
        const std::string key = Lowercase(plugin.specification.substr(0, colon));
        if (!IsEvdevPlugin(key)) continue;
        const char* parameters = EvdevParameters(key, settings);
        // A variable that holds something replaces the plugin's own parameters. For
        // "evdevmouse:/dev/input/event3" with evdevMouse set to "/dev/input/event5", only event5
        // is checked.
        const bool fromVariable = parameters != nullptr && *parameters != '\0';
        const std::string specification = fromVariable ? parameters
                                          : colon == std::string::npos
                                              ? std::string()
                                              : plugin.specification.substr(colon + 1);
        for (const std::string& part : Split(specification, ':')) {
            // Parts that do not start with /dev/ are taken for other parameters and passed over. A
            // plugin given no device therefore passes.
            if (!part.starts_with("/dev/")) continue;
            const std::optional<std::string> problem = InputDeviceProblem(part);
            if (!problem) continue;
            // Quotes the setting the device came from, so that the user changes the one that
            // counts. parameters is read only when fromVariable has shown it is not null.
            const std::string given =
                fromVariable ? std::string(EvdevParametersName(key)) + "=\"" + parameters + "\""
                             : plugin.from + " \"" + plugin.specification + "\"";
            return program + ": the input plugin " + key + " (" + given + ") is given " + part +
                   ", which " + *problem + ". Name an input device (/dev/input/event*), or " +
                   "leave the device out for the plugin to find its own.";
        }
    }
    return std::nullopt;
}
