// A track on the real window system, from a press on a handle of the edit control to each way
// it can end. While it runs the frame's client area holds the mouse and keyboard grabs, keeps
// the handle's cursor and gets every move in its own coordinates, also outside the window; the
// feedback shows above the controls. Released, the edit takes the new rectangle; abandoned,
// it keeps its own. Either way the grabs are let go and the cursor is asked for again.
#include <QGuiApplication>

#include <optional>

#include "platform/qt/track/qt_track_overlay.h"
#include "tests/integration/qt_harness.h"

namespace {

struct EndCase {
    const char* name;
    TrackEnd end;
    CaptureThief thief;
};

const EndCase kEnds[] = {
    {"Release", TrackEnd::Release, CaptureThief::AnotherWindow},
    {"Escape", TrackEnd::Escape, CaptureThief::AnotherWindow},
    {"RightButton", TrackEnd::RightButton, CaptureThief::AnotherWindow},
    {"AnotherWindowActivated", TrackEnd::CaptureLost, CaptureThief::AnotherWindow},
    {"AnotherWidgetGrabsTheMouse", TrackEnd::CaptureLost, CaptureThief::AnotherGrab},
};

// What the track showed while it ran, read by a step between two moves.
struct DuringTrack {
    CRect rect;
    QWidget* mouseGrabber = nullptr;
    QWidget* keyboardGrabber = nullptr;
    std::optional<Qt::CursorShape> grabCursor;
    bool feedbackShown = false;
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

class TrackEndTest : public ProgramTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TrackEndTest, ResizeOfTheEditEndsAsItsEndSays) {
    const EndCase& c = GetParam();
    CTrackedControl& edit = Frame().m_ctlEdit;
    const CRect start(160, 110, 300, 250);
    const QPoint topLeftHandle(157, 107);
    const QPoint outside(-30, -20); // left of and above the window
    const QPoint last(180, 130);
    Move(topLeftHandle);
    ASSERT_EQ(Client()->cursor().shape(), Qt::SizeFDiagCursor);

    DuringTrack during;
    std::vector<Step> steps{
        [&] { Press(topLeftHandle); },
        [&] { Move(outside); },
        [&] {
            during.rect = edit.m_rect;
            during.mouseGrabber = QWidget::mouseGrabber();
            during.keyboardGrabber = QWidget::keyboardGrabber();
            if (const QCursor* cursor = QGuiApplication::overrideCursor())
                during.grabCursor = cursor->shape();
            during.feedbackShown = Overlay() != nullptr && Overlay()->Showing();
        },
        [&] { Move(last); },
    };
    for (Step& step : EndingSteps(c.end, last, c.thief))
        steps.push_back(std::move(step));
    Play(std::move(steps));

    // The handle followed the pointer outside the window, in the frame's coordinates.
    EXPECT_EQ(during.rect, CRect(-27, -17, 300, 250));
    EXPECT_EQ(during.mouseGrabber, Client());
    EXPECT_EQ(during.keyboardGrabber, Client());
    EXPECT_EQ(during.grabCursor, Qt::SizeFDiagCursor) << "the grab keeps the handle's cursor";
    EXPECT_TRUE(during.feedbackShown);

    const bool kept = KeepsTheTrack(c.end);
    const CRect expected = kept ? CRect(183, 133, 300, 250) : start;
    EXPECT_EQ(edit.m_rect, expected);
    EXPECT_EQ(WidgetOf(edit)->geometry(), ToQRect(expected));
    EXPECT_EQ(Selection(), std::vector<CTrackedControl*>{&edit});
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(Overlay()->Showing());
    // The cursor is asked for again where the pointer rests, on the moved handle or in the
    // edit put back: at once where the track let the capture go, at the next move where the
    // capture was taken away.
    if (c.end == TrackEnd::CaptureLost) Move(last + QPoint(1, 0));
    EXPECT_EQ(Client()->cursor().shape(), kept ? Qt::SizeFDiagCursor : Qt::SizeAllCursor);
}

INSTANTIATE_TEST_SUITE_P(EachWay, TrackEndTest, ::testing::ValuesIn(kEnds),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

} // namespace
