#include "kavri_app/utils/chat/im/ui_result_spin.h"

#include <QAbstractEventDispatcher>
#include <thread>

namespace kavri {

UiResultSpin& UiResultSpin::instance() {
    static UiResultSpin spin;
    return spin;
}

void UiResultSpin::handedIn(Clock::duration expected) {
    ++_handedIn;
    if (_budget <= Clock::duration::zero())
        return;
    if (expected > _budget) {
        ++_stats.longJobs;
        return;
    }
    // Attached to the dispatcher of the thread that awaits, once (again after an application
    // object was replaced).
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher && _dispatcher != dispatcher) {
        _dispatcher = dispatcher;
        QObject::connect(
            dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, [this] { beforeSleep(); },
            Qt::DirectConnection);
    }
    _spinUntil = std::max(_spinUntil, Clock::now() + _budget);
}

void UiResultSpin::beforeSleep() {
    // Nothing in flight, or a result already waits: the loop has it without sleeping. A result
    // is counted only after it is queued, and may be picked up before it is counted; either
    // way, more posted than picked up means one waits in the queue.
    if (_handedIn == _pickedUp || _posted.load(std::memory_order_acquire) > _pickedUp)
        return;
    Clock::time_point now = Clock::now();
    if (now >= _spinUntil)
        return;
    const Clock::time_point start = now;
    ++_stats.spins;
    while (_posted.load(std::memory_order_acquire) <= _pickedUp && now < _spinUntil) {
        std::this_thread::yield();
        now = Clock::now();
    }
    _stats.spun += now - start;
    if (_posted.load(std::memory_order_relaxed) > _pickedUp)
        ++_stats.caught;
}

} // namespace kavri
