// The main window's layout as the program is meant to start: the default size of its client
// area and the places of its five controls, in client coordinates. Every test and benchmark
// that needs these numbers takes them from here. They are written out, not read from the
// program, so that a test comparing the program with them fails when a control moves; a
// sixth control or a moved one is one edit here.
//
// Plain integers and no library type: unit tests compare them with RECTs, the in-process tests
// and the benchmarks with CRects and QRects, the end-to-end tests with their own boxes.
#pragma once

#include <array>

namespace window_layout {

// The client area a main window placed by the window system gets.
inline constexpr int kDefaultClientWidth = 480;
inline constexpr int kDefaultClientHeight = 400;

// A control's place as the program keeps a rectangle: right and bottom lie just outside it.
struct ControlPlace {
    const char* name;
    int left, top, right, bottom;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
};

// The controls in the order the main window creates and registers them: the order of its hit
// test, and the stacking from the bottom up.
enum ControlIndex { kPicture, kListBox, kEdit, kScrollBar, kButton, kControlCount };

// The picture, the list box and the button share their top-left corner; the button, registered
// last, covers the other two.
inline constexpr std::array<ControlPlace, kControlCount> kStartingPlaces{{
    {"Picture", 10, 10, 70, 70},
    {"ListBox", 10, 10, 100, 100},
    {"Edit", 160, 110, 300, 250},
    {"ScrollBar", 201, 271, 250, 350},
    {"Button", 10, 10, 150, 150},
}};

} // namespace window_layout
