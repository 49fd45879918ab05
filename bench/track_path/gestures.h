// The window and the four gestures that the track-path benchmark plays, once on the program
// and once on a bare Qt window built to look the same: the five controls with their
// rectangles, which of them are selected, where the press lands and the path the pointer
// takes while the button is held.
#pragma once

#include <QPoint>
#include <QRect>

#include <array>
#include <vector>

// The controls in the order the program registers them (bottom of the stacking first).
enum class ControlRole { Picture, ListBox, Edit, ScrollBar, Button };
constexpr int kControlCount = 5;

struct ControlLayout {
    ControlRole role;
    QRect rect; // client coordinates
};

// The program's own starting layout. The benchmark checks the program against it, so that the
// bare Qt window cannot drift away from what the program shows.
const std::array<ControlLayout, kControlCount>& ControlLayouts();

// What the press starts: the selection's bounds dragged by the pointer, one control's
// bottom-right handle dragged, or a band from the press point.
enum class TrackKind { Move, ResizeBottomRight, RubberBand };

struct Gesture {
    const char* name;
    TrackKind kind;
    std::vector<int> selected; // indices into ControlLayouts(), selected before the press
    QPoint press;              // client coordinates
    int xDirection;            // +1: the path heads right first, -1: left
};

const std::array<Gesture, 4>& Gestures();

// The rectangle the track starts from: the selection's bounds for a move, the control's own
// rectangle for a resize, the empty rectangle at the press for a band.
QRect TrackedAtPress(const Gesture& gesture);

// The rectangle the track shows once the pointer has moved by the offset from the press, as
// the program and the bare Qt window draw it.
QRect TrackedAfter(const Gesture& gesture, QPoint offset);

// The pointer's positions after the press, one pixel apart: out diagonally, once round a
// square and back, so that the release lands on the press point and every repetition of the
// gesture starts from the same window.
std::vector<QPoint> PointerPath(const Gesture& gesture);
