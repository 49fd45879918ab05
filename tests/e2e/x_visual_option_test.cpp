// -visual on X: a visual the screen offers shows the window as without the option, and a number
// the screen has no visual of ends the program with one line and exit code 1. Qt's X platform
// takes any number it can read, and crashes when it makes the window on a visual that is not
// there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/e2e/pellodex_window.h"

// After Qt's headers, whose names Xlib's macros would take.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The visuals of the display's default screen, as its hexadecimal ids, the default first.
std::vector<std::string> ScreenVisuals() {
    std::vector<std::string> ids;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return ids;
    const auto hex = [](VisualID id) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%lx", id);
        return std::string(text);
    };
    ids.push_back(hex(XVisualIDFromVisual(DefaultVisual(display, DefaultScreen(display)))));
    XVisualInfo pattern{};
    pattern.screen = DefaultScreen(display);
    int count = 0;
    XVisualInfo* visuals = XGetVisualInfo(display, VisualScreenMask, &pattern, &count);
    for (int i = 0; i < count; ++i) {
        // A visual of another depth than the default's, such as the 32-bit one with alpha.
        if (visuals[i].depth != DefaultDepth(display, DefaultScreen(display)))
            ids.push_back(hex(visuals[i].visualid));
    }
    XFree(visuals);
    XCloseDisplay(display);
    return ids;
}

class MissingVisual : public ::testing::TestWithParam<const char*> {};

TEST_P(MissingVisual, IsNamedOnOneLineWithExitCodeOne) {
    const std::vector<std::string> visuals = ScreenVisuals();
    ASSERT_FALSE(visuals.empty()) << "no X display: the tests run under xvfb-run";
    ChildProcess program({PELLODEX_BINARY, "-visual", GetParam()}, {"QT_QPA_PLATFORM=xcb"});
    ASSERT_TRUE(program.Started());
    const std::optional<int> exitCode = program.WaitForExit(kExitTimeout);
    ASSERT_TRUE(exitCode.has_value()) << "the program is still running";
    const std::string output = program.ErrorOutput();
    EXPECT_EQ(*exitCode, 1) << output;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    EXPECT_NE(output.find("has no visual"), std::string::npos) << output;
    // The line offers the screen's default instead.
    EXPECT_NE(output.find("default, " + visuals.front()), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(Numbers, MissingVisual,
                         ::testing::Values("1", "0", "0x7fffffff", "4294967295"),
                         [](const auto& paramInfo) {
                             return "Visual" + std::string(paramInfo.param);
                         });

class RootVisual : public PellodexWindow {
protected:
    std::vector<std::string> ProgramArguments() const override {
        return {"-visual", ScreenVisuals().front()};
    }
};

// The fixture's start finds the window and its first paint on screen.
TEST_F(RootVisual, ShowsTheWindow) {
    EXPECT_EQ(m_program->WaitForExit(std::chrono::milliseconds(0)), std::nullopt);
}

class VisualOfAnotherDepth : public PellodexWindow {
protected:
    std::vector<std::string> ProgramArguments() const override {
        const std::vector<std::string> visuals = ScreenVisuals();
        return {"-visual", visuals.size() > 1 ? visuals[1] : visuals.front()};
    }
};

TEST_F(VisualOfAnotherDepth, ShowsTheWindow) {
    if (ScreenVisuals().size() < 2) GTEST_SKIP() << "the screen has visuals of one depth only";
    EXPECT_EQ(m_program->WaitForExit(std::chrono::milliseconds(0)), std::nullopt);
}

} // namespace
