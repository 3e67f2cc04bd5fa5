#pragma once
// Runs a page's own asynchronous action, optionally under the loading overlay; a failure is
// logged and presented by handleException, never passed on.
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

namespace kavri {

QCoro::Task<void> request(std::function<QCoro::Task<void>()> action, bool showLoading = false,
                          const QString& status = {});

} // namespace kavri
