#pragma once
#include <time.h>

// Seconds of processor time this thread has used: on a shared machine a day's cost in its own
// core's time, beside the wall clock that also counts the time other work took the core away.
inline double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
