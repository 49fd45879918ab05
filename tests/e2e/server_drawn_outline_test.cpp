// On X11 each move of a track's outline is sent to the X server as the edges' pixels, and the
// overlay paints it only where the server cannot show the same: what the window shows must be
// the same either way. Each gesture is played with the painted outline
// (PELLODEX_PAINTED_FEEDBACK=1) and then with the server's, and the window as the server holds
// it is compared at each point where the button is held, while another window covers the client
// area and after it has gone too, and after the release. A window that covers the client area
// at the press, where the outline goes, hides the pixels sent there: that track must look the
// same too, once the cover has gone.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/pellodex_window.h"

namespace {

using namespace std::chrono_literals;

// When another window lies over the client area.
enum class Cover { Never, MidDrag, AtPress };

struct Gesture {
    const char* name;
    // Client coordinates: clicks that make the selection first, then the press and the moves.
    std::vector<QPoint> clicksBefore;
    QPoint press;
    std::vector<QPoint> moves;
    Cover cover;
    // A rubber band drawn and let go first, so that the gesture is the window's second track;
    // and the size the window is then given, as another client resizes it.
    bool afterAnotherTrack = false;
    std::optional<QSize> resizedTo = std::nullopt;
};

void PrintTo(const Gesture& gesture, std::ostream* out) {
    *out << gesture.name;
}

std::vector<QPoint> Steps(QPoint from, QPoint to, int count) {
    std::vector<QPoint> steps;
    for (int step = 1; step <= count; ++step)
        steps.push_back(from + (to - from) * step / count);
    return steps;
}

// The presses are those of the benchmark: (230, 180) lies in the edit alone, (302, 252) on its
// bottom-right handle once it is selected, (310, 95) on no control.
const Gesture kGestures[] = {
    {"MoveOne", {}, QPoint(230, 180), Steps(QPoint(230, 180), QPoint(262, 203), 8), Cover::Never},
    {"MoveFive", {}, QPoint(230, 180), Steps(QPoint(230, 180), QPoint(190, 150), 8), Cover::Never},
    {"Resize",
     {QPoint(230, 180)},
     QPoint(302, 252),
     Steps(QPoint(302, 252), QPoint(350, 290), 8),
     Cover::Never},
    {"RubberBand", {}, QPoint(310, 95), Steps(QPoint(310, 95), QPoint(420, 330), 8), Cover::Never},
    {"ExposedMidDrag",
     {},
     QPoint(230, 180),
     Steps(QPoint(230, 180), QPoint(258, 190), 6),
     Cover::MidDrag},
    {"CoveredAtPress",
     {},
     QPoint(230, 180),
     Steps(QPoint(230, 180), QPoint(200, 160), 8),
     Cover::AtPress},
    {"CoveredAtTheSecondPress",
     {},
     QPoint(230, 180),
     Steps(QPoint(230, 180), QPoint(200, 160), 8),
     Cover::AtPress,
     true},
    // The band runs into the part of the client area the larger window added.
    {"AfterTheWindowGrew",
     {},
     QPoint(310, 95),
     Steps(QPoint(310, 95), QPoint(700, 520), 8),
     Cover::Never,
     true,
     QSize(760, 600)},
};

class ServerDrawnOutline : public PellodexWindow, public ::testing::WithParamInterface<Gesture> {
protected:
    std::vector<std::string> ProgramEnvironment() const override {
        std::vector<std::string> environment = PellodexWindow::ProgramEnvironment();
        environment.push_back(m_painted ? "PELLODEX_PAINTED_FEEDBACK=1"
                                        : "PELLODEX_PAINTED_FEEDBACK");
        return environment;
    }

    // Plays the gesture and calls shown with the window at each held point.
    void Play(const Gesture& gesture, const std::function<void(const std::string&)>& shown) {
        if (gesture.afterAnotherTrack) {
            Drag(QPoint(310, 95), QPoint(330, 110)); // selects nothing
            SettledCapture();
        }
        if (gesture.resizedTo) {
            const QSize size = *gesture.resizedTo;
            Xdotool({"windowsize", WindowId(), std::to_string(size.width()),
                     std::to_string(size.height())});
            ASSERT_TRUE(
                WaitUntil([&] { return m_x.WindowSize(m_window) == size; }, kScreenTimeout));
            shown("resized");
        }
        if (std::string(gesture.name) == "MoveFive") {
            Drag(QPoint(3, 3), QPoint(470, 390)); // the band selects all five
            SettledCapture();
        }
        for (const QPoint& at : gesture.clicksBefore)
            Click(at);
        XDisplay::WindowId coverAtPress = 0;
        if (gesture.cover == Cover::AtPress) {
            // Over the edit's top-left corner, where the outline goes, and clear of the press.
            coverAtPress = m_x.CoverWindow(m_window, 100, 60, 100, 90);
            shown("covered at the press");
        }
        std::vector<std::string> commands = MoveTo(gesture.press);
        commands.insert(commands.end(), {"mousedown", "1"});
        const std::size_t half = gesture.moves.size() / 2;
        for (std::size_t i = 0; i < half; ++i) {
            const std::vector<std::string> move = MoveTo(gesture.moves[i]);
            commands.insert(commands.end(), move.begin(), move.end());
        }
        ASSERT_NO_FATAL_FAILURE(Xdotool(commands));
        shown("held halfway");
        if (gesture.cover == Cover::AtPress) {
            m_x.DestroyWindow(coverAtPress);
            shown("uncovered");
        }
        if (gesture.cover == Cover::MidDrag) {
            const XDisplay::WindowId cover = m_x.CoverWindow(m_window, 100, 120, 220, 160);
            shown("covered");
            m_x.DestroyWindow(cover);
            shown("uncovered");
        }
        commands.clear();
        for (std::size_t i = half; i < gesture.moves.size(); ++i) {
            const std::vector<std::string> move = MoveTo(gesture.moves[i]);
            commands.insert(commands.end(), move.begin(), move.end());
        }
        ASSERT_NO_FATAL_FAILURE(Xdotool(commands));
        shown("held at the end");
        ReleaseButton();
        shown("released");
    }

    bool m_painted = false;
};

int PixelsApart(const QImage& one, const QImage& other) {
    if (one.size() != other.size()) return -1;
    int apart = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x)
            apart += one.pixel(x, y) != other.pixel(x, y) ? 1 : 0;
    }
    return apart;
}

TEST_P(ServerDrawnOutline, ShowsWhatThePaintedOutlineShows) {
    // The fixture started a program with the server's outline; the painted one comes first.
    TearDown();
    m_painted = true;
    ASSERT_NO_FATAL_FAILURE(SetUp());
    std::vector<std::pair<std::string, QImage>> painted;
    ASSERT_NO_FATAL_FAILURE(Play(GetParam(), [&](const std::string& when) {
        painted.emplace_back(when, SettledCapture());
    }));
    TearDown();

    m_painted = false;
    ASSERT_NO_FATAL_FAILURE(SetUp());
    std::size_t next = 0;
    ASSERT_NO_FATAL_FAILURE(Play(GetParam(), [&](const std::string& when) {
        ASSERT_LT(next, painted.size());
        const QImage& expected = painted[next++].second;
        QImage shown;
        const bool same = WaitUntil(
            [&] {
                shown = m_x.Capture(m_window);
                return shown == expected;
            },
            kScreenTimeout);
        EXPECT_TRUE(same) << when << ": " << PixelsApart(shown, expected)
                          << " pixels differ from the painted outline's";
    }));
    EXPECT_EQ(next, painted.size());
}

INSTANTIATE_TEST_SUITE_P(Gestures, ServerDrawnOutline, ::testing::ValuesIn(kGestures),
                         [](const auto& each) { return std::string(each.param.name); });

} // namespace
