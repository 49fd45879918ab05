// The mouse over a frame's client area: presses over controls that let the mouse through
// reach the frame in its own coordinates, with the key flags; controls that take the mouse
// keep it; every move asks the frame for the cursor, and what it sets is what shows.
#include <QLineEdit>
#include <QPushButton>

#include "platform/class_layer/afx_msgmap.h"
#include "tests/integration/qt_harness.h"

namespace {

// Presses as the class layer's message map hands them to the frame.
class PressFrame : public TestFrame {
public:
    struct Press {
        UINT flags;
        CPoint point;
    };
    std::vector<Press> presses;

protected:
    void OnLButtonDown(UINT flags, CPoint point) { presses.push_back({flags, point}); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PressFrame, TestFrame)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class PointerTest : public QtBackendTest {
protected:
    static void DispatchPosted() {
        for (const MSG& msg : TakePosted())
            DispatchMessageA(&msg);
    }

    static constexpr RECT kChildRect{40, 50, 140, 120};
    static constexpr QPoint kOverChild{70, 80}; // client coordinates, 30,30 into the child
};

struct PassingCase {
    const char* what;
    LPCSTR className;
    DWORD style;
    Qt::KeyboardModifiers modifiers;
    UINT flags;
};

TEST_F(PointerTest, PressOverAControlThatLetsTheMouseThroughIsTheFramesOwn) {
    PressFrame frame;
    ShowFrame(frame);
    const PassingCase cases[] = {
        {"disabled button, Ctrl", "BUTTON", WS_DISABLED, Qt::ControlModifier,
         MK_LBUTTON | MK_CONTROL},
        {"disabled edit, Shift", "EDIT", WS_DISABLED, Qt::ShiftModifier, MK_LBUTTON | MK_SHIFT},
        {"disabled list box", "LISTBOX", WS_DISABLED, {}, MK_LBUTTON},
        {"disabled scroll bar, Ctrl+Shift", "SCROLLBAR", WS_DISABLED,
         Qt::ControlModifier | Qt::ShiftModifier, MK_LBUTTON | MK_CONTROL | MK_SHIFT},
        {"static without SS_NOTIFY, Ctrl", "STATIC", 0, Qt::ControlModifier,
         MK_LBUTTON | MK_CONTROL},
        {"picture static", "STATIC", SS_BITMAP | SS_CENTERIMAGE, {}, MK_LBUTTON},
    };
    for (const PassingCase& c : cases) {
        SCOPED_TRACE(c.what);
        HWND child = MakeChild(frame.m_hWnd, c.className, c.style, kChildRect, "Control");
        ASSERT_NE(child, nullptr);
        frame.presses.clear();
        Press(frame.m_hWnd, kOverChild, c.modifiers);
        Release(frame.m_hWnd, kOverChild);
        DispatchPosted();
        ASSERT_EQ(frame.presses.size(), 1u);
        EXPECT_EQ(frame.presses[0].flags, c.flags);
        EXPECT_EQ(frame.presses[0].point, CPoint(kOverChild.x(), kOverChild.y()));
        DestroyWindow(child);
    }
}

TEST_F(PointerTest, ControlsThatTakeTheMouseKeepThePress) {
    PressFrame frame;
    ShowFrame(frame);
    for (auto [className, style] :
         {std::pair<LPCSTR, DWORD>{"BUTTON", 0}, {"STATIC", SS_NOTIFY}, {"EDIT", 0}}) {
        SCOPED_TRACE(className);
        HWND child = MakeChild(frame.m_hWnd, className, style, kChildRect, "Control");
        frame.presses.clear();
        Press(frame.m_hWnd, kOverChild);
        if (auto* button = qobject_cast<QPushButton*>(backend->Widget(child))) {
            EXPECT_TRUE(button->isDown());
        }
        Release(frame.m_hWnd, kOverChild);
        // Beside the control the press is the frame's again.
        Press(frame.m_hWnd, QPoint(200, 200));
        Release(frame.m_hWnd, QPoint(200, 200));
        DispatchPosted();
        ASSERT_EQ(frame.presses.size(), 1u);
        EXPECT_EQ(frame.presses[0].point, CPoint(200, 200));
        DestroyWindow(child);
    }
}

TEST_F(PointerTest, MovesAskTheFrameForTheCursorAndShowWhatItSets) {
    TestFrame frame;
    std::optional<LPCSTR> cursorToSet; // empty: the frame leaves it to the default processing
    std::vector<MSG> requests;
    POINT pointerInHandler{};
    frame.onMessage = [&](UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != WM_SETCURSOR) return std::nullopt;
        requests.push_back(MSG{nullptr, message, wParam, lParam, 0, {0, 0}});
        GetCursorPos(&pointerInHandler);
        ScreenToClient(frame.m_hWnd, &pointerInHandler);
        if (!cursorToSet) return std::nullopt;
        ::SetCursor(LoadCursorA(nullptr, *cursorToSet));
        return TRUE;
    };
    ShowFrame(frame);
    MakeChild(frame.m_hWnd, "BUTTON", WS_DISABLED, kChildRect, "Disabled");
    const struct {
        std::optional<LPCSTR> set;
        QPoint at;
        Qt::CursorShape shown;
    } cases[] = {
        {IDC_SIZEALL, kOverChild, Qt::SizeAllCursor},
        {IDC_SIZENWSE, QPoint(20, 20), Qt::SizeFDiagCursor},
        {std::nullopt, kOverChild, Qt::ArrowCursor},
        {IDC_SIZEWE, QPoint(300, 300), Qt::SizeHorCursor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        cursorToSet = c.set;
        requests.clear();
        Move(frame.m_hWnd, c.at);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].wParam, reinterpret_cast<WPARAM>(frame.m_hWnd));
        EXPECT_EQ(LOWORD(requests[0].lParam), HTCLIENT);
        EXPECT_EQ(HIWORD(requests[0].lParam), WM_MOUSEMOVE);
        // A tracker's cursor handler finds the pointer where the move went.
        EXPECT_EQ(QPoint(pointerInHandler.x, pointerInHandler.y), c.at);
        EXPECT_EQ(Client(frame.m_hWnd)->cursor().shape(), c.shown);
        const std::vector<MSG> moves = PostedOf(WM_MOUSEMOVE);
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(PointOf(moves[0].lParam), c.at);
        EXPECT_EQ(moves[0].wParam, 0u);
    }
}

// Over a control that takes the mouse, the frame is asked with the control as the window under
// the pointer; when it declines, the control keeps its own cursor.
TEST_F(PointerTest, OverAnEnabledControlTheFrameMayOverrideItsCursor) {
    TestFrame frame;
    bool setCursor = true;
    std::vector<WPARAM> hitWindows;
    frame.onMessage = [&](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_SETCURSOR) return std::nullopt;
        hitWindows.push_back(wParam);
        if (!setCursor) return std::nullopt;
        ::SetCursor(LoadCursorA(nullptr, IDC_SIZEALL));
        return TRUE;
    };
    ShowFrame(frame);
    HWND edit = MakeChild(frame.m_hWnd, "EDIT", 0, kChildRect, "Editable");
    QWidget* editWidget = backend->Widget(edit);

    Move(frame.m_hWnd, kOverChild);
    ASSERT_FALSE(hitWindows.empty());
    EXPECT_EQ(hitWindows.back(), reinterpret_cast<WPARAM>(edit));
    EXPECT_EQ(editWidget->cursor().shape(), Qt::SizeAllCursor);

    setCursor = false;
    Move(frame.m_hWnd, kOverChild + QPoint(5, 5));
    EXPECT_EQ(editWidget->cursor().shape(), Qt::IBeamCursor);
    TakePosted();
}

} // namespace
