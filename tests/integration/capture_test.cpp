// The capture: while a window holds it, a modal loop gets every mouse message in that window's
// coordinates, inside it or not, and the keys; losing the activation or the mouse grab to
// something else ends the capture, and the loop hears of it.
#include <QLineEdit>

#include "tests/integration/qt_harness.h"

namespace {

using CaptureTest = QtBackendTest;

TEST_F(CaptureTest, ModalLoopGetsMovesInsideAndOutsideAndTheRelease) {
    TestFrame frame;
    frame.onMessage = [](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_SETCURSOR) return std::nullopt;
        ::SetCursor(LoadCursorA(nullptr, IDC_SIZENWSE));
        return TRUE;
    };
    ShowFrame(frame);
    ASSERT_NE(MakeChild(frame.m_hWnd, "BUTTON", 0, {200, 200, 300, 260}, "Enabled"), nullptr);
    Move(frame.m_hWnd, QPoint(100, 100)); // the frame sets its cursor here
    Press(frame.m_hWnd, QPoint(100, 100));
    TakePosted();

    QWidget* mouseGrabber = nullptr;
    QWidget* keyboardGrabber = nullptr;
    std::optional<Qt::CursorShape> grabCursor;
    InputScript script({
        [&] { Move(frame.m_hWnd, QPoint(120, 110)); },
        [&] {
            mouseGrabber = QWidget::mouseGrabber();
            keyboardGrabber = QWidget::keyboardGrabber();
            if (QGuiApplication::overrideCursor())
                grabCursor = QGuiApplication::overrideCursor()->shape();
        },
        [&] { Move(frame.m_hWnd, QPoint(250, 230)); }, // over a control that takes the mouse
        [&] { Move(frame.m_hWnd, QPoint(-30, 500)); }, // left of and below the window
        [&] { Release(frame.m_hWnd, QPoint(-30, 500)); },
    });
    const CaptureLoopResult result = RunCaptureLoop(frame.m_hWnd);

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
        EXPECT_EQ(result.messages[i].hwnd, frame.m_hWnd);
        EXPECT_EQ(result.messages[i].message, expected[i].message);
        EXPECT_EQ(PointOf(result.messages[i].lParam), expected[i].point);
        EXPECT_EQ(result.messages[i].wParam, expected[i].flags);
    }
    EXPECT_EQ(mouseGrabber, Client(frame.m_hWnd));
    EXPECT_EQ(keyboardGrabber, Client(frame.m_hWnd));
    // The grab keeps the frame's cursor, even outside the window; releasing gives it back.
    EXPECT_EQ(grabCursor, Qt::SizeFDiagCursor);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Without the keyboard grab a focused edit would take the keys, and Escape would never come.
TEST_F(CaptureTest, KeysComeToTheCapturingWindowEvenWhenAControlHasTheFocus) {
    TestFrame frame;
    ShowFrame(frame);
    HWND edit = MakeChild(frame.m_hWnd, "EDIT", 0, {20, 20, 200, 40});
    auto* editWidget = static_cast<QLineEdit*>(backend->Widget(edit));
    editWidget->setFocus();
    Settle();
    ASSERT_TRUE(editWidget->hasFocus());

    InputScript script({
        [&] { Key(frame.m_hWnd, Qt::Key_A); },
        [&] { Key(frame.m_hWnd, Qt::Key_Escape); },
    });
    const CaptureLoopResult result = RunCaptureLoop(frame.m_hWnd);

    ASSERT_TRUE(result.escaped);
    ASSERT_EQ(result.messages.size(), 2u);
    EXPECT_EQ(result.messages[0].message, WM_KEYDOWN);
    EXPECT_EQ(result.messages[0].wParam, static_cast<WPARAM>('A'));
    EXPECT_EQ(result.messages[1].hwnd, frame.m_hWnd);
    EXPECT_TRUE(editWidget->text().isEmpty());
    Key(frame.m_hWnd, Qt::Key_B); // with the capture gone the edit types again
    EXPECT_EQ(editWidget->text(), "b");
}

TEST_F(CaptureTest, LosingTheActivationEndsTheCapture) {
    TestFrame frame;
    ShowFrame(frame);
    QWidget other;
    other.resize(120, 80);
    InputScript script({[&] {
        other.show();
        other.activateWindow();
    }});
    const CaptureLoopResult result = RunCaptureLoop(frame.m_hWnd);

    ASSERT_TRUE(result.lost);
    EXPECT_EQ(result.messages.back().message, WM_CAPTURECHANGED);
    EXPECT_EQ(result.messages.back().hwnd, frame.m_hWnd);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    ASSERT_GE(frame.Count(WM_ACTIVATE), 2);
    const MSG& lastActivate = *std::find_if(frame.received.rbegin(), frame.received.rend(),
                                            [](const MSG& m) { return m.message == WM_ACTIVATE; });
    EXPECT_EQ(LOWORD(lastActivate.wParam), WA_INACTIVE);
}

TEST_F(CaptureTest, AnotherMouseGrabEndsTheCapture) {
    TestFrame frame;
    ShowFrame(frame);
    // A widget of the same window, so that the frame stays active: only the grab changes.
    auto* intruder = new QWidget(Client(frame.m_hWnd));
    intruder->setGeometry(300, 300, 20, 20);
    intruder->show();
    InputScript script({[&] { intruder->grabMouse(); }});
    const CaptureLoopResult result = RunCaptureLoop(frame.m_hWnd);

    ASSERT_TRUE(result.lost);
    EXPECT_EQ(result.messages.back().message, WM_CAPTURECHANGED);
    EXPECT_TRUE(backend->TopLevelWidget(frame.m_hWnd)->isActiveWindow());
    EXPECT_EQ(QWidget::mouseGrabber(), intruder);
    intruder->releaseMouse();
    delete intruder;
}

} // namespace
