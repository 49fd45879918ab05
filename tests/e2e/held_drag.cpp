#include "tests/e2e/held_drag.h"

void PrintTo(const HeldDrag& drag, std::ostream* out) {
    *out << drag.name;
}

// (230, 180) lies in the edit alone, (299, 249) on its bottom-right handle once it is selected,
// (310, 95) on no control; the band from (3, 3) to (470, 390) takes all five, which are then
// moved sideways only, so that at a scale of 2 their outline stays on a 1024 x 768 screen.
const std::vector<HeldDrag>& HeldDrags() {
    static const std::vector<HeldDrag> drags{
        {"MoveOne",
         {{QPoint(230, 180), QPoint(230, 180)}},
         QPoint(230, 180),
         {QPoint(246, 191), QPoint(262, 203)},
         {QSize(140, 140), QSize(140, 140)}},
        {"MoveFive",
         {{QPoint(3, 3), QPoint(470, 390)}},
         QPoint(230, 180),
         {QPoint(250, 180), QPoint(270, 180)},
         {QSize(290, 340), QSize(290, 340)}},
        {"Resize",
         {{QPoint(230, 180), QPoint(230, 180)}},
         QPoint(299, 249),
         {QPoint(323, 268), QPoint(347, 287)},
         {QSize(164, 159), QSize(188, 178)}},
        {"RubberBand",
         {},
         QPoint(310, 95),
         {QPoint(365, 212), QPoint(420, 330)},
         {QSize(55, 117), QSize(110, 235)}},
    };
    return drags;
}

Differences Compare(const QImage& shown, const QImage& before, QRect ignore, int thickness) {
    Differences found;
    if (shown.size() != before.size()) {
        found.count = -1;
        return found;
    }
    std::vector<QPoint> points;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) == before.pixel(x, y) || ignore.contains(x, y)) continue;
            points.emplace_back(x, y);
            found.bounds |= QRect(x, y, 1, 1);
        }
    }
    found.count = static_cast<int>(points.size());
    const QRect inner = found.bounds.adjusted(thickness, thickness, -thickness, -thickness);
    for (const QPoint& point : points) {
        if (inner.contains(point)) ++found.offEdges;
    }
    return found;
}
