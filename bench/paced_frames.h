#pragma once
// Frames as a 60 Hz scroll gives them: each frame moves the view, then the window's pending
// paint is sent as the event loop would send it (the window's own paint path, into its backing
// store); the rest of the 16.7 ms period the event loop sleeps or handles what comes (pictures
// decoded meanwhile, rows built ahead). The frame targets count the UI thread's own processor
// time of a frame; its wall time is kept beside it (a wall time far above it was a wait for the
// processor, not work).
#include "bench_program.h"
#include "bench_wait.h"
#include "thread_cpu.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace kavri::bench {

struct PacedFrames {
    std::vector<double> wallMs, cpuMs;

    // One frame: `move` and the window's paint, then the rest of the period in the event loop.
    template <typename Move> void frame(QWidget* window, Move move) {
        QElapsedTimer t;
        t.start();
        const qint64 cpu0 = threadCpuNs();
        move();
        QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
        const double wall = t.nsecsElapsed() / 1e6;
        wallMs.push_back(wall);
        cpuMs.push_back((threadCpuNs() - cpu0) / 1e6);
        waitFor(1000.0 / 60 - t.nsecsElapsed() / 1e6);
    }

    void report(benchmark::State& state) const {
        if (cpuMs.empty())
            return;
        state.counters["frames"] = double(cpuMs.size());
        state.counters["median_cpu_ms"] = medianOf(cpuMs);
        state.counters["worst_cpu_ms"] = *std::max_element(cpuMs.begin(), cpuMs.end());
        state.counters["frames_cpu_over_16ms"] =
            double(std::count_if(cpuMs.begin(), cpuMs.end(), [](double f) { return f > 16; }));
        state.counters["median_ms"] = medianOf(wallMs);
        state.counters["worst_ms"] = *std::max_element(wallMs.begin(), wallMs.end());
    }
};

} // namespace kavri::bench
