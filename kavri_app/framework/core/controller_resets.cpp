#include "kavri_app/framework/core/controller_resets.h"

#include <QHash>

namespace kavri {

namespace {
QHash<QString, std::function<void()>>& resets() {
    static QHash<QString, std::function<void()>> table;
    return table;
}
} // namespace

void registerControllerReset(const QString& className, std::function<void()> reset) {
    resets().insert(className, std::move(reset));
}

bool resetController(const QString& className) {
    const auto it = resets().constFind(className);
    if (it == resets().cend() || !*it)
        return false;
    (*it)();
    return true;
}

ControllerResetRegistration::ControllerResetRegistration(const char* className, std::function<void()> reset) {
    registerControllerReset(QString::fromLatin1(className), std::move(reset));
}

} // namespace kavri
