/*
 * Passes both questions about a captured window to the end-to-end tests' layout code, turning
 * control indices into a layout with those controls selected.
 */
#include "bench/real_input/window_check.h"

#include "tests/e2e/screen_layout.h"

std::optional<QPoint> ClientOrigin(const QImage& capture) {
    return FindClientOrigin(capture);
}

std::string DifferenceFromStart(const QImage& capture, QPoint origin,
                                const std::vector<int>& selected) {
    Layout layout;
    for (int index : selected)
        layout.Select(Control(index));
    return CompareWithLayout(capture, origin, layout);
}
