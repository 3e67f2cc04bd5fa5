/*
 * Runs callbacks after a delay or at intervals, on Qt's timers or on a clock moved by hand through
 * advance(). Both forms number their timers from a counter and keep them in a table by id, which
 * cancel() and isActive() consult.
 */
#include "kavri_app/platform/scheduler.h"

#include "kavri_app/framework/core/dependency_container.h"

namespace kavri {

Scheduler::Id QtScheduler::start(qint64 ms, bool repeat, QObject* context, std::function<void()> fn) {
    const Id id = _next++;
    auto* timer = new QTimer(context);
    timer->setSingleShot(!repeat);
    timer->setInterval(int(ms));
    QObject::connect(timer, &QTimer::timeout, timer, [this, id, repeat, timer, fn = std::move(fn)] {
        // A single shot leaves the table before fn runs, so isActive() is already false inside it.
        // The timer is still emitting its signal here, hence deleteLater.
        if (!repeat) {
            _timers.remove(id);
            timer->deleteLater();
        }
        fn();
    });
    _timers.insert(id, timer);
    timer->start();
    return id;
}

Scheduler::Id QtScheduler::singleShot(qint64 ms, QObject* context, std::function<void()> fn) {
    return start(ms, false, context, std::move(fn));
}

Scheduler::Id QtScheduler::periodic(qint64 ms, QObject* context, std::function<void()> fn) {
    return start(ms, true, context, std::move(fn));
}

void QtScheduler::cancel(Id id) {
    if (QPointer<QTimer> t = _timers.take(id))
        t->deleteLater();
}

bool QtScheduler::isActive(Id id) const {
    const QPointer<QTimer> t = _timers.value(id);
    return t && t->isActive();
}

Scheduler::Id ManualScheduler::singleShot(qint64 ms, QObject* context, std::function<void()> fn) {
    const Id id = _next++;
    _timers.emplace(id, Timer{_now + ms, 0, context, context != nullptr, std::move(fn)});
    return id;
}

Scheduler::Id ManualScheduler::periodic(qint64 ms, QObject* context, std::function<void()> fn) {
    const Id id = _next++;
    // A period of 0 marks a single shot in advance(), so a periodic timer gets at least 1.
    _timers.emplace(id, Timer{_now + ms, qMax<qint64>(ms, 1), context, context != nullptr, std::move(fn)});
    return id;
}

void ManualScheduler::cancel(Id id) {
    _timers.erase(id);
}

bool ManualScheduler::isActive(Id id) const {
    return _timers.count(id) > 0;
}

qint64 ManualScheduler::nextDelay() const {
    qint64 best = -1;
    for (const auto& [id, t] : _timers)
        if (best < 0 || t.due - _now < best)
            best = t.due - _now;
    return best;
}

// Runs timers in order of due time, with the clock set to each: a period of 10 started at 0 runs
// at 10 and 20 under advance(25), which leaves the clock at 25. Timers that a callback starts
// within the span run too.
void ManualScheduler::advance(qint64 ms) {
    const qint64 target = _now + ms;
    for (;;) {
        auto due = _timers.end();
        for (auto it = _timers.begin(); it != _timers.end(); ++it)
            if (it->second.due <= target && (due == _timers.end() || it->second.due < due->second.due))
                due = it;
        if (due == _timers.end())
            break;
        _now = due->second.due;
        // Works on a copy, with the table updated before the call, because fn may cancel this very
        // timer or start others.
        Timer t = due->second;
        if (t.hasContext && !t.context) {
            _timers.erase(due);
            continue;
        }
        if (t.period > 0)
            due->second.due += t.period;
        else
            _timers.erase(due);
        t.fn();
    }
    _now = target;
}

Scheduler& scheduler() {
    if (auto* s = di().find<Scheduler>())
        return *s;
    static QtScheduler qt;
    return qt;
}

} // namespace kavri
