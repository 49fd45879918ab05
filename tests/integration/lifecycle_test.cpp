// How the program ends: File > Exit and the close box both go through the program's own
// WM_CLOSE, which destroys the frame and its controls and ends the message loop with code 0;
// a quit posted while the loop waits in Qt's event loop ends the loop with its own code.
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "tests/integration/qt_harness.h"

namespace {

struct EndingCase {
    const char* name;
    std::function<void(QMainWindow*)> request;
};

const EndingCase kEndings[] = {
    {"FileExit",
     [](QMainWindow* top) { top->menuBar()->actions().at(0)->menu()->actions().at(0)->trigger(); }},
    // Qt's own close is refused: the window goes only because the program destroys it.
    {"CloseBox", [](QMainWindow* top) { EXPECT_FALSE(top->close()); }},
};

void PrintTo(const EndingCase& c, std::ostream* out) {
    *out << c.name;
}

class EndingTest : public ProgramTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(EndingTest, DestroysTheFrameAndItsControlsAndEndsTheLoopWithCodeZero) {
    auto* top = qobject_cast<QMainWindow*>(TopLevel());
    ASSERT_NE(top, nullptr);
    QPointer<QWidget> topWidget = top;
    std::vector<QPointer<QWidget>> controls;
    for (const ProgramControl& control : kProgramControls)
        controls.emplace_back(WidgetOf(Control(control)));

    EXPECT_EQ(PlayUntilQuit({[&] { GetParam().request(top); }}), 0);

    EXPECT_FALSE(IsWindow(FrameWindow()));
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    Settle();
    EXPECT_TRUE(topWidget.isNull());
    for (const QPointer<QWidget>& control : controls)
        EXPECT_TRUE(control.isNull());
}

INSTANTIATE_TEST_SUITE_P(EachWay, EndingTest, ::testing::ValuesIn(kEndings),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

using MessageLoopTest = ProgramTest;

TEST_F(MessageLoopTest, PostedQuitEndsTheLoopWithItsCodeAndLeavesTheFrame) {
    EXPECT_EQ(PlayUntilQuit({[] { PostQuitMessage(3); }}), 3);
    EXPECT_TRUE(IsWindow(FrameWindow()));
    EXPECT_TRUE(TopLevel()->isVisible());
}

} // namespace
