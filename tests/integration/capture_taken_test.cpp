// A drag of the program's frame ends, abandoned, whenever something else takes the input in its
// middle: a popup opening over the window, or a shortcut firing (the menu bar's Alt+F, which
// opens the File menu). The control stays where it was, no grab is left behind, and the next
// drag works as usual.
#include <QApplication>
#include <QMenu>
#include <ostream>

#include "platform/window_layer/window_layer.h"
#include "tests/integration/qt_harness.h"

// For failure messages.
static void PrintTo(const CRect& rect, std::ostream* out) {
    *out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
         << ")";
}

namespace {

const ProgramControl& kEdit = kProgramControls[2];

class CaptureTakenTest : public ProgramTest {
protected:
    // Presses on the edit control, moves, lets the steps take the input, then releases.
    void DragWhile(std::vector<Step> takingSteps) {
        const QPoint moved = kEdit.inside + QPoint(20, 10);
        std::vector<Step> steps{[this] { Press(kEdit.inside); }, [=, this] { Move(moved); }};
        steps.insert(steps.end(), takingSteps.begin(), takingSteps.end());
        steps.push_back([=, this] { Release(moved); });
        Play(std::move(steps));
    }

    void ExpectTheDragAbandonedAndNoGrabLeft() {
        EXPECT_EQ(Control(kEdit).m_rect, kEdit.rect) << "the abandoned drag moved the control";
        EXPECT_EQ(Selection(), std::vector<CTrackedControl*>{&Frame().m_ctlEdit});
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
        Drag(kEdit.inside, kEdit.inside + QPoint(30, 20));
        CRect moved = kEdit.rect;
        moved.OffsetRect(30, 20);
        EXPECT_EQ(Control(kEdit).m_rect, moved) << "the next drag went wrong";
    }
};

TEST_F(CaptureTakenTest, APopupOpeningAbandonsTheDrag) {
    QMenu popup;
    popup.addAction("An item");
    DragWhile({[&] { popup.popup(QPoint(50, 50)); }, [&] { popup.hide(); }});
    ExpectTheDragAbandonedAndNoGrabLeft();
}

TEST_F(CaptureTakenTest, TheMenuBarsMnemonicAbandonsTheDragAndOpensItsMenu) {
    QMenu* opened = nullptr;
    QString title;
    DragWhile({[this] { Key(Qt::Key_F, Qt::AltModifier); },
               [&] {
                   opened = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                   if (opened != nullptr) title = opened->title();
               },
               [&] {
                   if (opened != nullptr) opened->hide();
               }});
    EXPECT_NE(opened, nullptr) << "Alt+F opened no menu";
    EXPECT_EQ(title, "&File");
    ExpectTheDragAbandonedAndNoGrabLeft();
}

} // namespace
