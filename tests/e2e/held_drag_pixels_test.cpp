// What the X server shows while a drag is held, on either path of the outline (the server sent
// each move's pixels, or the outline painted through Qt) and at a scale where Qt maps a client
// pixel to two device pixels: the window exactly as it was before the press, but for one dotted
// outline of the size the gesture gives.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e/held_drag.h"
#include "tests/e2e/pellodex_window.h"

namespace {

struct Feedback {
    const char* name;
    bool painted;
    const char* scale;
};

// At a scale other than 1 the server is not sent the pixels (they would be the wrong size, in
// the wrong place): the overlay paints them, as it does when asked to. At 1.5 the client area
// starts inside a device pixel (the menu bar above it is an odd number of pixels high), and its
// logical pixels are one and two device pixels wide by turns.
const Feedback kFeedbacks[] = {
    {"Server", false, "1"},
    {"Painted", true, "1"},
    {"ServerAtScale1_5", false, "1.5"},
    {"ServerAtScale2", false, "2"},
};

// The program on one path of the outline, and the pointer sent to the middle of client pixels.
class OutlinePathWindow : public PellodexWindow {
protected:
    virtual const Feedback& Path() const = 0;

    std::vector<std::string> ProgramEnvironment() const override {
        std::vector<std::string> environment = PellodexWindow::ProgramEnvironment();
        environment.push_back(Path().painted ? "PELLODEX_PAINTED_FEEDBACK=1"
                                             : "PELLODEX_PAINTED_FEEDBACK");
        environment.push_back(std::string("QT_SCALE_FACTOR=") + Path().scale);
        return environment;
    }

    double Scale() const { return std::stod(Path().scale); }
    // How many device pixels wide the outline's one client pixel is drawn, at most.
    int Thickness() const { return static_cast<int>(std::ceil(Scale())); }

    // The device pixel in the middle of a client pixel.
    QPoint Device(QPoint client) const {
        return m_origin + QPoint(static_cast<int>(std::floor((client.x() + 0.5) * Scale())),
                                 static_cast<int>(std::floor((client.y() + 0.5) * Scale())));
    }

    std::vector<std::string> MoveToDevice(QPoint client) const {
        const QPoint pixel = Device(client);
        return {"mousemove", "--window", WindowId(), std::to_string(pixel.x()),
                std::to_string(pixel.y())};
    }

    void Send(std::vector<std::vector<std::string>> steps) {
        std::vector<std::string> commands;
        for (const auto& step : steps)
            commands.insert(commands.end(), step.begin(), step.end());
        ASSERT_NO_FATAL_FAILURE(Xdotool(commands));
    }
};

class HeldDragPixels : public OutlinePathWindow,
                       public ::testing::WithParamInterface<std::tuple<HeldDrag, Feedback>> {
protected:
    const Feedback& Path() const override { return std::get<1>(GetParam()); }
};

TEST_P(HeldDragPixels, AHeldDragShowsTheWindowAsBeforeButForItsOutline) {
    const HeldDrag& drag = std::get<0>(GetParam());
    for (const auto& [from, to] : drag.before) {
        Send({MoveToDevice(from),
              {"mousedown", "1"},
              MoveToDevice((from + to) / 2),
              MoveToDevice(to),
              {"mouseup", "1"}});
    }
    const QImage before = SettledCapture();
    Send({MoveToDevice(drag.press), {"mousedown", "1"}});
    const int thickness = Thickness();
    for (std::size_t held = 0; held < drag.heldAt.size(); ++held) {
        Send({MoveToDevice(drag.heldAt[held])});
        const Differences found = Compare(SettledCapture(), before, QRect(), thickness);
        ASSERT_GE(found.count, 0) << "the window changed size";
        EXPECT_EQ(found.offEdges, 0) << "held at point " << held << ": " << found.offEdges << " of "
                                     << found.count << " changed pixels lie off the outline";
        const QSize expected = drag.outline[held] * Scale();
        EXPECT_NEAR(found.bounds.width(), expected.width(), 1)
            << "held at point " << held << ": the changed pixels span " << found.bounds.width()
            << " x " << found.bounds.height();
        EXPECT_NEAR(found.bounds.height(), expected.height(), 1)
            << "held at point " << held << ": the changed pixels span " << found.bounds.width()
            << " x " << found.bounds.height();
    }
    Send({{"mouseup", "1"}});
}

INSTANTIATE_TEST_SUITE_P(Drags, HeldDragPixels,
                         ::testing::Combine(::testing::ValuesIn(HeldDrags()),
                                            ::testing::ValuesIn(kFeedbacks)),
                         [](const auto& each) {
                             return std::string(std::get<0>(each.param).name) + "_" +
                                    std::get<1>(each.param).name;
                         });

// A press on a control that is not selected selects it and moves it at once, before anything
// has asked for the client area's repaint: the selection it made must show during the drag, as
// it does once the button is let go, though the overlay hides the client area from Qt's paints
// from the press on.
class PressThatSelects : public OutlinePathWindow, public ::testing::WithParamInterface<Feedback> {
protected:
    const Feedback& Path() const override { return GetParam(); }
};

TEST_P(PressThatSelects, TheSelectionItMadeShowsDuringTheDrag) {
    const QPoint edit(230, 180);
    const QPoint noControl(310, 95);
    const QPoint held(246, 191);
    Send({MoveToDevice(edit), {"mousedown", "1"}, {"mouseup", "1"}});
    const QImage selected = SettledCapture();
    Send({MoveToDevice(noControl), {"mousedown", "1"}, {"mouseup", "1"}});
    ASSERT_NE(SettledCapture(), selected) << "a click on no control left the edit selected";
    Send({MoveToDevice(edit), {"mousedown", "1"}, MoveToDevice(held)});
    const Differences found = Compare(SettledCapture(), selected, QRect(), Thickness());
    ASSERT_GE(found.count, 0) << "the window changed size";
    EXPECT_EQ(found.offEdges, 0) << found.offEdges << " of " << found.count
                                 << " changed pixels lie off the outline";
    const QSize expected = QSize(140, 140) * Scale();
    EXPECT_NEAR(found.bounds.width(), expected.width(), 1)
        << "the changed pixels span " << found.bounds.width() << " x " << found.bounds.height();
    EXPECT_NEAR(found.bounds.height(), expected.height(), 1)
        << "the changed pixels span " << found.bounds.width() << " x " << found.bounds.height();
    Send({{"mouseup", "1"}});
}

INSTANTIATE_TEST_SUITE_P(Drags, PressThatSelects, ::testing::ValuesIn(kFeedbacks),
                         [](const auto& each) { return std::string(each.param.name); });

} // namespace
