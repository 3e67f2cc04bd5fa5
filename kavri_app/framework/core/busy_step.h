#pragma once
// One step of a page's logic that must not run twice at once (a save, a cover upload). Its flag
// is up while the step's command runs, and the followers bound to `parts` hear it go up and
// come down. It comes down only while the logic still exists: the caller checks its guard after
// the step, as after any wait.
#include "kavri_app/framework/core/controller.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>

namespace kavri {

template <class Logic, class T>
QCoro::Task<T> whileBusy(QPointer<Logic> self, bool Logic::*flag, QStringList parts, QCoro::Task<T> command) {
    self.data()->*flag = true;
    self->update(parts);
    T answer = co_await std::move(command);
    if (self) {
        self.data()->*flag = false;
        self->update(parts);
    }
    co_return answer;
}

} // namespace kavri
