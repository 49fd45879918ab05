// What both of the track's drawn-by-the-display-server paths (X11Feedback, WaylandFeedback) ask
// before they take over from the painted outline.
#pragma once

class QWidget;

// PELLODEX_PAINTED_FEEDBACK=1: the outline is painted whatever the display server could do.
bool PaintedFeedbackAsked();

// Whether a native window lies inside the client area: one would show above whatever the
// display server draws into the top-level window beneath it, where the painted overlay lies
// above it. Asked at every press, so the walk makes no list of the descendants, as
// findChildren would.
bool HasNativeWindowInside(const QWidget* client);
