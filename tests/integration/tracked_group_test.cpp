// Tracked controls and their group on the real window system: each kind of control becomes
// its Qt control, and pointer input sent to the frame's window selects, toggles, moves and
// band-selects the real widgets.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include "platform/class_layer/afx_dc.h"
#include "tests/integration/qt_harness.h"
#include "tracking/tracked_control.h"
#include "tracking/tracker_group.h"

namespace {

// A frame that hands paint, press and cursor messages to its group, as the program's own does.
class GroupFrame : public TestFrame {
public:
    CTrackerGroup group;
    CTrackedControl button, edit, listBox;
    // Presses the group has finished handling. Gesture compares it with its value from before the
    // script, so it never needs resetting.
    int gestures = 0;

    GroupFrame() {
        // A value answers the message; an empty result marks one that this frame leaves
        // unanswered.
        onMessage = [this](UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            switch (message) {
            case WM_PAINT: {
                CPaintDC dc(this);
                RECT client{};
                ::GetClientRect(m_hWnd, &client);
                // White everywhere before the handles are drawn, so that a pixel of the grabbed
                // image tells a black handle from bare background.
                dc.FillSolidRect(&client, RGB(255, 255, 255));
                group.DrawSelection(&dc);
                return 0;
            }
            case WM_LBUTTONDOWN:
                group.OnLButtonDown(CPoint(lParam), static_cast<UINT>(wParam), TRUE);
                // Counted only after OnLButtonDown has returned: a press still being handled does
                // not look finished to Gesture.
                ++gestures;
                return 0;
            case WM_SETCURSOR:
                // The low word is the hit-test code and the high word the mouse message. TRUE is
                // returned only when the group has set a cursor.
                if (group.SetCursor(LOWORD(lParam), HIWORD(lParam))) return TRUE;
                return std::nullopt;
            default: return std::nullopt;
            }
        };
    }

    // Needs the frame's window to exist already, since it is the parent of each control. The
    // controls are disabled so that presses over them are the frame's to handle.
    void CreateControls() {
        group.SetOwner(this);
        button.Create(kindButton, "Button", this, WS_DISABLED, RECT{20, 20, 80, 60}, 0);
        edit.Create(kindEdit, "Edit", this, WS_DISABLED, RECT{120, 20, 200, 60}, 0);
        listBox.Create(kindListBox, "List", this, WS_DISABLED, RECT{20, 100, 100, 180}, 0);
        group.AddControl(&button);
        group.AddControl(&edit);
        group.AddControl(&listBox);
    }
};

class TrackedGroupTest : public QtBackendTest {
protected:
    void SetUp() override {
        QtBackendTest::SetUp();
        // Shown before the controls are created, which need its window as their parent.
        ShowFrame(frame);
        frame.CreateControls();
        Settle();
    }

    // Runs the program's message loop while the steps play from Qt's event loop, one by one,
    // until every step has run and the gesture they make has been handled.
    void Gesture(std::vector<std::function<void()>> steps) {
        const int before = frame.gestures;
        InputScript script(std::move(steps));
        QTimer wake; // keeps GetMessageA returning while the script plays
        QObject::connect(&wake, &QTimer::timeout, [] { PostMessageA(nullptr, WM_NULL, 0, 0); });
        wake.start(10);
        QElapsedTimer clock;
        clock.start();
        MSG msg{};
        // A finished script is not enough: the press must have been handled and the posted
        // messages drained too. The five-second limit is tested only between messages, which is
        // why the timer has to keep posting them.
        while ((!script.Done() || frame.gestures == before || HasPostedMessages()) &&
               clock.elapsed() < 5000 && GetMessageA(&msg, nullptr, 0, 0)) {
            DispatchMessageA(&msg);
        }
        // The assertion leaves only this helper; the calling test runs on with the failure
        // recorded.
        ASSERT_GT(frame.gestures, before) << "the press never reached the group";
        Settle();
    }

    void Click(QPoint point, Qt::KeyboardModifiers modifiers = {}) {
        // The modifiers go with the press alone; the release at the same point carries none.
        Gesture({[=, this] { Press(frame.m_hWnd, point, modifiers); },
                 [=, this] { Release(frame.m_hWnd, point); }});
    }

    void Drag(QPoint from, QPoint to) {
        // A stop on the way gives the track two moves instead of one jump: from (50, 40) to (70,
        // 55) it is (60, 48), as QPoint rounds the halved 47.5.
        const QPoint halfway = (from + to) / 2;
        Gesture({[=, this] { Press(frame.m_hWnd, from); },
                 [=, this] { Move(frame.m_hWnd, halfway); }, [=, this] { Move(frame.m_hWnd, to); },
                 [=, this] { Release(frame.m_hWnd, to); }});
    }

    std::vector<CTrackedControl*> Selection() const { return frame.group.m_selection; }
    QRect Geometry(const CTrackedControl& control) const {
        // Read from the Qt widget, not from the control's own rectangle, so the tests see where
        // the control really is.
        return backend->Widget(control.m_hWnd)->geometry();
    }

    GroupFrame frame;
};

TEST_F(TrackedGroupTest, EachKindBecomesItsQtControlAtItsRectangle) {
    const struct {
        ControlKind kind;
        const char* qtClass;
    } kinds[] = {
        {kindScrollBar, QScrollBar::staticMetaObject.className()},
        {kindStatic, QLabel::staticMetaObject.className()},
        {kindButton, QPushButton::staticMetaObject.className()},
        {kindEdit, QLineEdit::staticMetaObject.className()},
        {kindListBox, QListWidget::staticMetaObject.className()},
        {kindComboBox, QComboBox::staticMetaObject.className()},
    };
    // Held by pointer, so a control keeps its address while the vector grows, and each lives until
    // all kinds are checked.
    std::vector<std::unique_ptr<CTrackedControl>> controls;
    int row = 0;
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.qtClass);
        // Rows are 30 apart and 25 high: 20 to 45, then 50 to 75. The column starts at 220, clear
        // of the frame's own controls, which end at 200.
        const RECT rect{220, 20 + row * 30, 320, 45 + row * 30};
        ++row;
        controls.push_back(std::make_unique<CTrackedControl>());
        ASSERT_TRUE(controls.back()->Create(k.kind, "x", &frame, 0, rect, 0));
        QWidget* widget = backend->Widget(controls.back()->m_hWnd);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->inherits(k.qtClass)) << widget->metaObject()->className();
        EXPECT_EQ(widget->geometry(), QRect(rect.left, rect.top, 100, 25));
        EXPECT_TRUE(widget->isVisible());
    }
    // A kind outside the six above must be refused, leaving no window handle behind.
    CTrackedControl unknown;
    EXPECT_FALSE(unknown.Create(static_cast<ControlKind>(6), "x", &frame, 0, RECT{0, 0, 9, 9}, 0));
    EXPECT_EQ(unknown.m_hWnd, nullptr);
}

TEST_F(TrackedGroupTest, PressesOverDisabledControlsSelectAndCtrlToggles) {
    Click(QPoint(50, 40));
    EXPECT_EQ(Selection(), (std::vector<CTrackedControl*>{&frame.button}));

    Click(QPoint(160, 40), Qt::ControlModifier);
    EXPECT_EQ(Selection(), (std::vector<CTrackedControl*>{&frame.button, &frame.edit}));

    Click(QPoint(50, 40), Qt::ControlModifier);
    EXPECT_EQ(Selection(), (std::vector<CTrackedControl*>{&frame.edit}));
    // The control's own flag must follow the group's list when it is toggled out.
    EXPECT_FALSE(frame.button.m_bSelected);
}

TEST_F(TrackedGroupTest, DragInsideOneSelectedControlMovesBothWidgets) {
    Click(QPoint(50, 40));
    Click(QPoint(160, 40), Qt::ControlModifier);
    // Pressing without Ctrl on a control already selected keeps the whole selection. Both move by
    // (20, 15), so the button goes from (20, 20) to (40, 35), while the unselected list box stays.
    Drag(QPoint(50, 40), QPoint(70, 55));

    EXPECT_EQ(Geometry(frame.button), QRect(40, 35, 60, 40));
    EXPECT_EQ(Geometry(frame.edit), QRect(140, 35, 80, 40));
    EXPECT_EQ(Geometry(frame.listBox), QRect(20, 100, 80, 80));
    EXPECT_EQ(Selection(), (std::vector<CTrackedControl*>{&frame.button, &frame.edit}));
}

TEST_F(TrackedGroupTest, BandSelectsExactlyTheControlsWhollyInsideAndShowsTheirHandles) {
    // From empty space below the edit control, up and to the left, around the list box only:
    // the button sticks out of the band at the top.
    Drag(QPoint(110, 190), QPoint(10, 30));
    // The band covers 10 to 110 across and 30 to 190 down. The list box, 20 to 100 by 100 to 180,
    // fits; the button starts at 20, above it, and the edit at 120, to its right.
    EXPECT_EQ(Selection(), (std::vector<CTrackedControl*>{&frame.listBox}));

    const QImage shown = Grab(frame.m_hWnd);
    // Handles lie just outside the corners: this pixel is three left of and three above the list
    // box's corner at (20, 100). The button's corner is probed at the same offset below.
    EXPECT_EQ(shown.pixel(17, 97), qRgb(0, 0, 0)) << "top-left handle of the list box";
    EXPECT_EQ(shown.pixel(102, 182), qRgb(0, 0, 0)) << "bottom-right handle of the list box";
    EXPECT_EQ(shown.pixel(17, 17), qRgb(255, 255, 255)) << "the button has no handles";
}

} // namespace
