#include "kavri_app/base/single_flight.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

namespace kavri {

QCoro::Task<void> SingleFlight::lead(std::shared_ptr<Run> run, QCoro::Task<void> work) {
    const QPointer<SingleFlight> self(this);
    try {
        co_await work;
    } catch (...) {
        run->error = std::current_exception();
    }
    // Released meanwhile: the joiners have gone already.
    if (!run->done) {
        run->done = true;
        if (self)
            Q_EMIT self->ended();
    }
    if (run->error)
        std::rethrow_exception(run->error);
}

QCoro::Task<void> SingleFlight::join(std::shared_ptr<Run> run) {
    co_await qCoro(this, &SingleFlight::ended);
    if (run->error)
        std::rethrow_exception(run->error);
}

QCoro::Task<void> SingleFlight::run(std::function<QCoro::Task<void>()> work) {
    if (running())
        return join(_run);
    _run = std::make_shared<Run>();
    // The work starts here, outside any coroutine frame, so no coroutine keeps the callable.
    return lead(_run, work());
}

void SingleFlight::release() {
    if (!running())
        return;
    _run->done = true;
    Q_EMIT ended();
}

} // namespace kavri
