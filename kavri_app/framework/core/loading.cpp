/*
 * Brackets an awaited action with the overlay's show and dismiss calls when asked to.
 */
#include "kavri_app/framework/core/loading.h"

#include "kavri_app/framework/core/feedback.h"

namespace kavri {

QCoro::Task<void> loading(std::function<QCoro::Task<void>()> action, bool show, const QString& status) {
    if (show)
        feedback().showLoading(status);
    // Held until the overlay is dismissed, so a failure cannot leave it up.
    std::exception_ptr failure;
    try {
        co_await action();
    } catch (...) {
        failure = std::current_exception();
    }
    if (show)
        feedback().dismissLoading();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace kavri
