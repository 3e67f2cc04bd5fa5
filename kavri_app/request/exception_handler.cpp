#include "kavri_app/request/exception_handler.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/feedback.h"

#include <QDebug>

namespace kavri {

namespace {

QCoro::Task<void> present(bool asSnackbar, QString message) {
    // The task and its answer are named, neither awaited inside the condition: g++ 12 destroys such a
    // temporary twice, and miscompiles a co_await in a condition.
    auto asking = ZorvConfig::isShowSnackbar();
    const bool shown = co_await std::move(asking);
    if (!shown)
        co_return;
    if (asSnackbar)
        feedback().snackbar(QStringLiteral("提示:"), message);
    else
        feedback().toast(message, ToastKind::Error);
}

} // namespace

bool handleException(const ApiException& exception) {
    if (exception.code() == 401)
        return true;
    const bool network = exception.code() == -999;
    if (!network)
        qDebug().noquote() << QStringLiteral("handleException:") + exception.toString();
    spawn(present(network, exception.displayMessage()));
    return false;
}

} // namespace kavri
