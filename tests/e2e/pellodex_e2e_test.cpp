// The built program on a virtual X display: real pointer and key events from xdotool, and the
// window read back from the X server after each gesture.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <chrono>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/e2e/screen_layout.h"
#include "tests/e2e/x_display.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kStartTimeout = 10s;
constexpr auto kScreenTimeout = 5s;
constexpr auto kExitTimeout = 10s;

// Held while a gesture runs, so that the program sees a pressed key's modifier on the press.
enum class Modifier { None, Ctrl, Shift };

const char* KeyName(Modifier modifier) {
    switch (modifier) {
    case Modifier::Ctrl: return "ctrl";
    case Modifier::Shift: return "shift";
    case Modifier::None: break;
    }
    return nullptr;
}

std::vector<std::string> Split(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

class PellodexWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_x.IsOpen()) << "no X display: the tests run under xvfb-run";
        ASSERT_EQ(RunCommand({PELLODEX_XDOTOOL, "version"}).exitCode, 0)
            << "xdotool does not run: " << PELLODEX_XDOTOOL;
        const std::string runtimeDir = QDir::tempPath().toStdString() + "/pellodex-e2e-runtime";
        QDir().mkpath(QString::fromStdString(runtimeDir));
        QFile::setPermissions(QString::fromStdString(runtimeDir),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_program = std::make_unique<ChildProcess>(
            PELLODEX_BINARY,
            std::vector<std::string>{"QT_QPA_PLATFORM=xcb", "XDG_RUNTIME_DIR=" + runtimeDir});
        ASSERT_TRUE(m_program->Started()) << "could not start " << PELLODEX_BINARY;
        ASSERT_NO_FATAL_FAILURE(FindMainWindow());
        ASSERT_NO_FATAL_FAILURE(FindClientArea());
    }

    void TearDown() override {
        if (HasFailure() && m_window != 0) {
            const QImage last = m_x.Capture(m_window);
            const QString dir = QStringLiteral(PELLODEX_E2E_ARTIFACTS);
            QDir().mkpath(dir);
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            QString name = QString("%1.%2.png").arg(test->test_suite_name(), test->name());
            name.replace('/', '_');
            if (!last.isNull() && last.save(dir + "/" + name)) {
                std::cout << "The window at the end: " << (dir + "/" + name).toStdString() << "\n";
            }
        }
        if (HasFailure() && m_program) {
            std::cout << "What the program wrote on standard error:\n"
                      << m_program->ErrorOutput() << "\n";
        }
    }

    std::string WindowId() const { return std::to_string(m_window); }

    std::vector<std::string> VisibleWindowsOfProgram() {
        return Split(RunCommand({PELLODEX_XDOTOOL, "search", "--onlyvisible", "--pid",
                                 std::to_string(m_program->Pid())})
                         .output);
    }

    void FindMainWindow() {
        const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
        while (std::chrono::steady_clock::now() < deadline) {
            const std::vector<std::string> windows = VisibleWindowsOfProgram();
            if (!windows.empty()) {
                m_window = std::stoul(windows.front());
                return;
            }
            ASSERT_FALSE(m_program->WaitForExit(50ms)) << "the program ended at start-up:\n"
                                                       << m_program->ErrorOutput();
        }
        FAIL() << "no window of the program appeared within the start-up time";
    }

    // The client area lies below the menu bar; it is found once the first paint is on screen.
    void FindClientArea() {
        const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
        while (std::chrono::steady_clock::now() < deadline) {
            if (auto origin = FindClientOrigin(m_x.Capture(m_window))) {
                m_origin = *origin;
                return;
            }
            std::this_thread::sleep_for(50ms);
        }
        FAIL() << "the window never showed a white client area";
    }

    // --- input, in client coordinates ---------------------------------------------------------

    std::vector<std::string> MoveTo(QPoint client) const {
        return {"mousemove", "--window", WindowId(), std::to_string(client.x() + m_origin.x()),
                std::to_string(client.y() + m_origin.y())};
    }

    void Xdotool(std::vector<std::string> commands) {
        commands.insert(commands.begin(), PELLODEX_XDOTOOL);
        ASSERT_EQ(RunCommand(commands).exitCode, 0) << "xdotool failed";
    }

    // Presses and releases the left button at the point, or drags from one point to another
    // through a few steps, with the modifier held throughout.
    void Drag(QPoint from, QPoint to, Modifier modifier = Modifier::None) {
        std::vector<std::string> commands;
        if (KeyName(modifier)) commands.insert(commands.end(), {"keydown", KeyName(modifier)});
        auto append = [&](std::vector<std::string> more) {
            commands.insert(commands.end(), more.begin(), more.end());
        };
        append(MoveTo(from));
        append({"sleep", "0.05", "mousedown", "1", "sleep", "0.05"});
        if (from != to) {
            for (int step = 1; step <= 4; ++step) {
                append(MoveTo(from + (to - from) * step / 4));
                append({"sleep", "0.03"});
            }
        }
        append({"mouseup", "1"});
        if (KeyName(modifier)) append({"keyup", KeyName(modifier)});
        Xdotool(commands);
    }

    void Click(QPoint at, Modifier modifier = Modifier::None) { Drag(at, at, modifier); }

    // Keys go to the window with the input focus; without a window manager nobody else gives
    // it the focus.
    void FocusWindow() { Xdotool({"windowfocus", "--sync", WindowId()}); }

    void PressKeys(const std::vector<std::string>& keys) {
        std::vector<std::string> commands{"key", "--delay", "50"};
        commands.insert(commands.end(), keys.begin(), keys.end());
        Xdotool(commands);
    }

    // --- what the window shows ----------------------------------------------------------------

    // Waits until the client area shows the layout: the program paints after it has handled
    // the gesture, a little later than xdotool returns.
    void ExpectScreen(const Layout& layout, const std::string& after) {
        const auto deadline = std::chrono::steady_clock::now() + kScreenTimeout;
        std::string difference;
        do {
            difference = CompareWithLayout(m_x.Capture(m_window), m_origin, layout);
            if (difference.empty()) return;
            std::this_thread::sleep_for(50ms);
        } while (std::chrono::steady_clock::now() < deadline);
        ADD_FAILURE() << "after " << after << ", the window shows " << SelectionText(layout)
                      << " wrongly: " << difference;
    }

    static std::string SelectionText(const Layout& layout) {
        std::string text;
        for (int control = 0; control < kControlCount; ++control) {
            if (!layout.selected[control]) continue;
            text += (text.empty() ? "" : ", ") + std::string(ControlName(Control(control)));
        }
        return text.empty() ? "the controls with nothing selected" : "the selection " + text;
    }

    int ExitCodeWithin(std::chrono::milliseconds timeout) {
        const std::optional<int> code = m_program->WaitForExit(timeout);
        EXPECT_TRUE(code.has_value()) << "the program is still running";
        return code.value_or(-1);
    }

    XDisplay m_x;
    std::unique_ptr<ChildProcess> m_program;
    XDisplay::WindowId m_window = 0;
    QPoint m_origin;
};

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
    Click(layout.rects[kEdit].Center());
    ExpectScreen(layout, "a press on the edit control");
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
    const auto deadline = std::chrono::steady_clock::now() + kScreenTimeout;
    while (VisibleWindowsOfProgram().size() == windowsBefore &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_GT(VisibleWindowsOfProgram().size(), windowsBefore) << "Alt+F opened no menu";
    PressKeys({GetParam()});
    EXPECT_EQ(ExitCodeWithin(kExitTimeout), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, FileExitFromTheKeyboard, ::testing::Values("x", "Return"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(PellodexWindow, CloseRequestEndsTheProgramWithExitCodeZero) {
    ASSERT_TRUE(m_x.RequestClose(m_window));
    EXPECT_EQ(ExitCodeWithin(kExitTimeout), 0);
}

} // namespace

namespace {

// The window manager's close request can come while the user still holds the button in the
// middle of a drag: the drag is abandoned and the program ends as after any close.
TEST_F(PellodexWindow, CloseRequestDuringADragEndsTheProgramWithExitCodeZero) {
    const QPoint grab = Layout().rects[kEdit].Center();
    std::vector<std::string> press = MoveTo(grab);
    press.insert(press.end(), {"sleep", "0.05", "mousedown", "1", "sleep", "0.05"});
    const std::vector<std::string> moved = MoveTo(grab + QPoint(20, 10));
    press.insert(press.end(), moved.begin(), moved.end());
    press.insert(press.end(), {"sleep", "0.2"});
    Xdotool(press);

    ASSERT_TRUE(m_x.RequestClose(m_window));
    EXPECT_EQ(ExitCodeWithin(kExitTimeout), 0) << m_program->ErrorOutput();
    Xdotool({"mouseup", "1"});
}

} // namespace
