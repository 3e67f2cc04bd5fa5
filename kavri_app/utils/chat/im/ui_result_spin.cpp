#include "kavri_app/utils/chat/im/ui_result_spin.h"

#include <QAbstractEventDispatcher>
#include <thread>

namespace kavri {

UiResultSpin& UiResultSpin::instance() {
    static UiResultSpin spin;
    return spin;
}

namespace {
thread_local UiResultSpin::Clock::time_point jobStart{};
} // namespace

void UiResultSpin::jobStarting() {
    jobStart = Clock::now();
}

void UiResultSpin::handedIn(Clock::duration expected) {
    ++_handedIn;
    const Clock::duration budget = this->budget();
    if (budget <= Clock::duration::zero())
        return;
    // Attached to the dispatcher of the thread that awaits, once (again after an application
    // object was replaced).
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher && _dispatcher != dispatcher) {
        _dispatcher = dispatcher;
        _wakeTarget.store(dispatcher, std::memory_order_release);
        QObject::connect(
            dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, [this] { beforeSleep(); },
            Qt::DirectConnection);
        QObject::connect(dispatcher, &QObject::destroyed, [this, dispatcher] {
            QAbstractEventDispatcher* expected = dispatcher;
            _wakeTarget.compare_exchange_strong(expected, nullptr);
        });
    }
    if (expected > budget) {
        ++_stats.longJobs;
        return;
    }
    _spinUntil = std::max(_spinUntil, Clock::now() + budget);
}

void UiResultSpin::dueSoon() {
    const Clock::duration budget = this->budget();
    const Clock::time_point now = Clock::now();
    if (budget <= Clock::duration::zero() || now - jobStart < budget)
        return;
    _announced.fetch_add(1, std::memory_order_release);
    if (QAbstractEventDispatcher* target = _wakeTarget.load(std::memory_order_acquire))
        target->wakeUp();
}

void UiResultSpin::beforeSleep() {
    // Nothing in flight, or a result already waits: the loop has it without sleeping. A result
    // is counted only after it is queued, and may be picked up before it is counted; either
    // way, more posted than picked up means one waits in the queue.
    if (_handedIn == _pickedUp || _posted.load(std::memory_order_acquire) > _pickedUp)
        return;
    Clock::time_point now = Clock::now();
    // A job that said its end is near gives one more window, from now.
    if (const std::int64_t announced = _announced.load(std::memory_order_acquire);
        announced != _announcedSeen) {
        _announcedSeen = announced;
        _spinUntil = std::max(_spinUntil, now + budget());
    }
    const Clock::time_point until = _spinUntil;
    if (now >= until)
        return;
    const Clock::time_point start = now;
    ++_stats.spins;
    while (_posted.load(std::memory_order_acquire) <= _pickedUp && now < until) {
        std::this_thread::yield();
        now = Clock::now();
    }
    _stats.spun += now - start;
    if (_posted.load(std::memory_order_relaxed) > _pickedUp)
        ++_stats.caught;
}

} // namespace kavri
