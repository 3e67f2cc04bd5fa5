#pragma once
// The longest stretch the UI thread spent away from its event loop: a zero-interval timer runs
// once each time round the loop, so the widest gap between two of its runs is the longest turn.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

struct UiTurnWatch final {
    QElapsedTimer clock;
    qint64 last = 0;
    double longestMs = 0;
    QTimer beat;
    UiTurnWatch() {
        clock.start();
        beat.setInterval(0);
        QObject::connect(&beat, &QTimer::timeout, [this] {
            const qint64 now = clock.nsecsElapsed();
            longestMs = std::max(longestMs, (now - last) / 1e6);
            last = now;
        });
        beat.start();
    }
    // Counts from now on.
    void restart() {
        last = clock.nsecsElapsed();
        longestMs = 0;
    }
};
