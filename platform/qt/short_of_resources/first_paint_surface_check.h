// Qt makes a window's surface (on X11 an image in memory shared with the server) when the window
// is first shown, and goes on without one it could not make: every paint of the window then
// writes Qt's warnings ("QPainter::begin: Paint device returned engine == 0") and leaves it as
// it was, a window mapped and never painted. This check looks at the surface of each top-level
// window as its first paint comes, before anything is drawn.
#pragma once

// From now on, missing is called, and must not return, when a top-level window is about to be
// painted for the first time without a surface. Needs the QApplication.
void CheckSurfacesOnFirstPaints(void (*missing)());
// Whether every top-level window that shows now has had its first paint since the check began.
bool EveryShownWindowPainted();
void EndSurfaceChecks();
