// What the client area must show for a given placement and selection of the five controls:
// white everywhere, except the controls themselves (whose looks are the toolkit's and are not
// compared) and, around each selected control, its one-pixel black frame and its eight black
// 5 by 5 handles outside the control.
#pragma once

#include <QImage>
#include <QPoint>
#include <array>
#include <optional>
#include <string>

#include "tests/support/window_layout.h"

// In the order the program registers them, as in the layout table.
enum Control {
    kPicture = window_layout::kPicture,
    kListBox = window_layout::kListBox,
    kEdit = window_layout::kEdit,
    kScrollBar = window_layout::kScrollBar,
    kButton = window_layout::kButton,
    kControlCount = window_layout::kControlCount
};

// A rectangle as the program keeps it: right and bottom lie just outside.
struct Box {
    int left, top, right, bottom;

    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    Box Offset(int dx, int dy) const { return Box{left + dx, top + dy, right + dx, bottom + dy}; }
    QPoint Center() const { return QPoint((left + right) / 2, (top + bottom) / 2); }
};

constexpr Box StartingBox(Control control) {
    const window_layout::ControlPlace& place = window_layout::kStartingPlaces[control];
    return Box{place.left, place.top, place.right, place.bottom};
}

struct Layout {
    // Where the controls stand when the program starts, in client coordinates.
    std::array<Box, kControlCount> rects{{StartingBox(kPicture), StartingBox(kListBox),
                                          StartingBox(kEdit), StartingBox(kScrollBar),
                                          StartingBox(kButton)}};
    std::array<bool, kControlCount> selected{};

    Layout& Select(Control control) {
        selected[control] = true;
        return *this;
    }
};

const char* ControlName(Control control);

// The handle of a rectangle's tracker that a test drags, with the point at its middle.
enum class Handle { TopLeft, TopRight, BottomRight, BottomLeft, Top, Right, Bottom, Left };
Box HandleBox(const Box& rect, Handle handle);

// Compares the client area of a window capture, which starts at clientOrigin, with the layout.
// Empty when they agree; otherwise a description of the differing pixels.
std::string CompareWithLayout(const QImage& capture, QPoint clientOrigin, const Layout& layout);

// How many pixels within one pixel of the box's edges, in client coordinates, are not white
// where the layout shows white: the outline a track draws over the client area.
int TrackOutlinePixels(const QImage& capture, QPoint clientOrigin, const Layout& layout,
                       const Box& outline);

// How many pixels of the box, in client coordinates, are not white.
int NonWhitePixels(const QImage& capture, QPoint clientOrigin, const Box& box);

// The client area's top-left corner in a capture of the whole window: the first row below the
// menu bar that is white across the part of the window no control reaches. Null when the
// capture shows no such row (the window has not painted yet).
std::optional<QPoint> FindClientOrigin(const QImage& capture);
