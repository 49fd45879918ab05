/*
 * Runs the built program for one test case, drives it through xdotool and judges it by captures of
 * its window. SetUp starts the process, then finds its main window and the client area's origin
 * inside it; the gestures and screen checks rely on both. Gestures become xdotool command chains,
 * and what they cause is awaited by polling captures until a timeout. TearDown keeps a picture of
 * a failed case before it ends the program and checks its exit code.
 */
#include "tests/e2e/pellodex_window.h"

#include <algorithm>

#include <signal.h>

#include <QDir>
#include <QFile>
#include <iostream>
#include <sstream>

using namespace std::chrono_literals;

namespace {

// Null stands for no modifier: Drag tests for it and then leaves out the keydown and keyup.
const char* KeyName(Modifier modifier) {
    switch (modifier) {
    case Modifier::Ctrl: return "ctrl";
    case Modifier::Shift: return "shift";
    case Modifier::None: break;
    }
    return nullptr;
}

// A directory of the tests' own, private to the user as Qt wants its runtime directory.
std::string PrivateRuntimeDirectory() {
    const std::string runtimeDir = QDir::tempPath().toStdString() + "/pellodex-e2e-runtime";
    QDir().mkpath(QString::fromStdString(runtimeDir));
    // mkpath leaves the mode to the umask, and the directory may remain from an earlier run, so
    // the mode is set on every call.
    QFile::setPermissions(QString::fromStdString(runtimeDir),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return runtimeDir;
}

} // namespace

const char* WhenName(When when) {
    return when == When::Idle ? "Idle" : "DuringADrag";
}

// GoogleTest finds this overload by argument-dependent lookup and prints the name where it shows a
// parameter's value.
void PrintTo(When when, std::ostream* out) {
    *out << WhenName(when);
}

// Splits at any run of whitespace, so xdotool's one id per line becomes one word each, and empty
// output gives an empty list.
std::vector<std::string> Split(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

void PellodexWindow::SetUp() {
    // A fatal failure here skips the case's body but not TearDown, which therefore allows for a
    // null m_program and a zero m_window.
    ASSERT_TRUE(m_x.IsOpen()) << "no X display: the tests run under xvfb-run";
    ASSERT_EQ(RunCommand({PELLODEX_XDOTOOL, "version"}).exitCode, 0)
        << "xdotool does not run: " << PELLODEX_XDOTOOL;
    std::vector<std::string> argv = ProgramCommand();
    for (const std::string& argument : ProgramArguments())
        argv.push_back(argument);
    m_program = std::make_unique<ChildProcess>(argv, ProgramEnvironment());
    ASSERT_TRUE(m_program->Started()) << "could not start " << PELLODEX_BINARY;
    // A fatal assertion leaves only the function it stands in, so each step is wrapped to stop
    // SetUp too. The client area is looked for in a capture of m_window, which the first step
    // sets.
    ASSERT_NO_FATAL_FAILURE(FindMainWindow());
    ASSERT_NO_FATAL_FAILURE(FindClientArea());
}

void PellodexWindow::TearDown() {
    if (HasFailure() && m_window != 0) {
        // Captured before EndProgram, since the window goes away with the process.
        const QImage last = m_x.Capture(m_window);
        const QString dir = QStringLiteral(PELLODEX_E2E_ARTIFACTS);
        QDir().mkpath(dir);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        QString name = QString("%1.%2.png").arg(test->test_suite_name(), test->name());
        // Parameterized cases have a slash in their suite and test names, which would otherwise
        // name a folder that does not exist.
        name.replace('/', '_');
        if (!last.isNull() && last.save(dir + "/" + name)) {
            std::cout << "The window at the end: " << (dir + "/" + name).toStdString() << "\n";
        }
    }
    if (m_program && m_program->Started()) EndProgram();
    // Asked a second time because EndProgram can itself fail the case.
    if (HasFailure() && m_program) {
        std::cout << "What the program wrote on standard error:\n"
                  << m_program->ErrorOutput() << "\n";
    }
}

// Every case ends with a clean exit: a program still running is asked to close, as a session
// ending asks it. On the sanitizer build an error or a leak found at exit makes the exit code
// non-zero, so that this check fails the case that caused it.
void PellodexWindow::EndProgram() {
    // A zero timeout only polls: a program the case has already ended gets no signal, but its exit
    // code is still checked below.
    if (!m_program->WaitForExit(0ms)) ::kill(m_program->Pid(), SIGTERM);
    const std::optional<int> exitCode = m_program->WaitForExit(kExitTimeout);
    ASSERT_TRUE(exitCode.has_value()) << "the program did not end on SIGTERM";
    EXPECT_EQ(*exitCode, 0) << "the program did not end cleanly";
}

std::vector<std::string> PellodexWindow::ProgramEnvironment() const {
    return {"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
            "XDG_RUNTIME_DIR=" + PrivateRuntimeDirectory()};
}

std::vector<std::string> PellodexWindow::VisibleWindowsOfProgram() {
    // The exit code is not looked at; a search that prints nothing counts as no windows.
    return Split(RunCommand({PELLODEX_XDOTOOL, "search", "--onlyvisible", "--pid",
                             std::to_string(m_program->Pid())})
                     .output);
}

void PellodexWindow::FindMainWindow() {
    bool ended = false;
    const bool found = WaitUntil(
        [&] {
            const std::vector<std::string> windows = VisibleWindowsOfProgram();
            if (!windows.empty()) m_window = std::stoul(windows.front());
            // An exit is looked for only while no window is listed, and it stops the wait at once
            // instead of letting the start-up time run out.
            ended = windows.empty() && m_program->WaitForExit(0ms).has_value();
            return !windows.empty() || ended;
        },
        kStartTimeout);
    // Checked before found, because an early exit also makes the wait succeed.
    ASSERT_FALSE(ended) << "the program ended at start-up:\n" << m_program->ErrorOutput();
    ASSERT_TRUE(found) << "no window of the program appeared within the start-up time";
}

void PellodexWindow::FindClientArea() {
    const bool found = WaitUntil(
        [&] {
            const std::optional<QPoint> origin = FindClientOrigin(m_x.Capture(m_window));
            if (origin) m_origin = *origin;
            return origin.has_value();
        },
        kStartTimeout);
    ASSERT_TRUE(found) << "the window never showed a white client area";
}

// Adds the client origin, as xdotool counts from the window's corner: with an origin of (0, 22),
// client point (50, 40) becomes 50 and 62.
std::vector<std::string> PellodexWindow::MoveTo(QPoint client) const {
    return {"mousemove", "--window", WindowId(), std::to_string(client.x() + m_origin.x()),
            std::to_string(client.y() + m_origin.y())};
}

void PellodexWindow::Xdotool(std::vector<std::string> commands) {
    commands.insert(commands.begin(), PELLODEX_XDOTOOL);
    ASSERT_EQ(RunCommand(commands).exitCode, 0) << "xdotool failed";
}

void PellodexWindow::Drag(QPoint from, QPoint to, Modifier modifier) {
    std::vector<std::string> commands;
    // The key goes down before the press and up after the release, all in one xdotool run.
    if (KeyName(modifier)) commands.insert(commands.end(), {"keydown", KeyName(modifier)});
    auto append = [&](std::vector<std::string> more) {
        commands.insert(commands.end(), more.begin(), more.end());
    };
    // The X server delivers the events in the order they are sent, each with its own position
    // and modifiers, so nothing needs to wait between them: the program takes them in turn.
    append(MoveTo(from));
    append({"mousedown", "1"});
    // A click passes the same point twice and so sends no motion between press and release.
    if (from != to) {
        // Multiplying before dividing makes the last step land exactly on the end point. For an
        // offset of (20, 10) the steps are (5, 3), (10, 5), (15, 8) and (20, 10), since QPoint
        // rounds its division.
        for (int step = 1; step <= 4; ++step)
            append(MoveTo(from + (to - from) * step / 4));
    }
    append({"mouseup", "1"});
    if (KeyName(modifier)) append({"keyup", KeyName(modifier)});
    Xdotool(commands);
}

void PellodexWindow::BeginDrag(QPoint from, QPoint offset) {
    // The program hit-tests in registration order; the first control holding the point is the
    // one it tracks. A press beside every control draws a rubber band instead.
    const Layout start;
    int control = 0;
    while (control < kControlCount && !start.rects[control].Contains(from.x(), from.y()))
        ++control;
    // When no control holds the point, the index has run to kControlCount and must not be used on
    // the arrays.
    const bool onAControl = control < kControlCount;
    std::vector<std::string> commands = MoveTo(from);
    commands.insert(commands.end(), {"mousedown", "1"});
    const std::vector<std::string> moved = MoveTo(from + offset);
    commands.insert(commands.end(), moved.begin(), moved.end());
    ASSERT_NO_FATAL_FAILURE(Xdotool(commands));
    // The track has begun, and has taken the move, once its outline shows where the move takes
    // the control (which the press selected), or the band from the press to the pointer.
    const QPoint to = from + offset;
    // Select changes the layout it is called on, hence the copy. With the control selected, its
    // black frame and handles are expected and do not count as outline pixels.
    const Layout pressed = onAControl ? Layout(start).Select(Control(control)) : start;
    // The band's corners are put in order, so that dragging up or left works too: a press at (30,
    // 40) moved by (-10, 5) gives left 20, top 40, right 30, bottom 45.
    const Box dragged = onAControl ? start.rects[control].Offset(offset.x(), offset.y())
                                   : Box{std::min(from.x(), to.x()), std::min(from.y(), to.y()),
                                         std::max(from.x(), to.x()), std::max(from.y(), to.y())};
    const bool shown = WaitUntil(
        [&] { return TrackOutlinePixels(m_x.Capture(m_window), m_origin, pressed, dragged) > 0; },
        kScreenTimeout);
    ASSERT_TRUE(shown) << "no track outline appeared where the drag takes "
                       << (onAControl ? "the " + std::string(ControlName(Control(control)))
                                      : std::string("the rubber band"));
}

void PellodexWindow::BeginDragIf(When when) {
    // Aims at the edit control's starting place, so the case must not have moved it before.
    if (when == When::DuringADrag) BeginDrag(Layout().rects[kEdit].Center(), QPoint(20, 10));
}

void PellodexWindow::EndDragIf(When when) {
    // Needs the same value BeginDragIf got, or the button stays down.
    if (when == When::DuringADrag) ReleaseButton();
}

void PellodexWindow::PressKeys(const std::vector<std::string>& keys) {
    std::vector<std::string> commands{"key"};
    commands.insert(commands.end(), keys.begin(), keys.end());
    Xdotool(commands);
}

bool PellodexWindow::WaitForWindowCount(std::size_t count) {
    // Returns at the first poll with exactly this count; it does not check that the count lasts.
    return WaitUntil([&] { return VisibleWindowsOfProgram().size() == count; }, kScreenTimeout);
}

bool PellodexWindow::WaitUntilPointerFree() {
    return WaitUntil([&] { return m_x.CanGrabPointer(); }, kScreenTimeout);
}

void PellodexWindow::ExpectScreen(const Layout& layout, const std::string& after) {
    std::string difference;
    const bool shown = WaitUntil(
        [&] {
            // Overwritten on each poll, so a failure describes the last capture compared.
            difference = CompareWithLayout(m_x.Capture(m_window), m_origin, layout);
            return difference.empty();
        },
        kScreenTimeout);
    if (shown) return;
    // Not fatal: the case goes on after a wrong screen.
    ADD_FAILURE() << "after " << after << ", the window shows " << SelectionText(layout)
                  << " wrongly: " << difference;
}

std::string PellodexWindow::SelectionText(const Layout& layout) {
    std::string text;
    for (int control = 0; control < kControlCount; ++control) {
        // Names follow registration order, whatever order the controls were selected in.
        if (!layout.selected[control]) continue;
        text += (text.empty() ? "" : ", ") + std::string(ControlName(Control(control)));
    }
    return text.empty() ? "the controls with nothing selected" : "the selection " + text;
}

int PellodexWindow::ExitCodeWithin(std::chrono::milliseconds timeout) {
    const std::optional<int> code = m_program->WaitForExit(timeout);
    EXPECT_TRUE(code.has_value()) << "the program is still running";
    // The -1 lets a caller's comparison with an expected code fail as well, instead of reading an
    // empty optional.
    return code.value_or(-1);
}

QImage PellodexWindow::SettledCapture() {
    QImage last = m_x.Capture(m_window);
    int same = 0;
    WaitUntil(
        [&] {
            QImage now = m_x.Capture(m_window);
            // Counts captures equal to the one before; any change starts again from zero, so a
            // repaint halfway through delays the result.
            same = now == last ? same + 1 : 0;
            last = std::move(now);
            return same >= 5;
        },
        kScreenTimeout);
    return last;
}
