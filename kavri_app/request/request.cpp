#include "kavri_app/request/request.h"

#include "kavri_app/framework/core/loading.h"
#include "kavri_app/request/exception_handler.h"

#include <QDebug>

namespace kavri {

QCoro::Task<void> request(std::function<QCoro::Task<void>()> action, bool showLoading,
                          const QString& status) {
    std::exception_ptr failure;
    try {
        co_await loading(std::move(action), showLoading, status);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    const ApiException exception = ApiException::from(failure);
    QString stack = exception.stack();
    try {
        std::rethrow_exception(failure);
    } catch (const Error& e) {
        stack = e.stack();
    } catch (...) {
    }
    const QString line = QStringLiteral("E-request-handleException:") + exception.toString();
    if (exception.isRefusal())
        qDebug().noquote() << line;
    else
        qDebug().noquote() << line + QLatin1Char('\n') + stack;
    handleException(exception);
}

} // namespace kavri
