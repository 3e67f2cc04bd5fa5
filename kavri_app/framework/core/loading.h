#pragma once
// Runs an asynchronous action under the loading overlay.
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

namespace kavri {

// When show is true the overlay (with status) is up while the action runs and is dismissed
// exactly once, whether it succeeds or fails. A failure is rethrown unchanged.
QCoro::Task<void> loading(std::function<QCoro::Task<void>()> action, bool show, const QString& status = {});

} // namespace kavri
