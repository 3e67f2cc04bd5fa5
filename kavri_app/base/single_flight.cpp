#include "kavri_app/base/single_flight.h"

#include <QCoro/QCoroSignal>
#include <QPointer>
#include <utility>

namespace kavri {

QCoro::Task<void> SingleFlight::lead(std::shared_ptr<Run> run, QCoro::Task<void> work) {
    const QPointer<SingleFlight> self(this);
    QCoro::Task<void> current = std::move(work);
    // Holds the follow-up's callable while its task runs, in case the task refers to it.
    std::function<QCoro::Task<void>()> next;
    for (;;) {
        try {
            co_await current;
            run->error = nullptr;
        } catch (...) {
            run->error = std::current_exception();
        }
        // Gone, released meanwhile or nobody asked for more: the chain ends here.
        if (!self || run->done || !self->_followUp)
            break;
        next = std::exchange(self->_followUp, nullptr);
        current = next();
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
    if (running()) {
        if (_late == LateCall::FollowUp)
            _followUp = std::move(work);
        return join(_run);
    }
    _followUp = nullptr;
    _run = std::make_shared<Run>();
    // The work starts here, outside any coroutine frame, so no coroutine keeps the callable.
    return lead(_run, work());
}

void SingleFlight::release() {
    _followUp = nullptr;
    if (!running())
        return;
    _run->done = true;
    Q_EMIT ended();
}

} // namespace kavri
