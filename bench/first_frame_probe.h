#pragma once
// Notes the end of the first frame that paints what a benchmark waits for. A widget gets its
// paint event inside the frame that paints it, so the frame ends where the event loop comes back
// from that paint: an event posted at high priority from inside it runs right after the frame.
//
//     QElapsedTimer clock;
//     clock.start();
//     kavri::bench::FirstFrameProbe probe(&clock, [](QObject* r) { return qobject_cast<Row*>(r); });
//     ... what opens the page ...
//     probe.wait();   // probe.framedNs, probe.framedSched: at the end of that frame
#include "bench_wait.h"
#include "thread_sched.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>

namespace kavri::bench {

class FirstFrameProbe final : public QObject {
public:
    // Whether a paint sent to `receiver` is one of the frame waited for.
    using Counts = std::function<bool(QObject* receiver)>;

    // Watches the paints sent to `watched`, or to every object of the application when it is
    // null; armed at once when `clock` is given.
    explicit FirstFrameProbe(const QElapsedTimer* clock, Counts counts, QObject* watched = nullptr)
        : _counts(std::move(counts)), _watched(watched), _watchesOne(watched) {
        if (_watched)
            _watched->installEventFilter(this);
        else
            qApp->installEventFilter(this);
        if (clock)
            arm(clock);
    }
    ~FirstFrameProbe() override {
        if (_watched)
            _watched->removeEventFilter(this);
        else if (!_watchesOne)
            qApp->removeEventFilter(this);
    }

    // Waits for the next such frame, timed from `clock`.
    void arm(const QElapsedTimer* clock) {
        _clock = clock;
        _posted = false;
        framed = false;
    }

    // Runs the event loop until the frame has been painted; whether it was, within `timeoutMs`.
    bool wait(int timeoutMs = 10000) {
        return waitUntil([this] { return framed; }, timeoutMs);
    }

    bool framed = false;
    qint64 framedNs = 0;
    ThreadSched framedSched;

    bool eventFilter(QObject* receiver, QEvent* e) override {
        if (_clock && !_posted && e->type() == QEvent::Paint && _counts(receiver)) {
            _posted = true;
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
        }
        return false;
    }
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        if (!_clock)
            return true;
        framedNs = _clock->nsecsElapsed();
        framedSched = threadSchedNow();
        framed = true;
        _clock = nullptr;
        return true;
    }

private:
    Counts _counts;
    QPointer<QObject> _watched; // may go before the probe
    bool _watchesOne;
    const QElapsedTimer* _clock = nullptr;
    bool _posted = false;
};

} // namespace kavri::bench
