// What a Wayland compositor shows while a drag is held: the window exactly as it was before the
// press, but for one dotted outline of the size the gesture gives. The pointer is a virtual one
// of the compositor's, so every press and move reaches the program as a user's would, and the
// compositor's own screenshots are compared. The outline is the compositor's sub-surfaces' where
// they can show it (sub_surface_pixels_test.cpp compares them with the painted one).
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "tests/e2e/held_drag.h"
#include "tests/e2e/wayland/program_on_sway.h"

namespace {

// The compositor keeps drawing the cursor while a button is held: the pixels it may cover, at
// the pointer's place, are left out.
QRect CursorArea(QPoint pointer) {
    return QRect(pointer - QPoint(20, 20), QSize(48, 48));
}

class MidDragPixels : public ::testing::TestWithParam<HeldDrag> {
protected:
    void SetUp() override {
        const std::string problem = m_session.Start({"PELLODEX_PAINTED_FEEDBACK"});
        ASSERT_TRUE(problem.empty()) << problem;
    }

    ProgramOnSway m_session;
};

TEST_P(MidDragPixels, AHeldDragShowsTheWindowAsBeforeButForItsOutline) {
    const HeldDrag& gesture = GetParam();
    for (const auto& [from, to] : gesture.before) {
        m_session.MoveTo(from);
        m_session.Pointer().PressLeft();
        m_session.MoveTo((from + to) / 2);
        m_session.MoveTo(to);
        m_session.Pointer().ReleaseLeft();
    }
    m_session.MoveAway();
    const QImage before = m_session.Settled();

    m_session.MoveTo(gesture.press);
    m_session.Pointer().PressLeft();
    for (std::size_t held = 0; held < gesture.heldAt.size(); ++held) {
        m_session.MoveTo(gesture.heldAt[held]);
        const Differences found = Compare(m_session.Settled(), before,
                                          CursorArea(gesture.heldAt[held] + m_session.Origin()), 1);
        const QSize size = gesture.outline[held];
        EXPECT_EQ(found.offEdges, 0) << "held at point " << held << ": " << found.offEdges << " of "
                                     << found.count << " changed pixels lie off the outline";
        EXPECT_EQ(found.bounds.size(), size)
            << "held at point " << held << ": the changed pixels span " << found.bounds.width()
            << " x " << found.bounds.height();
    }
    m_session.Pointer().ReleaseLeft();
}

INSTANTIATE_TEST_SUITE_P(Gestures, MidDragPixels, ::testing::ValuesIn(HeldDrags()),
                         [](const auto& each) { return std::string(each.param.name); });

} // namespace
