/*
 * Supplies the layout, gestures, expected rectangles and pointer path that both sides of the
 * benchmark replay. A gesture names its controls by index into the layout table, and
 * TrackedAtPress joins their rectangles into the one that TrackedAfter moves, stretches or spans.
 * Both tables are built on first use and live until the program ends, so references and pointers
 * to their entries stay valid.
 */
#include "bench/track_path/gestures.h"

#include <algorithm>

#include "tests/support/window_layout.h"

namespace {

// A path has 40 + 4 * 40 + 40 = 240 moves and strays at most 80 pixels from the press on each
// axis.
constexpr int kDiagonalSteps = 40;
constexpr int kSquareSide = 40;

// A QRect's right and bottom are its last pixel; the layout's lie just outside.
QRect StartingRect(window_layout::ControlIndex control) {
    const window_layout::ControlPlace& place = window_layout::kStartingPlaces[control];
    return QRect(place.left, place.top, place.Width(), place.Height());
}

} // namespace

// A control added to the shared layout stops the build here until the table below gets its entry.
static_assert(kControlCount == window_layout::kControlCount);

const std::array<ControlLayout, kControlCount>& ControlLayouts() {
    static const std::array<ControlLayout, kControlCount> layouts = {{
        {ControlRole::Picture, StartingRect(window_layout::kPicture)},
        {ControlRole::ListBox, StartingRect(window_layout::kListBox)},
        {ControlRole::Edit, StartingRect(window_layout::kEdit)},
        {ControlRole::ScrollBar, StartingRect(window_layout::kScrollBar)},
        {ControlRole::Button, StartingRect(window_layout::kButton)},
    }};
    return layouts;
}

// The presses are where the program's hit test, in registration order, finds what the
// gesture needs: (120, 120) lies in the button alone, (230, 180) in the edit alone, (302, 252)
// on the edit's bottom-right handle and (310, 95) on no control.
const std::array<Gesture, 4>& Gestures() {
    static const std::array<Gesture, 4> gestures = {{
        {"move_one", TrackKind::Move, {4}, QPoint(120, 120), 1},
        {"move_five", TrackKind::Move, {0, 1, 2, 3, 4}, QPoint(230, 180), 1},
        {"resize", TrackKind::ResizeBottomRight, {2}, QPoint(302, 252), 1},
        {"rubber_band", TrackKind::RubberBand, {}, QPoint(310, 95), -1},
    }};
    return gestures;
}

QRect TrackedAtPress(const Gesture& gesture) {
    if (gesture.kind == TrackKind::RubberBand) return QRect(gesture.press, QSize(0, 0));
    // A null QRect united with another gives the other, so the union starts at the first selected
    // control and a single selection yields its own rectangle.
    QRect bounds;
    for (int index : gesture.selected)
        bounds |= ControlLayouts()[index].rect;
    return bounds;
}

QRect TrackedAfter(const Gesture& gesture, QPoint offset) {
    const QRect atPress = TrackedAtPress(gesture);
    switch (gesture.kind) {
    case TrackKind::Move: return atPress.translated(offset);
    case TrackKind::ResizeBottomRight:
        return QRect(atPress.topLeft(), atPress.size() + QSize(offset.x(), offset.y()));
    case TrackKind::RubberBand: {
        const QPoint from = gesture.press;
        const QPoint to = from + offset;
        // The 1 comes off because QRect's corners are inclusive: from (310, 95) by (-40, 40) the
        // band covers 270 to 309 and 95 to 134, 40 pixels each way. A zero offset gives the same
        // empty rectangle as TrackedAtPress.
        return QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                     QPoint(std::max(from.x(), to.x()) - 1, std::max(from.y(), to.y()) - 1));
    }
    }
    return atPress;
}

std::vector<QPoint> PointerPath(const Gesture& gesture) {
    const int dx = gesture.xDirection;
    std::vector<QPoint> path;
    QPoint at = gesture.press;
    // Each leg goes on from where the last one ended, and the press point itself is not stored.
    auto walk = [&](int steps, QPoint step) {
        for (int i = 0; i < steps; ++i) {
            at += step;
            path.push_back(at);
        }
    };
    walk(kDiagonalSteps, QPoint(dx, 1));
    walk(kSquareSide, QPoint(dx, 0));
    walk(kSquareSide, QPoint(0, 1));
    walk(kSquareSide, QPoint(-dx, 0));
    walk(kSquareSide, QPoint(0, -1));
    walk(kDiagonalSteps, QPoint(-dx, -1));
    return path;
}
