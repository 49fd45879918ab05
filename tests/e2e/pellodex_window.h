// The fixture of the end-to-end cases: the built program started on the virtual X display, its
// main window and client area found, and the gestures and checks the cases share. Each case
// gets a program of its own, which ends with the case.
#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/e2e/screen_layout.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/x_display.h"

// Generous, so that a loaded machine never runs into them: a case that waits this long has
// failed.
inline constexpr std::chrono::seconds kStartTimeout{20};
inline constexpr std::chrono::seconds kScreenTimeout{10};
inline constexpr std::chrono::seconds kExitTimeout{10};

// Held while a gesture runs, so that the program sees a pressed key's modifier on the press.
enum class Modifier { None, Ctrl, Shift };

// When a case does what it checks: with the program idle, or while the left button is held
// in the middle of a drag of the edit control.
enum class When { Idle, DuringADrag };
const char* WhenName(When when);
void PrintTo(When when, std::ostream* out);

std::vector<std::string> Split(const std::string& text);

class PellodexWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The entries put into the program's environment ("NAME=value", or "NAME" alone to leave
    // NAME out): the X platform on the display named by DISPLAY, no Wayland compositor, and a
    // private runtime directory.
    virtual std::vector<std::string> ProgramEnvironment() const;
    // The command that starts the program: the binary itself, or a wrapper that execs it.
    virtual std::vector<std::string> ProgramCommand() const { return {PELLODEX_BINARY}; }
    // The arguments the program is started with, after its name: none.
    virtual std::vector<std::string> ProgramArguments() const { return {}; }

    std::string WindowId() const { return std::to_string(m_window); }
    std::vector<std::string> VisibleWindowsOfProgram();

    // --- input, in client coordinates ---------------------------------------------------------

    std::vector<std::string> MoveTo(QPoint client) const;
    void Xdotool(std::vector<std::string> commands);
    // Presses and releases the left button at the point, or drags from one point to another
    // through a few steps, with the modifier held throughout.
    void Drag(QPoint from, QPoint to, Modifier modifier = Modifier::None);
    void Click(QPoint at, Modifier modifier = Modifier::None) { Drag(at, at, modifier); }
    // Presses the left button at the point, which lies in a control at its starting place, and
    // moves it by the offset, leaving the button down; returns once the program's track shows
    // the control's outline moved by the offset. The case releases it with ReleaseButton.
    void BeginDrag(QPoint from, QPoint offset);
    void ReleaseButton() { Xdotool({"mouseup", "1"}); }
    // Begins a drag of the edit control for a case that acts during one, and ends it after.
    void BeginDragIf(When when);
    void EndDragIf(When when);
    // Keys go to the window with the input focus; without a window manager nobody else gives
    // it the focus.
    void FocusWindow() { Xdotool({"windowfocus", "--sync", WindowId()}); }
    void PressKeys(const std::vector<std::string>& keys);

    // --- what the program has done --------------------------------------------------------------

    // Whether the program shows this many windows (its main window and its open menus) within
    // the screen time.
    bool WaitForWindowCount(std::size_t count);
    // Whether, within the screen time, another client could grab the pointer: nobody holds it,
    // neither the button nor the program's track.
    bool WaitUntilPointerFree();
    // The window once the program has handled what it was sent: the same in five captures in
    // a row (or the last one after kScreenTimeout).
    QImage SettledCapture();

    // --- what the window shows and how the program ends -----------------------------------------

    // Waits until the client area shows the layout: the program paints after it has handled
    // the gesture, a little later than xdotool returns.
    void ExpectScreen(const Layout& layout, const std::string& after);
    static std::string SelectionText(const Layout& layout);
    int ExitCodeWithin(std::chrono::milliseconds timeout);

    XDisplay m_x;
    std::unique_ptr<ChildProcess> m_program;
    XDisplay::WindowId m_window = 0;
    QPoint m_origin;

private:
    void FindMainWindow();
    void EndProgram();
    // The client area lies below the menu bar; it is found once the first paint is on screen.
    void FindClientArea();
};
