#pragma once
// What the scheduler says about the calling thread: time on a processor, time spent runnable but
// waiting for one (run delay), slices, page faults, and how often it gave the processor up of its
// own accord (a lock, a semaphore, an empty event loop) or not (preempted). Far less processor
// time than wall time means the thread slept or waited to run, not that it worked. Reading it
// opens a file: take samples outside the region a bench times.
#include <cstdio>
#include <sys/resource.h>

namespace kavri::bench {

struct ThreadSched {
    long long processorNs = 0, runDelayNs = 0, slices = 0;
    long minorFaults = 0, majorFaults = 0, voluntary = 0, involuntary = 0;
    ThreadSched operator-(const ThreadSched& o) const {
        return {processorNs - o.processorNs, runDelayNs - o.runDelayNs,   slices - o.slices,
                minorFaults - o.minorFaults, majorFaults - o.majorFaults, voluntary - o.voluntary,
                involuntary - o.involuntary};
    }
};

inline ThreadSched threadSchedNow() {
    ThreadSched s;
    if (FILE* f = std::fopen("/proc/thread-self/schedstat", "r")) {
        if (std::fscanf(f, "%lld %lld %lld", &s.processorNs, &s.runDelayNs, &s.slices) != 3)
            s = {};
        std::fclose(f);
    }
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    s.minorFaults = u.ru_minflt;
    s.majorFaults = u.ru_majflt;
    s.voluntary = u.ru_nvcsw;
    s.involuntary = u.ru_nivcsw;
    return s;
}

} // namespace kavri::bench
