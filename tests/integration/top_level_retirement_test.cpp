// Retiring a top-level widget where hiding it must wait for the window system's answer to its
// last frame: it stays on the screen until Qt hands its window an update request, and is then
// hidden and deleted; nothing of it is painted meanwhile, a repaint already due included; a
// window whose request never comes is hidden at the bound; and finishing hides and deletes
// every widget still waiting.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <functional>

#include "platform/qt/wayland/qt_top_level_retirement.h"

using namespace std::chrono_literals;

namespace {

constexpr std::chrono::milliseconds kBound = 200ms;

// Swallows every update request of a window: the compositor that never answers.
class UpdateRequestBlocker : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::UpdateRequest;
    }
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

// Runs Qt's loop until the condition holds, for at most the given time.
bool RunUntil(const std::function<bool()>& condition, std::chrono::milliseconds within = 5s) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition() && elapsed.elapsed() < within.count()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return condition();
}

QWidget* ShownWidget() {
    auto* widget = new QWidget;
    widget->resize(120, 80);
    widget->show();
    EXPECT_TRUE(RunUntil([widget] { return widget->windowHandle()->isExposed(); }));
    return widget;
}

TEST(TopLevelRetirementTest, AWidgetGoesOnItsWindowsUpdateRequest) {
    // A bound far beyond the wait below: a widget gone within it went on the update request.
    TopLevelRetirement retirement(1h);
    QWidget* widget = ShownWidget();
    QPointer<QWidget> alive = widget;

    retirement.Retire(widget);
    EXPECT_TRUE(widget->isVisible()) << "hidden before its window had the update request";
    EXPECT_EQ(retirement.Waiting(), 1u);

    EXPECT_TRUE(RunUntil([&] { return alive.isNull(); })) << "still there";
    EXPECT_EQ(retirement.Waiting(), 0u);
}

TEST(TopLevelRetirementTest, NothingOfAWidgetIsPaintedWhileItWaitsToBeHidden) {
    // A paint flushed between the window system's answer and the update request asks for an
    // answer again, and the widget would be hidden while that one is on its way.
    TopLevelRetirement retirement(1h);
    QPointer<QWidget> widget = ShownWidget();
    auto* child = new QWidget(widget);
    child->setGeometry(10, 10, 40, 30);
    child->show();
    ASSERT_TRUE(RunUntil([&] { return child->isVisible(); }));
    PaintCounter counter;
    widget->installEventFilter(&counter);
    child->installEventFilter(&counter);
    UpdateRequestBlocker blocker;
    // A repaint due already, as when the window's children have just gone.
    widget->update();

    retirement.Retire(widget);
    widget->windowHandle()->installEventFilter(&blocker);
    child->update();
    widget->repaint();
    bool waited = false;
    QTimer::singleShot(300ms, [&] { waited = true; });
    RunUntil([&] { return waited; });

    EXPECT_EQ(counter.paints, 0);
    ASSERT_FALSE(widget.isNull()) << "gone before the update request";
    widget->windowHandle()->removeEventFilter(&blocker);
    widget->windowHandle()->requestUpdate();
    EXPECT_TRUE(RunUntil([&] { return widget.isNull(); })) << "still there";
}

TEST(TopLevelRetirementTest, AWindowWhoseUpdateRequestNeverComesIsHiddenAtTheBound) {
    TopLevelRetirement retirement(kBound);
    QPointer<QWidget> widget = ShownWidget();
    UpdateRequestBlocker blocker;
    QElapsedTimer elapsed;
    elapsed.start();

    retirement.Retire(widget);
    // Installed last, the blocker sees the window's events before the retirement does.
    widget->windowHandle()->installEventFilter(&blocker);

    EXPECT_TRUE(RunUntil([&] { return widget.isNull(); })) << "never deleted";
    EXPECT_GE(elapsed.elapsed(), kBound.count() / 2) << "gone long before the bound";
}

TEST(TopLevelRetirementTest, FinishingHidesAndDeletesEveryWidgetStillWaiting) {
    TopLevelRetirement retirement(kBound);
    QPointer<QWidget> shown = ShownWidget();
    QPointer<QWidget> neverShown = new QWidget;
    UpdateRequestBlocker blocker;
    retirement.Retire(shown);
    shown->windowHandle()->installEventFilter(&blocker);
    retirement.Retire(neverShown);

    retirement.FinishAll();

    EXPECT_TRUE(shown.isNull());
    EXPECT_TRUE(neverShown.isNull());
    EXPECT_EQ(retirement.Waiting(), 0u);
}

TEST(TopLevelRetirementTest, AWidgetItsOwnerDeletesWhileItWaitsIsNoLongerWaitedFor) {
    TopLevelRetirement retirement(kBound);
    QWidget* widget = ShownWidget();
    UpdateRequestBlocker blocker;
    retirement.Retire(widget);
    widget->windowHandle()->installEventFilter(&blocker);

    delete widget;

    EXPECT_EQ(retirement.Waiting(), 0u);
    retirement.FinishAll(); // nothing left to hide, and nothing dangling to touch
}

} // namespace
