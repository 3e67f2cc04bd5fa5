#pragma once
// A control for frame timings: the same fixed piece of arithmetic (no memory beyond registers, no
// system call, no lock), timed again and again in the same run as the frames. Its work never
// changes, so any run of it that takes far longer than its median is time the machine took away
// from the thread: a virtual machine's host can stall a processor for milliseconds without the
// guest seeing it as steal or run delay, and the thread's own processor clock counts the stall
// as running. A frame that is slow in a run whose probe shows stalls of the same size may have
// been stalled, not slow.
#include <algorithm>
#include <ctime>
#include <vector>

namespace kavri::bench {

class MachineProbe {
public:
    // Sizes the work to about `targetMs` on this machine, from the fastest of a few tries.
    explicit MachineProbe(double targetMs = 1.0) {
        _rounds = 100'000;
        double fastest = 1e9;
        for (int i = 0; i < 9; ++i)
            fastest = std::min(fastest, timed());
        _rounds = std::max<long>(1000, long(_rounds * targetMs / std::max(fastest, 1e-3)));
        _runs.clear();
    }

    // One run of the work; its time is kept.
    void run() { _runs.push_back(timed()); }

    double median() const {
        if (_runs.empty())
            return 0;
        std::vector<double> sorted = _runs;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        return sorted[sorted.size() / 2];
    }
    // The longest time a run took beyond the median: the largest stall seen.
    double worstStallMs() const {
        return _runs.empty() ? 0 : *std::max_element(_runs.begin(), _runs.end()) - median();
    }
    // Runs that took at least `ms` beyond the median.
    int stallsOf(double ms) const {
        const double m = median();
        return int(std::count_if(_runs.begin(), _runs.end(), [&](double t) { return t - m >= ms; }));
    }
    int runs() const { return int(_runs.size()); }

private:
    [[gnu::noinline]] double timed() {
        timespec a{}, b{};
        clock_gettime(CLOCK_MONOTONIC, &a);
        unsigned x = 1;
        for (long i = 0; i < _rounds; ++i)
            x = x * 1664525u + 1013904223u;
        _sink = x;
        clock_gettime(CLOCK_MONOTONIC, &b);
        return (b.tv_sec - a.tv_sec) * 1e3 + (b.tv_nsec - a.tv_nsec) / 1e6;
    }

    long _rounds = 0;
    volatile unsigned _sink = 0;
    std::vector<double> _runs;
};

} // namespace kavri::bench
