// The program as it starts: the main frame that InitInstance makes from the resources, with
// its title, icon, menu and client size, and the five controls as Qt shows them, stacked in
// the order of their registration.
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>

#include "platform/qt/track/qt_track_overlay.h"
#include "tests/integration/qt_harness.h"

namespace {

using StartupTest = ProgramTest;

TEST_F(StartupTest, FrameHasTheTitleIconMenuAndClientSizeOfTheProgram) {
    auto* top = qobject_cast<QMainWindow*>(TopLevel());
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->isVisible());
    EXPECT_EQ(top->windowTitle(), "Pellodex");
    const QList<QSize> iconSizes = top->windowIcon().availableSizes();
    EXPECT_TRUE(iconSizes.contains(QSize(32, 32)) && iconSizes.contains(QSize(16, 16)))
        << "the icon resource holds a 32 by 32 and a 16 by 16 image";

    const QList<QAction*> bar = top->menuBar()->actions();
    ASSERT_EQ(bar.size(), 1);
    EXPECT_EQ(bar[0]->text(), "&File");
    ASSERT_NE(bar[0]->menu(), nullptr);
    const QList<QAction*> file = bar[0]->menu()->actions();
    ASSERT_EQ(file.size(), 1);
    EXPECT_EQ(file[0]->text(), "E&xit");

    // The menu bar takes its room from the frame, not from the client area, whose origin is
    // where the window layer says it is on the screen.
    RECT client{};
    ASSERT_TRUE(GetClientRect(FrameWindow(), &client));
    EXPECT_EQ(ToQRect(client), QRect(0, 0, 480, 400));
    EXPECT_EQ(Client()->size(), QSize(480, 400));
    POINT origin{0, 0};
    ScreenToClient(FrameWindow(), &origin);
    EXPECT_EQ(QPoint(-origin.x, -origin.y), Client()->mapToGlobal(QPoint(0, 0)));
}

struct ControlLook {
    const char* qtClass;
    bool enabled;
    std::function<void(QWidget*)> expectLook; // what the control's own style and text show
};

// In the order of kProgramControls.
const ControlLook kLooks[] = {
    {"QLabel", true,
     [](QWidget* w) {
         auto* label = static_cast<QLabel*>(w);
         EXPECT_TRUE(label->text().isEmpty()) << "a picture static never shows its text";
         EXPECT_FALSE(label->pixmap().isNull());
     }},
    {"QListWidget", false,
     [](QWidget* w) { EXPECT_EQ(static_cast<QListWidget*>(w)->frameShape(), QFrame::NoFrame); }},
    {"QLineEdit", false,
     [](QWidget* w) {
         auto* edit = static_cast<QLineEdit*>(w);
         EXPECT_FALSE(edit->hasFrame());
         EXPECT_EQ(edit->text(), "Button Control");
     }},
    {"QScrollBar", false,
     [](QWidget* w) { EXPECT_EQ(static_cast<QScrollBar*>(w)->orientation(), Qt::Horizontal); }},
    {"QPushButton", false,
     [](QWidget* w) { EXPECT_EQ(static_cast<QPushButton*>(w)->text(), "Any Button"); }},
};

static_assert(std::size(kLooks) == std::size(kProgramControls));

TEST_F(StartupTest, EachControlIsItsQtControlAtItsRectangle) {
    for (std::size_t i = 0; i < std::size(kProgramControls); ++i) {
        const ProgramControl& control = kProgramControls[i];
        SCOPED_TRACE(control.name);
        QWidget* widget = WidgetOf(Control(control));
        ASSERT_NE(widget, nullptr);
        EXPECT_STREQ(widget->metaObject()->className(), kLooks[i].qtClass);
        EXPECT_EQ(widget->parentWidget(), Client());
        EXPECT_EQ(widget->geometry(), ToQRect(control.rect));
        EXPECT_TRUE(widget->isVisible());
        EXPECT_EQ(widget->isEnabled(), kLooks[i].enabled);
        kLooks[i].expectLook(widget);
    }
}

TEST_F(StartupTest, ListBoxHoldsItsThreeLinesInOrder) {
    const HWND list = Frame().m_ctlListBox.m_hWnd;
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 3);
    auto* widget = qobject_cast<QListWidget*>(WidgetOf(Frame().m_ctlListBox));
    ASSERT_NE(widget, nullptr);
    QStringList lines;
    for (int i = 0; i < widget->count(); ++i)
        lines << widget->item(i)->text();
    EXPECT_EQ(lines, QStringList({"1- Static", "2- ListBox", "3- Button"}));
}

class StackingTest : public ProgramTest {
protected:
    // The names of the client area's children, bottom first; the track's feedback is "feedback".
    std::vector<std::string> Stacking() const {
        std::vector<std::string> order;
        for (QObject* child : Client()->children()) {
            if (qobject_cast<TrackOverlay*>(child)) order.push_back("feedback");
            for (const ProgramControl& control : kProgramControls) {
                if (WidgetOf(Control(control)) == child) order.push_back(control.name);
            }
        }
        return order;
    }
};

// Each registration puts the newest control on top, so the button lies above the list box and
// the picture it overlaps. The feedback, made by the first track, lies above every control.
TEST_F(StackingTest, ControlsAreStackedNewestRegisteredOnTopAndTheFeedbackAboveThem) {
    std::vector<std::string> stacking{"Picture", "ListBox", "Edit", "ScrollBar", "Button"};
    EXPECT_EQ(Stacking(), stacking);
    Drag(kProgramControls[2].inside, kProgramControls[2].inside + QPoint(10, 10));
    stacking.push_back("feedback");
    EXPECT_EQ(Stacking(), stacking);
}

} // namespace
