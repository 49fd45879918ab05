// The C library gives each new thread that allocates a heap of its own, and reserves 64 MB of
// address space for each (twice that for a moment, to align it). Under a limit of the address
// space (ulimit -v), those reservations race the stacks of the threads Qt starts meanwhile, and
// a start that has room enough fails now and then with a thread Qt could not start. So under a
// limit every thread allocates from the one heap the program starts with.
#pragma once

// The first thing main does, before any thread is started.
void ShareOneHeapUnderAnAddressSpaceLimit();
