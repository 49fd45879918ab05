// The Qt behaviour that the Qt backend is built on, pinned on bare Qt widgets on the offscreen
// platform, so that a Qt release which changes one of them fails here by name rather than
// somewhere in the program's gestures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A top-level widget that counts the presses that reach it.
class PressCounter : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// Records every event type an object gets.
class EventLog : public QObject {
public:
    std::vector<QEvent::Type> types;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        types.push_back(event->type());
        return false;
    }
};

struct DisabledControlCase {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
    bool swallowsPress;
};

void PrintTo(const DisabledControlCase& c, std::ostream* out) {
    *out << c.name;
}

const DisabledControlCase kDisabledControls[] = {
    {"PushButton", [](QWidget* p) { return new QPushButton("button", p); }, true},
    {"LineEdit", [](QWidget* p) { return new QLineEdit("edit", p); }, false},
    {"ListWidget", [](QWidget* p) { return new QListWidget(p); }, false},
    {"ScrollBar", [](QWidget* p) { return new QScrollBar(Qt::Horizontal, p); }, false},
    {"Label", [](QWidget* p) { return new QLabel("label", p); }, false},
};

class DisabledControlTest : public ::testing::TestWithParam<DisabledControlCase> {};

// Why the backend makes every control that passes the mouse on transparent to it: a disabled
// push button would keep the press from its parent.
TEST_P(DisabledControlTest, OnlyADisabledPushButtonKeepsAPressFromItsParent) {
    PressCounter parent;
    parent.resize(200, 200);
    QWidget* control = GetParam().make(&parent);
    control->setGeometry(50, 50, 100, 100);
    control->setEnabled(false);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    QTest::mousePress(parent.windowHandle(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseRelease(parent.windowHandle(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(parent.presses, GetParam().swallowsPress ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(QtToolkitFacts, DisabledControlTest,
                         ::testing::ValuesIn(kDisabledControls),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

std::vector<QWidget*> BottomFirst(const QWidget& parent) {
    std::vector<QWidget*> order;
    for (QObject* child : parent.children()) {
        if (auto* widget = qobject_cast<QWidget*>(child)) order.push_back(widget);
    }
    return order;
}

TEST(QtToolkitFacts, StackUnderPutsAWidgetDirectlyBehindAnotherAndBehindItselfChangesNothing) {
    QWidget parent;
    auto* a = new QWidget(&parent);
    auto* b = new QWidget(&parent);
    auto* c = new QWidget(&parent);
    ASSERT_EQ(BottomFirst(parent), (std::vector<QWidget*>{a, b, c}));
    a->stackUnder(c);
    EXPECT_EQ(BottomFirst(parent), (std::vector<QWidget*>{b, a, c}));
    c->stackUnder(b);
    EXPECT_EQ(BottomFirst(parent), (std::vector<QWidget*>{c, b, a}));
    b->stackUnder(b);
    EXPECT_EQ(BottomFirst(parent), (std::vector<QWidget*>{c, b, a}));
}

// Why the backend looks at QWidget::mouseGrabber after each batch of events: nothing tells a
// widget that another one took its grab.
TEST(QtToolkitFacts, TakingTheMouseGrabTellsTheFormerGrabberNothing) {
    QWidget holder;
    QWidget thief;
    holder.show();
    thief.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&holder));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&thief));
    holder.grabMouse();
    ASSERT_EQ(QWidget::mouseGrabber(), &holder);
    EventLog log;
    holder.installEventFilter(&log);
    thief.grabMouse();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(QWidget::mouseGrabber(), &thief);
    EXPECT_TRUE(log.types.empty()) << "first event: " << (log.types.empty() ? 0 : log.types[0]);
    thief.releaseMouse();
}

// Why the integration tests drive nested loops from timers parented to the loop (or run
// with QT_NO_GLIB=1): with the default glib dispatcher, a nested loop started while a posted
// event is being delivered gets none of the events posted before it; they come once the loop
// has ended. Timers, a source of their own, still fire inside it.
TEST(QtToolkitFacts, EventsPostedBeforeANestedLoopStartedFromAPostedEventWaitForItsEnd) {
    if (qEnvironmentVariableIsSet("QT_NO_GLIB")) GTEST_SKIP() << "the glib dispatcher is off";
    bool inLoop = false;
    bool timerInLoop = false;
    std::vector<bool> laterInLoop; // for the event posted after the one that runs the loop
    QObject target;
    QMetaObject::invokeMethod(
        &target,
        [&] {
            QEventLoop loop;
            QTimer::singleShot(1, &loop, [&] { timerInLoop = inLoop; });
            QTimer::singleShot(50, &loop, &QEventLoop::quit);
            inLoop = true;
            loop.exec();
            inLoop = false;
        },
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        &target, [&] { laterInLoop.push_back(inLoop); }, Qt::QueuedConnection);
    for (int i = 0; i < 5 && laterInLoop.empty(); ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(timerInLoop);
    ASSERT_EQ(laterInLoop.size(), 1u);
    EXPECT_FALSE(laterInLoop[0]);
}

// Why GetKeyState, read for a key message that is taken after Qt has delivered the key's
// release, still answers the modifiers that came with the key: Qt keeps the modifier state the
// window system reported with the last key event, which is the state before that event. On X
// the server reports it so; the test input does the same.
TEST(QtToolkitFacts, TheKeyboardModifiersKeepAModifierThroughItsOwnRelease) {
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyPress(window.windowHandle(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::keyboardModifiers(), Qt::ControlModifier);
    QTest::keyRelease(window.windowHandle(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::keyboardModifiers(), Qt::ControlModifier) << "Ctrl is up by now";
    QTest::keyClick(window.windowHandle(), Qt::Key_F);
    EXPECT_EQ(QGuiApplication::keyboardModifiers(), Qt::NoModifier);
}

} // namespace
