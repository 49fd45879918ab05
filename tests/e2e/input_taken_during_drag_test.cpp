// A drag ends, abandoned with the rectangle as it was, when something else takes the input in
// its middle: the menu opened from the keyboard while the button is still held, or another
// program's window taking the focus. No grab is left behind, the menu works, and the next drag
// works as usual.
#include <QImage>
#include <string>
#include <vector>

#include "tests/e2e/pellodex_window.h"

namespace {

class InputTakenDuringDrag : public PellodexWindow {
protected:
    // Presses on the edit control and moves by (20, 10), the button still held.
    void StartADrag() {
        FocusWindow();
        BeginDrag(m_layout.rects[kEdit].Center(), QPoint(20, 10));
    }

    // In the middle of a drag, opens the File menu with Alt+F; then lets go of the button.
    void OpenTheMenuInTheMiddleOfADrag() {
        const std::size_t windowsBefore = VisibleWindowsOfProgram().size();
        StartADrag();
        Xdotool({"key", "alt+f"});
        ASSERT_TRUE(WaitForWindowCount(windowsBefore + 1)) << "Alt+F opened no menu";
        ReleaseButton();
    }

    void ExpectTheNextDragToWork() {
        const QPoint grab = m_layout.rects[kEdit].Center();
        Drag(grab, grab + QPoint(30, 20));
        m_layout.rects[kEdit] = m_layout.rects[kEdit].Offset(30, 20);
        ExpectScreen(m_layout, "the next drag of the edit control by (30, 20)");
        EXPECT_TRUE(m_x.CanGrabPointer()) << "the next drag left the pointer grabbed";
    }

    Layout m_layout;
};

TEST_F(InputTakenDuringDrag, AMenuOpenedFromTheKeyboardAbandonsTheDragAndLeavesNoGrab) {
    ASSERT_NO_FATAL_FAILURE(OpenTheMenuInTheMiddleOfADrag());
    Xdotool({"key", "Escape"});
    ASSERT_TRUE(WaitForWindowCount(1)) << "Escape did not close the menu";
    EXPECT_TRUE(WaitUntilPointerFree()) << "the pointer is still grabbed after the menu closed";
    // The press selected the edit control; the abandoned move left it where it was.
    ExpectScreen(m_layout.Select(kEdit), "the drag abandoned for the menu");
    ExpectTheNextDragToWork();
}

TEST_F(InputTakenDuringDrag, TheMenuOpenedInTheMiddleOfADragTakesItsKeys) {
    ASSERT_NO_FATAL_FAILURE(OpenTheMenuInTheMiddleOfADrag());
    Xdotool({"key", "x"});
    EXPECT_EQ(ExitCodeWithin(kExitTimeout), 0) << "File > Exit did not end the program";
}

TEST_F(InputTakenDuringDrag, AnotherWindowTakingTheFocusAbandonsTheDragAndLeavesNoGrab) {
    StartADrag();
    const XDisplay::WindowId other = m_x.ShowFocusedWindow(600, 500, 100, 100);
    EXPECT_TRUE(WaitUntilPointerFree()) << "the pointer is still grabbed after the focus went";
    Xdotool({"mousemove", "--window", WindowId(), "300", "250", "mouseup", "1"});
    m_x.DestroyWindow(other);
    FocusWindow();
    ExpectScreen(m_layout.Select(kEdit), "the drag abandoned for another window");
    ExpectTheNextDragToWork();
}

} // namespace
