// Held drags and what the window must show in their middle: the window exactly as it was before
// the press, but for one dotted outline of the size the gesture gives. The same table is
// played on X11 (the X server's outline and the painted one, at several scales) and on a
// Wayland compositor, each against its own screenshots.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <ostream>
#include <utility>
#include <vector>

struct HeldDrag {
    const char* name;
    // Client coordinates: drags that make the selection first, each from one point to another
    // (a click where both are the same), then the press and the points it is held at.
    std::vector<std::pair<QPoint, QPoint>> before;
    QPoint press;
    std::vector<QPoint> heldAt;
    // The outline's size at each held point, in client pixels.
    std::vector<QSize> outline;
};

void PrintTo(const HeldDrag& drag, std::ostream* out);

// Moving one control, five, resizing one by a handle, a rubber band.
const std::vector<HeldDrag>& HeldDrags();

// The pixels where a screenshot differs from the one before the press.
struct Differences {
    int count = 0;
    QRect bounds;     // the rectangle around them
    int offEdges = 0; // those farther inside it than an outline's thickness
};

// Pixels inside ignore (where a compositor draws its cursor) are left out. thickness: how many
// device pixels wide the outline's one client pixel is drawn.
Differences Compare(const QImage& shown, const QImage& before, QRect ignore, int thickness);
