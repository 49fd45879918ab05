// Qt 6.4's raster engine splits a fill of 96 spans or more (a large control's gradient, the
// Fusion scroll bar's groove) into pieces of 64 spans, hands each to QThreadPool's global pool
// and waits until all have run; an image conversion or a smooth scaling of more than 65,536
// pixels does the same (qdrawhelper.cpp QT_THREAD_PARALLEL_FILLS, qimage_conversions.cpp,
// qimagescale.cpp). It paints on the calling thread only when that is a thread of the pool, and
// no setting, variable or paint device asks for that. The pool starts a thread whenever fewer
// than maxThreadCount (the number of processors) are busy, and one at least even at a maximum of
// 0. Each thread holds an event dispatcher with its own file descriptor, and one the pool could
// not start (no address space left for its stack, no descriptor) keeps its piece for good: the
// painting waits forever.
//
// So the pool gets exactly one thread, started with the program and kept for its whole run:
// every later piece is queued for that thread, which runs them one after another while the
// painting waits, and the pool never starts another. The program's thread count stays what it
// is at start, and a start that cannot have that thread ends there.
#pragma once

// Starts the pool's one thread and waits until it runs. When Qt cannot start it, says so on one
// line and ends the program with exit code 1, before any window is made. program is argv[0].
void StartQtPaintingThread(const char* program);
