// The capture on the Qt side: while a window holds it, the loop gets every move in that
// window's coordinates with the held button in its flags, inside the window, over a control
// that takes the mouse and outside the window; it gets the keys, even from under a focused
// edit; and a capture taken away by the window system ends it with WM_CAPTURECHANGED.
#include <QLineEdit>
#include <QWidget>

#include <memory>

#include "tests/contract/qt_input_fixture.h"

namespace {

using QtCapture = QtInputTest;

TEST_F(QtCapture, TheCapturingWindowGetsEveryMoveWithTheButtonAndTheReleaseWithout) {
    const HWND top = ShowProbe();
    ASSERT_NE(ProbeWindows::MakeChild(top, "BUTTON", RECT{200, 200, 300, 260}), nullptr);
    Press(top, QPoint(100, 100));
    TakePosted();
    QWidget* mouseGrabber = nullptr;
    QWidget* keyboardGrabber = nullptr;
    const CaptureLoopResult result = RunCaptureLoop(
        top, {
                 [&] { Move(top, QPoint(120, 110)); },
                 [&] {
                     mouseGrabber = QWidget::mouseGrabber();
                     keyboardGrabber = QWidget::keyboardGrabber();
                 },
                 [&] { Move(top, QPoint(250, 230)); }, // over the enabled button
                 [&] { Move(top, QPoint(-30, 500)); }, // left of and below the window
                 [&] { Release(top, QPoint(-30, 500)); },
             });

    ASSERT_TRUE(result.released);
    const struct {
        UINT message;
        QPoint point;
        WPARAM flags;
    } expected[] = {
        {WM_MOUSEMOVE, {120, 110}, MK_LBUTTON},
        {WM_MOUSEMOVE, {250, 230}, MK_LBUTTON},
        {WM_MOUSEMOVE, {-30, 500}, MK_LBUTTON},
        {WM_LBUTTONUP, {-30, 500}, 0},
    };
    ASSERT_EQ(result.messages.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(result.messages[i].hwnd, top);
        EXPECT_EQ(result.messages[i].message, expected[i].message);
        EXPECT_EQ(PointOf(result.messages[i].lParam), expected[i].point);
        EXPECT_EQ(result.messages[i].wParam, expected[i].flags);
    }
    EXPECT_EQ(mouseGrabber, WidgetOf(top));
    EXPECT_EQ(keyboardGrabber, WidgetOf(top));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
}

// Without the keyboard grab a focused edit would take the keys, and Escape would never come.
TEST_F(QtCapture, KeysComeToTheCapturingWindowEvenWhenAnEditHasTheFocus) {
    const HWND top = ShowProbe();
    const HWND edit = ProbeWindows::MakeChild(top, "EDIT", RECT{20, 20, 200, 40});
    auto* editWidget = qobject_cast<QLineEdit*>(WidgetOf(edit));
    ASSERT_NE(editWidget, nullptr);
    editWidget->setFocus();
    Settle();
    ASSERT_TRUE(editWidget->hasFocus());

    const CaptureLoopResult result =
        RunCaptureLoop(top, {[&] { Key(top, Qt::Key_A); }, [&] { Key(top, Qt::Key_Escape); }});

    ASSERT_TRUE(result.escaped);
    ASSERT_EQ(result.messages.size(), 2u);
    EXPECT_EQ(result.messages[0].hwnd, top);
    EXPECT_EQ(result.messages[0].message, WM_KEYDOWN);
    EXPECT_EQ(result.messages[0].wParam, static_cast<WPARAM>('A'));
    EXPECT_EQ(result.messages[1].hwnd, top);
    EXPECT_TRUE(editWidget->text().isEmpty());
    Key(top, Qt::Key_B);
    EXPECT_EQ(editWidget->text(), "b") << "with the capture gone the edit types again";
    EXPECT_TRUE(TakePosted(WM_KEYDOWN).empty());
}

// Who takes the capture away, and what the window system shows once it has.
struct ThiefCase {
    const char* name;
    // Takes the capture from the window; the returned widget is kept until the test ends.
    std::function<std::unique_ptr<QWidget>(QWidget* client)> take;
    bool stillActive; // whether the window is still the active one
};

void PrintTo(const ThiefCase& c, std::ostream* out) {
    *out << c.name;
}

const ThiefCase kThieves[] = {
    {"AnotherWindowIsActivated",
     [](QWidget*) {
         auto other = std::make_unique<QWidget>();
         other->resize(120, 80);
         other->show();
         other->activateWindow();
         return other;
     },
     false},
    // A widget of the same window, so that the window stays active: only the grab changes.
    {"AnotherWidgetGrabsTheMouse",
     [](QWidget* client) {
         auto intruder = std::make_unique<QWidget>(client);
         intruder->setGeometry(300, 300, 20, 20);
         intruder->show();
         intruder->grabMouse();
         return intruder;
     },
     true},
};

class QtCaptureLoss : public QtInputTest, public ::testing::WithParamInterface<ThiefCase> {};

TEST_P(QtCaptureLoss, EndsTheLoopWithWmCaptureChangedAsItsLastMessage) {
    const HWND top = ShowProbe();
    std::unique_ptr<QWidget> thief;
    const CaptureLoopResult result =
        RunCaptureLoop(top, {[&] { thief = GetParam().take(WidgetOf(top)); }});

    ASSERT_TRUE(result.lost);
    ASSERT_FALSE(result.messages.empty());
    EXPECT_EQ(result.messages.back().hwnd, top);
    EXPECT_EQ(result.messages.back().message, WM_CAPTURECHANGED);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), GetParam().stillActive ? thief.get() : nullptr);
    EXPECT_EQ(TopLevelOf(top)->isActiveWindow(), GetParam().stillActive);
    if (QWidget::mouseGrabber() != nullptr) QWidget::mouseGrabber()->releaseMouse();
}

INSTANTIATE_TEST_SUITE_P(QtCapture, QtCaptureLoss, ::testing::ValuesIn(kThieves),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

} // namespace
