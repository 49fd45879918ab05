// The CPU time a process has had, all its threads together, in nanoseconds' resolution: the
// clock ticks of /proc/PID/stat are too coarse for the tens of microseconds of one move.
#pragma once

#include <sys/types.h>

// The sum of the first field of /proc/PID/task/*/schedstat, in seconds; 0 when the process is
// gone. A thread that ended since the last reading takes its time with it, which none of the
// measured programs' threads does during a gesture.
double ProcessCpuSeconds(pid_t pid);
