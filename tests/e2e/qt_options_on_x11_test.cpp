// Qt's own options reach Qt on X11, as in every Qt program: those of every platform and those
// Qt reads only there (-title, -name, -geometry), seen on the window the X server holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/pellodex_window.h"

namespace {

class QtOptionsOnX11 : public PellodexWindow {
protected:
    std::vector<std::string> ProgramArguments() const override {
        return {"-title", "Hello", "-name", "pellodex-instance", "-geometry", "600x450+20+30"};
    }
};

TEST_F(QtOptionsOnX11, TitleNameAndGeometryReachTheWindow) {
    const CommandResult name = RunCommand({PELLODEX_XDOTOOL, "getwindowname", WindowId()});
    ASSERT_EQ(name.exitCode, 0);
    EXPECT_EQ(name.output, "Hello\n");

    // The instance name is the user's; the class stays the program's, so that the desktop
    // still pairs the window with its entry.
    const XDisplay::WindowClass windowClass = m_x.ClassOf(m_window);
    EXPECT_EQ(windowClass.instance, "pellodex-instance");
    EXPECT_EQ(windowClass.name, "org.pellodex.Pellodex");

    EXPECT_EQ(m_x.WindowSize(m_window), QSize(600, 450));
}

class OptionsEndedByDoubleDash : public PellodexWindow {
protected:
    std::vector<std::string> ProgramArguments() const override { return {"-title", "Hello", "--"}; }
};

// "--" ends the options and is no argument itself: the window opens as without it.
TEST_F(OptionsEndedByDoubleDash, OpensTheWindow) {
    const CommandResult name = RunCommand({PELLODEX_XDOTOOL, "getwindowname", WindowId()});
    ASSERT_EQ(name.exitCode, 0);
    EXPECT_EQ(name.output, "Hello\n");
}

} // namespace
