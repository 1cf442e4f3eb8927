#pragma once

#include <cstdio>
#include <cstring>
#include <ctime>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

// Moments of a probe's run, on the clock the driver reads before it starts the probe: one
// line "<what> <nanoseconds>" on standard output. A probe reports "main" as it enters
// main() and "shown" once its window has been painted. Under callgrind, "shown" also
// dumps the instructions counted so far, each thread apart, as the part named
// "first paint": the instruction figures end there, before the process winds down.
inline void reportMoment(const char* what) {
#ifdef CALLGRIND_DUMP_STATS_AT
    if (std::strcmp(what, "shown") == 0)
        CALLGRIND_DUMP_STATS_AT("first paint");
#endif
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%s %lld\n", what, static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
}
