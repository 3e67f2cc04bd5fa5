#pragma once
// The calling thread's own processor time: a stretch it spent waiting for a processor (other
// programs, the workers being timed on a two-core machine) is no work of its own.
#include <QtGlobal>
#include <ctime>

namespace kavri::testing {

inline qint64 threadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

} // namespace kavri::testing
