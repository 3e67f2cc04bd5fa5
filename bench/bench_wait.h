#pragma once
// Waiting in a benchmark without taking a processor from what it times. processEvents(flags, ms)
// returns at once when nothing is pending, so a loop on it spins the UI thread at a whole core,
// which the workers being timed then lack. This sleeps in the event loop until an event comes;
// a slow tick wakes it to look again at a condition no event announces.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace kavri::bench {

// Runs the event loop until `done` holds or `timeoutMs` has passed; whether it holds.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 60000) {
    QTimer tick;
    tick.start(5);
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Sleeps in the event loop for `ms`, handling what comes meanwhile: the rest of a paced frame.
inline void waitFor(double ms) {
    if (ms <= 0)
        return;
    const int whole = int(ms + 0.5);
    if (whole <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(whole, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Handles what is pending now and what that posts in turn (a layout, then its paint), without
// waiting for anything later.
inline void settle(int passes = 10) {
    for (int i = 0; i < passes; ++i)
        QCoreApplication::processEvents();
}

} // namespace kavri::bench
