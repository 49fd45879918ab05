// Qt makes a window's surface (on X11 an image in memory shared with the server) when the window
// is first shown, and goes on without one it could not make: every paint of the window then
// writes Qt's warnings ("QPainter::begin: Paint device returned engine == 0") and leaves it as
// it was, a window mapped and never painted. This check looks at the surface of each top-level
// window as its first paint comes, before anything is drawn, until one has a surface to paint on.
#pragma once

// missing is called, and must not return, when a top-level window is about to be painted
// without a surface; painted once one is about to be painted with a surface, after which the
// check is gone. Needs the QApplication.
void CheckSurfacesUntilTheFirstPaint(void (*missing)(), void (*painted)());
