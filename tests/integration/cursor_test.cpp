// The cursor over the frame: every move asks the frame, whose group asks each control's
// tracker, selected or not; over a handle the handle's resize cursor shows, over a control's
// body the move cursor, elsewhere the frame's arrow. The disabled controls and the picture
// show it too, since the mouse passes through them.
#include "tests/integration/qt_harness.h"

namespace {

struct CursorRow {
    const char* what;
    QPoint at;
    Qt::CursorShape shown;
};

// Around the edit at (160, 110)-(300, 250), whose 5-pixel handles lie outside it.
const CursorRow kRows[] = {
    {"body of the edit", {230, 180}, Qt::SizeAllCursor},
    {"top-left handle", {157, 107}, Qt::SizeFDiagCursor},
    {"top-right handle", {302, 107}, Qt::SizeBDiagCursor},
    {"right handle", {302, 180}, Qt::SizeHorCursor},
    {"bottom handle", {230, 252}, Qt::SizeVerCursor},
    {"bottom-right handle", {302, 252}, Qt::SizeFDiagCursor},
    {"between two handles", {265, 107}, Qt::ArrowCursor},
    {"the picture, under the list box and the button", {40, 40}, Qt::SizeAllCursor},
    {"the button's body", {120, 120}, Qt::SizeAllCursor},
    {"empty space", kEmptySpace, Qt::ArrowCursor},
};

using CursorTest = ProgramTest;

TEST_F(CursorTest, MovesShowTheCursorOfTheTrackerUnderThePointer) {
    for (const char* selection : {"nothing selected", "everything selected"}) {
        SCOPED_TRACE(selection);
        for (const CursorRow& row : kRows) {
            SCOPED_TRACE(row.what);
            Move(row.at);
            EXPECT_EQ(Client()->cursor().shape(), row.shown);
        }
        Drag(QPoint(470, 395), QPoint(5, 5)); // a band around every control
        ASSERT_EQ(Selection().size(), 5u);
    }
}

} // namespace
