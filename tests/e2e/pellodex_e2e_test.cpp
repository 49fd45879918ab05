// The built program on a virtual X display: real pointer and key events from xdotool, and the
// window read back from the X server after each gesture.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "tests/e2e/pellodex_window.h"

namespace {

TEST_F(PellodexWindow, TitleReadsPellodex) {
    const CommandResult name = RunCommand({PELLODEX_XDOTOOL, "getwindowname", WindowId()});
    ASSERT_EQ(name.exitCode, 0);
    EXPECT_EQ(name.output, "Pellodex\n");
}

TEST_F(PellodexWindow, StartsWithAWhiteClientAreaTheControlsAndNoTracker) {
    const Layout start;
    ExpectScreen(start, "start-up");
    // The picture and the list box lie under the button; the others show themselves.
    const QImage capture = m_x.Capture(m_window);
    for (Control control : {kEdit, kScrollBar, kButton}) {
        EXPECT_GT(NonWhitePixels(capture, m_origin, start.rects[control]), 0)
            << ControlName(control) << " is not drawn";
    }
}

TEST_F(PellodexWindow, PressOnAControlSelectsItAlone) {
    // clang-format off
    const struct {
        QPoint at;
        Control selects;
    } presses[] = {
        {{40, 40}, kPicture}, // under the button, but the picture is hit-tested first
        {{60, 90}, kListBox},
        {{230, 180}, kEdit},
        {{225, 310}, kScrollBar},
        {{120, 120}, kButton}, // beside the list box, under nothing
    };
    // clang-format on
    for (const auto& press : presses) {
        Click(press.at);
        ExpectScreen(Layout().Select(press.selects),
                     std::string("a press on the ") + ControlName(press.selects));
    }
}

TEST_F(PellodexWindow, DraggingAHandleResizesThatControl) {
    Layout layout;
    const Box leftStrip{160, 110, 190, 250};
    ASSERT_GT(NonWhitePixels(m_x.Capture(m_window), m_origin, leftStrip), 0)
        << "the edit control's left part is blank, so a shrunken edit would look the same";
    Click(layout.rects[kEdit].Center());
    ExpectScreen(layout.Select(kEdit), "a press on the edit control");

    const QPoint topLeft = HandleBox(layout.rects[kEdit], Handle::TopLeft).Center();
    Drag(topLeft, topLeft + QPoint(30, 20));
    layout.rects[kEdit] = Box{190, 130, 300, 250};
    ExpectScreen(layout, "dragging the top-left handle in by (30, 20)");

    const QPoint bottomRight = HandleBox(layout.rects[kEdit], Handle::BottomRight).Center();
    Drag(bottomRight, bottomRight + QPoint(40, 15));
    layout.rects[kEdit] = Box{190, 130, 340, 265};
    ExpectScreen(layout, "dragging the bottom-right handle out by (40, 15)");
}

TEST_F(PellodexWindow, DraggingInsideASelectedControlMovesTheWholeSelection) {
    Layout layout;
    ASSERT_GT(NonWhitePixels(m_x.Capture(m_window), m_origin, layout.rects[kScrollBar]), 0)
        << "the scroll bar is blank, so one left in place would look moved";
    Click(layout.rects[kEdit].Center());
    Click(layout.rects[kScrollBar].Center(), Modifier::Shift);
    ExpectScreen(layout.Select(kEdit).Select(kScrollBar), "selecting two controls");

    const QPoint grab = layout.rects[kEdit].Center();
    Drag(grab, grab + QPoint(60, -40));
    layout.rects[kEdit] = layout.rects[kEdit].Offset(60, -40);
    layout.rects[kScrollBar] = layout.rects[kScrollBar].Offset(60, -40);
    ExpectScreen(layout, "dragging the edit control by (60, -40)");
}

TEST_F(PellodexWindow, CtrlPressTogglesAndShiftPressAdds) {
    const QPoint edit = Layout().rects[kEdit].Center();
    const QPoint scrollBar = Layout().rects[kScrollBar].Center();
    const QPoint emptySpace{380, 300};
    const struct {
        QPoint at;
        Modifier modifier;
        std::vector<Control> selection;
        const char* step;
    } steps[] = {
        {edit, Modifier::None, {kEdit}, "a press on the edit control"},
        {scrollBar, Modifier::Shift, {kEdit, kScrollBar}, "Shift on the scroll bar"},
        {edit, Modifier::Shift, {kEdit, kScrollBar}, "Shift on the selected edit control"},
        {edit, Modifier::Ctrl, {kScrollBar}, "Ctrl on the selected edit control"},
        {scrollBar, Modifier::Ctrl, {}, "Ctrl on the selected scroll bar"},
        {{40, 40}, Modifier::Ctrl, {kPicture}, "Ctrl on the picture"},
        // Nothing changes on empty space; the next step shows the press was handled.
        {emptySpace, Modifier::Ctrl, {kPicture}, "Ctrl on empty space"},
        {emptySpace, Modifier::Shift, {kPicture}, "Shift on empty space"},
        {edit, Modifier::Shift, {kPicture, kEdit}, "Shift on the edit control"},
    };
    for (const auto& step : steps) {
        Click(step.at, step.modifier);
        Layout expected;
        for (Control control : step.selection)
            expected.Select(control);
        ExpectScreen(expected, step.step);
    }
}

TEST_F(PellodexWindow, RubberBandSelectsTheControlsWhollyInsideIt) {
    const struct {
        QPoint from, to;
        std::vector<Control> selection;
        const char* band;
    } bands[] = {
        {{330, 100}, {155, 360}, {kEdit, kScrollBar}, "a band dragged down and to the left"},
        {{161, 360}, {330, 100}, {kScrollBar}, "a band one pixel short of the edit control"},
        {{430, 380},
         {5, 5},
         {kPicture, kListBox, kEdit, kScrollBar, kButton},
         "a band around everything"},
        {{380, 300}, {380, 300}, {}, "a press on empty space"},
    };
    for (const auto& band : bands) {
        Drag(band.from, band.to);
        Layout expected;
        for (Control control : band.selection)
            expected.Select(control);
        ExpectScreen(expected, band.band);
    }
}

TEST_F(PellodexWindow, AcceleratorKeysLeaveTheWindowAsItWas) {
    const Layout layout = Layout().Select(kEdit);
    FocusWindow();
    // Selected by a Ctrl press, which toggles and runs no track, as the closing toggles below
    // do: a plain press would leave the pictures to compare with the outline of its track for
    // as long as the program takes to handle the release.
    Click(layout.rects[kEdit].Center(), Modifier::Ctrl);
    ExpectScreen(layout, "Ctrl on the edit control, to select it");
    const QImage before = m_x.Capture(m_window);

    PressKeys({"ctrl+c", "ctrl+v", "alt+BackSpace", "shift+Delete", "F6", "shift+F6", "ctrl+Insert",
               "shift+Insert", "ctrl+x", "ctrl+z"});
    // Two toggles that end where they began: once the second shows, the keys, which came
    // first, have been handled too.
    Click(layout.rects[kEdit].Center(), Modifier::Ctrl);
    ExpectScreen(Layout(), "Ctrl on the edit control");
    Click(layout.rects[kEdit].Center(), Modifier::Ctrl);
    ExpectScreen(layout, "Ctrl on the edit control again");
    const QImage after = m_x.Capture(m_window);
    EXPECT_TRUE(after == before) << "the keys changed the window";
}

class FileExitFromTheKeyboard : public PellodexWindow,
                                public ::testing::WithParamInterface<const char*> {};

TEST_P(FileExitFromTheKeyboard, EndsTheProgramWithExitCodeZero) {
    FocusWindow();
    const std::size_t windowsBefore = VisibleWindowsOfProgram().size();
    PressKeys({"alt+f"});
    ASSERT_TRUE(WaitForWindowCount(windowsBefore + 1)) << "Alt+F opened no menu";
    PressKeys({GetParam()});
    EXPECT_EQ(ExitCodeWithin(kExitTimeout), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, FileExitFromTheKeyboard, ::testing::Values("x", "Return"),
                         [](const auto& paramInfo) { return std::string(paramInfo.param); });

TEST_F(PellodexWindow, CloseRequestEndsTheProgramWithExitCodeZero) {
    ASSERT_TRUE(m_x.RequestClose(m_window));
    EXPECT_EQ(ExitCodeWithin(kExitTimeout), 0);
}

} // namespace

namespace {

// The window manager's close request can come while the user still holds the button in the
// middle of a drag: the drag is abandoned and the program ends as after any close.
TEST_F(PellodexWindow, CloseRequestDuringADragEndsTheProgramWithExitCodeZero) {
    BeginDrag(Layout().rects[kEdit].Center(), QPoint(20, 10));

    ASSERT_TRUE(m_x.RequestClose(m_window));
    EXPECT_EQ(ExitCodeWithin(kExitTimeout), 0) << m_program->ErrorOutput();
    ReleaseButton();
}

} // namespace
