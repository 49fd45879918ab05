// A click on File opens the menu even when it comes just after the window lost the focus. Qt's X
// platform makes a focus loss the application's deactivation 100 ms later, unless a FocusIn
// comes first, and QApplication closes its popups on a deactivation: the menu the click had
// opened went again at once. Here another program takes the keyboard and File is clicked in the
// same breath, so the loss is always older than the menu, and the menu's own keyboard grab fails
// (the other program holds the keyboard): no FocusIn ever stops the delay. A focus loss that
// comes once the menu shows is the user turning to another program, and closes it.
#include <chrono>

#include "tests/e2e/pellodex_window.h"
#include "tests/e2e/wait_until.h"

namespace {

using MenuAfterFocusLoss = PellodexWindow;

// Qt's delay is 100 ms; a menu the deactivation closes is gone well within this.
constexpr std::chrono::seconds kDeactivationTime{1};

TEST_F(MenuAfterFocusLoss, AClickOnFileJustAfterTheFocusWentElsewhereOpensTheMenu) {
    FocusWindow();
    Xdotool({"mousemove", "--window", WindowId(), "15", "10"}); // on File
    ASSERT_TRUE(m_x.TakeTheKeyboardAndClick()) << "could not take the keyboard and click";
    const bool opened = WaitForWindowCount(2);
    const bool closedAgain =
        WaitUntil([&] { return VisibleWindowsOfProgram().size() == 1; }, kDeactivationTime);
    m_x.ReleaseTheKeyboard();
    ASSERT_TRUE(opened) << "the click on File opened no menu";
    EXPECT_FALSE(closedAgain) << "the menu closed as the late deactivation came";
    // The menu that stayed takes its keys once the keyboard is free again: File > Exit.
    Xdotool({"key", "x"});
    EXPECT_EQ(ExitCodeWithin(kExitTimeout), 0) << "File > Exit did not end the program";
}

TEST_F(MenuAfterFocusLoss, AFocusLossAfterTheMenuShowedClosesIt) {
    FocusWindow();
    Xdotool({"mousemove", "--window", WindowId(), "15", "10", "click", "1"}); // File
    ASSERT_TRUE(WaitForWindowCount(2)) << "the click on File opened no menu";
    // Another program's window, away from the menu, takes the focus.
    const XDisplay::WindowId other = m_x.ShowFocusedWindow(600, 400, 200, 150);
    const bool closed =
        WaitUntil([&] { return VisibleWindowsOfProgram().size() == 1; }, kScreenTimeout);
    m_x.DestroyWindow(other);
    EXPECT_TRUE(closed) << "the menu stayed open after another program took the focus";
}

} // namespace
