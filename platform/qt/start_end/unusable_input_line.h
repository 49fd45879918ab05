// The one line the program prints, in place of a window, for one of Qt's options or settings
// that names something Qt would read or start and cannot use. Qt opens whatever it is given
// and waits on it, reads it whole or starts it regardless:
//   - a style sheet or a window icon on a FIFO waits for a writer for good, and /dev/zero or a
//     file of hundreds of megabytes is read until memory runs out;
//   - the linuxfb platform without a framebuffer aborts, and vkkhrdisplay shows only Vulkan
//     windows, so the program would run with no window at all;
//   - an evdev input plugin on a device that is not an input device reads it forever:
//     evdevmouse:/dev/null spins and writes a warning for each end of file it reads.
// Each is checked before Qt starts, and the line says what is wrong and what to do.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "platform/qt/start_end/start_failure_line.h"

// One of Qt's options as the command line gives it: its name without the dashes
// ("stylesheet") and its value (empty for a flag).
using QtOptionGiven = std::pair<std::string, std::string>;

// A style sheet is a few kilobytes; Qt parses one of 16 MiB into more than 600 MB.
inline constexpr std::uintmax_t kLargestStyleSheetBytes = std::uintmax_t{1} << 20;
// An icon of every size in one file stays well below this.
inline constexpr std::uintmax_t kLargestIconBytes = std::uintmax_t{16} << 20;

// The files of -stylesheet, -qwindowicon and -icon: each must be a regular file that can be
// read and is no larger than its kind allows. A name that starts with ':' is one of Qt's own
// resources, which Qt's libraries hold, and is left to Qt.
std::optional<std::string> UnusableFileLine(const std::string& program,
                                            std::span<const QtOptionGiven> options);

// The platforms asked for, each of which Qt may come to start: vkkhrdisplay is refused, and
// linuxfb unless its framebuffer (fb=, or /dev/fb0) opens and answers as one, or with
// QT_QPA_FB_DRM set (fbDrm, null when unset) a DRM device opens. Any other name is left to
// Qt, and to StartFailureLine when Qt cannot start it.
std::optional<std::string> UnusablePlatformLine(const std::string& program,
                                                const PlatformRequest& request, const char* fbDrm);

// What the environment says of Qt's input plugins (null when unset).
struct InputPluginSettings {
    const char* genericPlugins = nullptr; // QT_QPA_GENERIC_PLUGINS, entries split by ','
    // The evdev plugins take their devices from these before their own specification.
    const char* evdevMouse = nullptr;    // QT_QPA_EVDEV_MOUSE_PARAMETERS
    const char* evdevKeyboard = nullptr; // QT_QPA_EVDEV_KEYBOARD_PARAMETERS
    const char* evdevTouch = nullptr;    // QT_QPA_EVDEV_TOUCHSCREEN_PARAMETERS
    const char* evdevTablet = nullptr;   // QT_QPA_EVDEV_TABLET_PARAMETERS
};

// The generic plugins of -plugin and QT_QPA_GENERIC_PLUGINS ("name:specification"): each
// device an evdev plugin is given ("/dev/..." in its specification) must be an input device.
std::optional<std::string> UnusablePluginLine(const std::string& program,
                                              std::span<const QtOptionGiven> options,
                                              const InputPluginSettings& settings);
