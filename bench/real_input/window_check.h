// What the window shows before a gesture, checked with the end-to-end tests' reading of the
// client area: the program is driven at real positions only once its window is seen to show
// its controls where the gestures expect them.
#pragma once

#include <QImage>
#include <QPoint>

#include <optional>
#include <string>
#include <vector>

// The client area's top-left corner in a capture of the window; nothing before it is painted.
std::optional<QPoint> ClientOrigin(const QImage& capture);
// Empty when the client area shows the starting layout with these controls (indices in the
// order the program registers them) selected; otherwise what differs.
std::string DifferenceFromStart(const QImage& capture, QPoint origin,
                                const std::vector<int>& selected);
