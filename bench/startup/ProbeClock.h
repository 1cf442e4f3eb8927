#pragma once

#include <cstdio>
#include <ctime>

// Moments of a probe's run, on the clock the driver reads before it starts the probe: one
// line "<what> <nanoseconds>" on standard output. A probe reports "main" as it enters
// main() and "shown" once its window has been painted.
inline void reportMoment(const char* what) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%s %lld\n", what, static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
}
