// The gestures of the program on the real window system: pointer input sent to the frame's
// window passes through the disabled controls and the picture to the frame, whose group
// selects, toggles, adds, moves, resizes and band-selects the real widgets.
#include <algorithm>

#include "tests/integration/qt_harness.h"

namespace {

enum Name { kPicture, kListBox, kEdit, kScrollBar, kButton };

class GestureTest : public ProgramTest {
protected:
    CTrackedControl* Of(Name name) const { return &Control(kProgramControls[name]); }
    std::vector<CTrackedControl*> Of(std::initializer_list<Name> names) const {
        std::vector<CTrackedControl*> controls;
        for (Name name : names)
            controls.push_back(Of(name));
        return controls;
    }
    QPoint Inside(Name name) const { return kProgramControls[name].inside; }

    // Every control stands where its tracker says, and the controls not named in moved stand
    // where the frame made them.
    void ExpectPlaces(const std::vector<std::pair<Name, CRect>>& moved) const {
        for (int name = kPicture; name <= kButton; ++name) {
            const ProgramControl& control = kProgramControls[name];
            SCOPED_TRACE(control.name);
            CRect expected = control.rect;
            for (const auto& [movedName, rect] : moved) {
                if (movedName == name) expected = rect;
            }
            EXPECT_EQ(Control(control).m_rect, expected);
            EXPECT_EQ(WidgetOf(Control(control))->geometry(), ToQRect(expected));
        }
    }
};

struct ClickRow {
    Qt::KeyboardModifiers modifiers;
    QPoint at;
    std::initializer_list<Name> selection; // afterwards, in selection order
};

// One click after another, each on the selection the rows before it left.
TEST_F(GestureTest, ClicksSelectAndModifiersToggleOrAdd) {
    const QPoint picture = Inside(kPicture), listBox = Inside(kListBox), edit = Inside(kEdit),
                 scrollBar = Inside(kScrollBar), button = Inside(kButton);
    const ClickRow rows[] = {
        {{}, listBox, {kListBox}},
        {Qt::ControlModifier, edit, {kListBox, kEdit}},
        {Qt::ShiftModifier, scrollBar, {kListBox, kEdit, kScrollBar}},
        {Qt::ShiftModifier, edit, {kListBox, kEdit, kScrollBar}}, // already selected
        {Qt::ControlModifier, listBox, {kEdit, kScrollBar}},
        // Ctrl is tested before Shift: with both, the control is toggled.
        {Qt::ControlModifier | Qt::ShiftModifier, button, {kEdit, kScrollBar, kButton}},
        // The picture lies under the list box and the button, yet is registered first.
        {Qt::ControlModifier, picture, {kEdit, kScrollBar, kButton, kPicture}},
        {Qt::ControlModifier, kEmptySpace, {kEdit, kScrollBar, kButton, kPicture}},
        // A plain press on a member of the selection keeps the whole selection.
        {{}, edit, {kEdit, kScrollBar, kButton, kPicture}},
        {{}, kEmptySpace, {}},
        {{}, button, {kButton}},
    };
    int row = 0;
    for (const ClickRow& r : rows) {
        SCOPED_TRACE(testing::Message() << "row " << row++);
        Click(r.at, r.modifiers);
        EXPECT_EQ(Selection(), Of(r.selection));
        for (CTrackedControl* control : Of({kPicture, kListBox, kEdit, kScrollBar, kButton})) {
            const auto& selected = Selection();
            const bool listed =
                std::find(selected.begin(), selected.end(), control) != selected.end();
            EXPECT_EQ(control->m_bSelected != FALSE, listed);
        }
    }
    ExpectPlaces({});
}

TEST_F(GestureTest, DragInsideOneSelectedControlMovesTheWholeSelection) {
    Click(Inside(kEdit));
    Click(Inside(kScrollBar), Qt::ControlModifier);
    Drag(Inside(kScrollBar), Inside(kScrollBar) + QPoint(40, -20));

    EXPECT_EQ(Selection(), Of({kEdit, kScrollBar}));
    ExpectPlaces({{kEdit, CRect(200, 90, 340, 230)}, {kScrollBar, CRect(241, 251, 290, 330)}});
}

TEST_F(GestureTest, DraggingAHandleResizesThatControlAlone) {
    Click(Inside(kScrollBar));
    const QPoint bottomRightOfEdit(302, 252); // in the handle at (300, 250)-(305, 255)
    Drag(bottomRightOfEdit, bottomRightOfEdit + QPoint(40, 30));

    EXPECT_EQ(Selection(), Of({kEdit}));
    ExpectPlaces({{kEdit, CRect(160, 110, 340, 280)}});
}

// Up and to the left from empty space: the band takes the edit and the scroll bar; the button
// sticks out of it on the left.
TEST_F(GestureTest, BandSelectsExactlyTheControlsWhollyInsideAndShowsTheirHandles) {
    Click(Inside(kButton));
    Drag(QPoint(470, 390), QPoint(140, 100));

    EXPECT_EQ(Selection(), Of({kEdit, kScrollBar}));
    ExpectPlaces({});
    const QImage shown = Grab();
    EXPECT_EQ(shown.pixel(157, 107), qRgb(0, 0, 0)) << "top-left handle of the edit";
    EXPECT_EQ(shown.pixel(252, 352), qRgb(0, 0, 0)) << "bottom-right handle of the scroll bar";
    EXPECT_EQ(shown.pixel(152, 152), qRgb(255, 255, 255)) << "the button has no handles now";
}

} // namespace
