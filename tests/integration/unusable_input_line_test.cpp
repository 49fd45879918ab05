// The options and settings the program refuses before Qt starts because Qt would read, start
// or load something it cannot use: a file that is not a regular one of a sane size, a platform
// that cannot show the window, an evdev plugin on a device that is not an input device.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/qt/start_end/unusable_input_line.h"

namespace {

// Files of every kind in a folder of the test's own.
class Files {
public:
    Files() {
        const std::string folder = Path("");
        ::mkfifo((folder + "fifo").c_str(), 0600);
        Write("small.qss", "QWidget { color: red; }");
        // A sparse file: its size is what counts, not the blocks it takes.
        const int big = ::open((folder + "big.qss").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        [[maybe_unused]] const int sized = ::ftruncate(big, 100 << 20);
        ::close(big);
        // Just the largest a style sheet may be, and one byte more.
        const int largest =
            ::open((folder + "largest.qss").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        [[maybe_unused]] const int sizedToo =
            ::ftruncate(largest, static_cast<off_t>(kLargestStyleSheetBytes));
        ::close(largest);
        const int over =
            ::open((folder + "over.qss").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        [[maybe_unused]] const int sizedOver =
            ::ftruncate(over, static_cast<off_t>(kLargestStyleSheetBytes + 1));
        ::close(over);
    }
    std::string Path(const std::string& name) const {
        return m_folder.path().toStdString() + "/" + name;
    }

private:
    void Write(const std::string& name, const std::string& text) {
        const int file = ::open(Path(name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        [[maybe_unused]] const ssize_t written = ::write(file, text.data(), text.size());
        ::close(file);
    }
    QTemporaryDir m_folder;
};

struct FileCase {
    const char* name;
    const char* option;
    const char* file;              // a name in the test's folder, or an absolute path
    std::vector<std::string> says; // what the line says; empty when the file is usable
};

void PrintTo(const FileCase& file, std::ostream* out) {
    *out << file.name;
}

class FileLineTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(FileLineTest, TakesOnlyAReadableRegularFileOfASaneSize) {
    const Files files;
    const FileCase& file = GetParam();
    const std::string path =
        file.file[0] == '/' || file.file[0] == ':' ? file.file : files.Path(file.file);
    const std::vector<QtOptionGiven> options{{"reverse", ""}, {file.option, path}};
    const std::optional<std::string> line = UnusableFileLine("pellodex", options);
    if (file.says.empty()) {
        EXPECT_FALSE(line.has_value()) << *line;
        return;
    }
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->rfind("pellodex: ", 0), 0u) << *line;
    EXPECT_EQ(line->find('\n'), std::string::npos) << *line;
    EXPECT_NE(line->find("\"" + path + "\" named by -" + file.option), std::string::npos) << *line;
    for (const std::string& part : file.says)
        EXPECT_NE(line->find(part), std::string::npos) << "no \"" << part << "\" in: " << *line;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, FileLineTest, ::testing::Values(
    FileCase{"SmallStyleSheet", "stylesheet", "small.qss", {}},
    FileCase{"StyleSheetOfTheLargestSize", "stylesheet", "largest.qss", {}},
    FileCase{"StyleSheetOneByteTooLarge", "stylesheet", "over.qss", {"more than the 1 MiB allowed"}},
    FileCase{"HugeStyleSheet", "stylesheet", "big.qss", {"is 100 MiB", "at most 1 MiB"}},
    FileCase{"StyleSheetOnAFifo", "stylesheet", "fifo", {"is a FIFO, not a regular file"}},
    FileCase{"StyleSheetOnAnEndlessDevice", "stylesheet", "/dev/zero", {"is a character device"}},
    FileCase{"StyleSheetThatIsAFolder", "stylesheet", "/", {"is a directory"}},
    FileCase{"MissingStyleSheet", "stylesheet", "missing.qss", {"does not exist"}},
    FileCase{"IconOnAFifo", "qwindowicon", "fifo", {"window icon", "is a FIFO"}},
    FileCase{"X11IconOnAnEndlessDevice", "icon", "/dev/zero", {"is a character device"}},
    // A style sheet's limit is not an icon's: 100 MiB is too much for either.
    FileCase{"IconAsLargeAsTheLargestStyleSheetAndMore", "qwindowicon", "over.qss", {}},
    FileCase{"HugeIcon", "qwindowicon", "big.qss", {"more than the 16 MiB allowed"}},
    // Qt's own resources are in its libraries, not in the file system.
    FileCase{"QtResource", "qwindowicon", ":/qt-project.org/styles/commonstyle/images/up-16.png", {}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
// clang-format on

TEST(FileLineTest, NamesTheFirstUnusableFileAndLeavesOtherOptionsAlone) {
    const Files files;
    const std::vector<QtOptionGiven> options{{"style", "/dev/zero"},
                                             {"qwindowtitle", files.Path("fifo")},
                                             {"stylesheet", files.Path("small.qss")},
                                             {"icon", files.Path("fifo")},
                                             {"stylesheet", "/dev/zero"}};
    const std::optional<std::string> line = UnusableFileLine("pellodex", options);
    ASSERT_TRUE(line.has_value());
    EXPECT_NE(line->find("named by -icon"), std::string::npos) << *line;
}

TEST(FileLineTest, AFileThatCannotBeReadIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    const Files files;
    const std::string path = files.Path("small.qss");
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    const std::vector<QtOptionGiven> options{{"stylesheet", path}};
    const std::optional<std::string> line = UnusableFileLine("pellodex", options);
    ASSERT_TRUE(line.has_value());
    EXPECT_NE(line->find("cannot be read (Permission denied)"), std::string::npos) << *line;
}

struct PlatformCase {
    const char* name;
    const char* platforms;
    std::vector<std::string> says; // empty when the platforms are left to Qt
};

void PrintTo(const PlatformCase& platform, std::ostream* out) {
    *out << platform.name;
}

class PlatformLineTest : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(PlatformLineTest, RefusesAPlatformThatCannotShowTheWindow) {
    const PlatformCase& platform = GetParam();
    const PlatformRequest request{.platforms = platform.platforms, .platformsFrom = "-platform"};
    const std::optional<std::string> line = UnusablePlatformLine("pellodex", request, nullptr);
    if (platform.says.empty()) {
        EXPECT_FALSE(line.has_value()) << *line;
        return;
    }
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->rfind("pellodex: ", 0), 0u) << *line;
    EXPECT_EQ(line->find('\n'), std::string::npos) << *line;
    EXPECT_NE(line->find("Leave out -platform"), std::string::npos) << *line;
    for (const std::string& part : platform.says)
        EXPECT_NE(line->find(part), std::string::npos) << "no \"" << part << "\" in: " << *line;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Platforms, PlatformLineTest, ::testing::Values(
    PlatformCase{"Default", "", {}},
    PlatformCase{"X", "xcb", {}},
    PlatformCase{"Wayland", "wayland-egl", {}},
    PlatformCase{"Offscreen", "offscreen", {}},
    PlatformCase{"Minimal", "minimal", {}},
    // A name Qt has no plugin for is Qt's to refuse, and the start-failure line's to explain.
    PlatformCase{"Unknown", "nosuch", {}},
    PlatformCase{"VulkanDisplay", "vkkhrdisplay", {"\"vkkhrdisplay\" named by -platform", "only Vulkan windows"}},
    PlatformCase{"VulkanDisplayInAnyCase", "VkKhrDisplay", {"only Vulkan windows"}},
    PlatformCase{"FramebufferThatIsNoDevice", "linuxfb:fb=/nonexistent/fb0",
                 {"\"linuxfb:fb=/nonexistent/fb0\" named by -platform", "/nonexistent/fb0 does not exist"}},
    PlatformCase{"FramebufferThatIsAnotherDevice", "linuxfb:fb=/dev/null:size=800x600",
                 {"needs a framebuffer, and /dev/null does not answer as one"}},
    // Qt goes on to the next platform when one cannot start, and may come to any of them.
    PlatformCase{"VulkanDisplayAfterAnother", "xcb;vkkhrdisplay", {"\"vkkhrdisplay\""}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
// clang-format on

TEST(PlatformLineTest, LinuxFbLooksForTheFramebufferWhereQtDoes) {
    struct stat status {};
    if (::stat("/dev/fb0", &status) == 0) GTEST_SKIP() << "this machine has a framebuffer";
    const PlatformRequest request{.platforms = "linuxfb", .platformsFrom = "QT_QPA_PLATFORM"};
    const std::optional<std::string> line = UnusablePlatformLine("pellodex", request, nullptr);
    ASSERT_TRUE(line.has_value());
    EXPECT_NE(line->find("\"linuxfb\" named by QT_QPA_PLATFORM needs a framebuffer, and /dev/fb0"),
              std::string::npos)
        << *line;
    // Through a DRM device instead, when QT_QPA_FB_DRM asks for one.
    if (::stat("/dev/dri/card0", &status) == 0) return;
    const std::optional<std::string> drm = UnusablePlatformLine("pellodex", request, "1");
    ASSERT_TRUE(drm.has_value());
    EXPECT_NE(drm->find("needs a DRM device"), std::string::npos) << *drm;
}

struct PluginCase {
    const char* name;
    std::vector<QtOptionGiven> options;
    InputPluginSettings settings;
    std::vector<std::string> says; // empty when the plugins are left to Qt
};

void PrintTo(const PluginCase& plugin, std::ostream* out) {
    *out << plugin.name;
}

class PluginLineTest : public ::testing::TestWithParam<PluginCase> {};

TEST_P(PluginLineTest, GivesAnEvdevPluginOnlyInputDevices) {
    const PluginCase& plugin = GetParam();
    const std::optional<std::string> line =
        UnusablePluginLine("pellodex", plugin.options, plugin.settings);
    if (plugin.says.empty()) {
        EXPECT_FALSE(line.has_value()) << *line;
        return;
    }
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->rfind("pellodex: ", 0), 0u) << *line;
    EXPECT_EQ(line->find('\n'), std::string::npos) << *line;
    for (const std::string& part : plugin.says)
        EXPECT_NE(line->find(part), std::string::npos) << "no \"" << part << "\" in: " << *line;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Plugins, PluginLineTest, ::testing::Values(
    PluginCase{"None", {}, {}, {}},
    PluginCase{"EvdevFindingItsOwnDevices", {{"plugin", "evdevmouse"}, {"plugin", "evdevkeyboard:grab=1"}}, {}, {}},
    PluginCase{"OtherPlugins", {{"plugin", "libinput"}, {"plugin", "tuiotouch:udp=40001"}, {"plugin", "nosuch:/dev/null"}}, {}, {}},
    PluginCase{"MouseOnTheNullDevice", {{"plugin", "evdevmouse:/dev/null"}}, {},
               {"evdevmouse (-plugin \"evdevmouse:/dev/null\") is given /dev/null, which is not an input device"}},
    PluginCase{"KeyboardOnAnEndlessDevice", {{"plugin", "EvdevKeyboard:grab=1:/dev/zero"}}, {},
               {"evdevkeyboard", "/dev/zero, which is not an input device"}},
    PluginCase{"TouchOnAMissingDevice", {{"plugin", "evdevtouch:/dev/input/nosuch"}}, {},
               {"/dev/input/nosuch, which does not exist"}},
    PluginCase{"TabletFromTheEnvironment", {}, {.genericPlugins = "libinput,evdevtablet:/dev/null"},
               {"QT_QPA_GENERIC_PLUGINS \"evdevtablet:/dev/null\""}},
    // The plugin reads its variable before its own specification.
    PluginCase{"DevicesOfTheVariable", {{"plugin", "evdevmouse"}}, {.evdevMouse = "/dev/null:abs"},
               {"QT_QPA_EVDEV_MOUSE_PARAMETERS=\"/dev/null:abs\"", "given /dev/null"}},
    PluginCase{"VariableBeforeTheSpecification", {{"plugin", "evdevmouse:/dev/null"}}, {.evdevMouse = "abs"}, {}},
    PluginCase{"VariableOfAPluginNotLoaded", {{"plugin", "evdevkeyboard"}}, {.evdevMouse = "/dev/null"}, {}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
// clang-format on

// An input device is a character device of the kernel's input major; its node may be anywhere
// under /dev.
TEST(PluginLineTest, TakesAnInputDevice) {
    const QTemporaryDir folder(QStringLiteral("/dev/shm/pellodex-input-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    const std::string device = folder.path().toStdString() + "/event0";
    if (::mknod(device.c_str(), S_IFCHR | 0600, ::makedev(13, 64)) != 0)
        GTEST_SKIP() << "no device node can be made here";
    const std::vector<QtOptionGiven> options{{"plugin", "evdevmouse:" + device + ":abs"}};
    EXPECT_FALSE(UnusablePluginLine("pellodex", options, {}).has_value());
    const std::string other = folder.path().toStdString() + "/tty";
    ASSERT_EQ(::mknod(other.c_str(), S_IFCHR | 0600, ::makedev(4, 64)), 0);
    const std::vector<QtOptionGiven> tty{{"plugin", "evdevmouse:" + other}};
    EXPECT_TRUE(UnusablePluginLine("pellodex", tty, {}).has_value());
}

} // namespace
