#pragma once
// The longest stretch the UI thread spent away from its event loop. A zero-interval timer runs
// once each time round the loop, so the widest gap between two of its runs is the longest turn.
// It runs only while the loop is busy: the first event after the loop went idle starts it, and
// it stops once a turn of the loop handled nothing but it, so the loop sleeps between turns as
// the program's does (a timer kept running would keep the UI thread on a processor all along,
// taking it from the workers and the local service being timed, and would count in the UI
// thread's own time). Each turn is measured alone, from its first event to the end of its run
// round the loop. Its wall time includes any wait for a processor; the UI thread's own processor
// time over the same gaps is kept beside it, the work.
#include "support/thread_cpu.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <algorithm>

struct UiTurnWatch final {
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 lastCpu = 0;
    double longestMs = 0;
    double longestCpuMs = 0;
    // The UI thread's own time in the turn whose wall time was longestMs.
    double longestTurnCpuMs = 0;
    // When the turn of longestCpuMs began and ended, in milliseconds of the system's monotonic
    // clock (what `perf record -k CLOCK_MONOTONIC` stamps samples with), to profile that turn alone.
    double longestCpuFromMs = 0;
    double longestCpuToMs = 0;
    QTimer beat;

    UiTurnWatch() : _wake(this) {
        clock.start();
        lastCpu = kavri::testing::threadCpuNs();
        beat.setInterval(0);
        beat.setSingleShot(true);
        QObject::connect(&beat, &QTimer::timeout, [this] {
            const qint64 now = clock.nsecsElapsed();
            const qint64 cpu = kavri::testing::threadCpuNs();
            const double wallMs = (now - last) / 1e6;
            const double cpuMs = (cpu - lastCpu) / 1e6;
            if (wallMs > longestMs) {
                longestMs = wallMs;
                longestTurnCpuMs = cpuMs;
            }
            if (cpuMs > longestCpuMs) {
                longestCpuMs = cpuMs;
                longestCpuFromMs = monotonicMs(last);
                longestCpuToMs = monotonicMs(now);
            }
            last = now;
            lastCpu = cpu;
            if (_handled)
                beat.start();
            else
                _idle = true;
            _handled = false;
        });
        qApp->installEventFilter(&_wake);
        beat.start();
    }
    ~UiTurnWatch() { qApp->removeEventFilter(&_wake); }
    UiTurnWatch(const UiTurnWatch&) = delete;
    UiTurnWatch& operator=(const UiTurnWatch&) = delete;

    double monotonicMs(qint64 elapsedNs) const {
        return double(clock.msecsSinceReference()) + elapsedNs / 1e6;
    }

    // Counts from now on.
    void restart() {
        last = clock.nsecsElapsed();
        lastCpu = kavri::testing::threadCpuNs();
        longestMs = 0;
        longestCpuMs = 0;
        longestTurnCpuMs = 0;
        longestCpuFromMs = 0;
        longestCpuToMs = 0;
        _idle = false;
        _handled = true;
        beat.start();
    }

private:
    // Sees every event of the UI thread: the first after the loop went idle starts a turn.
    struct Wake final : QObject {
        explicit Wake(UiTurnWatch* w) : watch(w) {}
        bool eventFilter(QObject* receiver, QEvent* event) override {
            if (receiver == &watch->beat && event->type() == QEvent::Timer)
                return false;
            watch->_handled = true;
            if (watch->_idle) {
                watch->_idle = false;
                watch->last = watch->clock.nsecsElapsed();
                watch->lastCpu = kavri::testing::threadCpuNs();
                watch->beat.start();
            }
            return false;
        }
        UiTurnWatch* watch;
    };

    Wake _wake;
    bool _idle = false;
    bool _handled = true;
};
