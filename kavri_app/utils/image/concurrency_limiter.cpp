#include "kavri_app/utils/image/concurrency_limiter.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace kavri {

void ConcurrencyLimiter::setLimit(int limit) {
    _limit = limit < 1 ? 1 : limit;
    startWaiting();
}

void ConcurrencyLimiter::release() {
    --_running;
    startWaiting();
}

void ConcurrencyLimiter::startWaiting() {
    while (_running < _limit && !_queue.empty()) {
        const std::coroutine_handle<> next = _queue.front();
        _queue.pop_front();
        ++_running;
        // Resumed from the event loop: release() runs inside the finishing task's own frame.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [next] { next.resume(); }, Qt::QueuedConnection);
    }
}

} // namespace kavri
