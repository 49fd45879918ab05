// More of the Qt behaviour that the Qt backend is built on, for where the program meets the
// rest of the desktop: a frame shrunk to nothing, a popup or a shortcut taking the input in the
// middle of a drag. Pinned on bare Qt widgets on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

void Settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Why the frame places its client area itself instead of making it the central widget: with no
// room below the menu bar, the main window's layout moves its central widget far out to the top
// left, and positions in that widget's coordinates jump by as much.
TEST(QtToolkitFacts, AMainWindowSendsACentralWidgetItHasNoRoomForFarAway) {
    QMainWindow window;
    window.menuBar()->addMenu("&File")->addAction("E&xit");
    auto* central = new QWidget;
    window.setCentralWidget(central);
    window.resize(480, 420);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint placed = central->pos();
    ASSERT_GE(placed.y(), 0);

    window.resize(1, 1);
    Settle();
    EXPECT_LT(central->x(), -400);
    EXPECT_LT(central->y(), -400);
    window.resize(480, 420);
    Settle();
    EXPECT_EQ(central->pos(), placed);
}

// Why a popup opening counts as a lost capture: the popup takes the input without the mouse
// grabber changing, and when it closes Qt gives the grab back to the widget that had it, which
// would keep the pointer grabbed after the drag that grabbed it is long over.
TEST(QtToolkitFacts, APopupLeavesTheMouseGrabberAsItWasAndHandsItTheGrabBackOnClosing) {
    QWidget window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.grabMouse();
    QMenu popup;
    popup.addAction("An item");
    popup.popup(QPoint(20, 20));
    Settle();
    EXPECT_EQ(QApplication::activePopupWidget(), &popup);
    EXPECT_EQ(QWidget::mouseGrabber(), &window);
    popup.hide();
    Settle();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), &window);
    window.releaseMouse();
}

// Records whether a shortcut event passed the application's event filters, and whether a popup
// was open by then.
class ShortcutSpy : public QObject {
public:
    bool seen = false;
    bool popupOpenWhenSeen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Shortcut && !seen) {
            seen = true;
            popupOpenWhenSeen = QApplication::activePopupWidget() != nullptr;
        }
        return false;
    }
};

// Why the backend can let go of its grab before a menu opened from the keyboard grabs for
// itself: the menu bar's mnemonic is a shortcut, and its event passes the application's event
// filters before the bar opens the menu.
TEST(QtToolkitFacts, TheMenuBarsMnemonicPassesTheApplicationsFiltersBeforeItsMenuOpens) {
    QMainWindow window;
    window.menuBar()->addMenu("&File")->addAction("E&xit");
    window.setCentralWidget(new QWidget);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ShortcutSpy spy;
    QCoreApplication::instance()->installEventFilter(&spy);
    QTest::keyClick(window.windowHandle(), Qt::Key_F, Qt::AltModifier);
    Settle();
    QCoreApplication::instance()->removeEventFilter(&spy);
    EXPECT_TRUE(spy.seen);
    EXPECT_FALSE(spy.popupOpenWhenSeen);
    QWidget* opened = QApplication::activePopupWidget();
    ASSERT_NE(opened, nullptr) << "Alt+F opened no menu";
    opened->hide();
}

} // namespace
