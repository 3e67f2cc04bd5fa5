#pragma once
// The longest stretch the UI thread spent away from its event loop: a zero-interval timer runs
// once each time round the loop, so the widest gap between two of its runs is the longest turn.
// Its wall time includes any wait for a processor (on two cores the workers being timed take
// them); the UI thread's own processor time over the same gaps is kept beside it, the work.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <ctime>

struct UiTurnWatch final {
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 lastCpu = 0;
    double longestMs = 0;
    double longestCpuMs = 0;
    QTimer beat;
    static qint64 threadCpuNs() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
    }
    UiTurnWatch() {
        clock.start();
        lastCpu = threadCpuNs();
        beat.setInterval(0);
        QObject::connect(&beat, &QTimer::timeout, [this] {
            const qint64 now = clock.nsecsElapsed();
            const qint64 cpu = threadCpuNs();
            longestMs = std::max(longestMs, (now - last) / 1e6);
            longestCpuMs = std::max(longestCpuMs, (cpu - lastCpu) / 1e6);
            last = now;
            lastCpu = cpu;
        });
        beat.start();
    }
    // Counts from now on.
    void restart() {
        last = clock.nsecsElapsed();
        lastCpu = threadCpuNs();
        longestMs = 0;
        longestCpuMs = 0;
    }
};
