#include "kavri_app/framework/core/controller_resets.h"

#include <QHash>

namespace kavri {

namespace {
QHash<QString, std::function<void(const QString&)>>& resets() {
    static QHash<QString, std::function<void(const QString&)>> table;
    return table;
}
} // namespace

void registerControllerReset(const QString& className, std::function<void(const QString&)> reset) {
    resets().insert(className, std::move(reset));
}

bool resetController(const QString& classAndTag) {
    const qsizetype colon = classAndTag.indexOf(QLatin1Char(':'));
    const QString name = colon < 0 ? classAndTag : classAndTag.left(colon);
    const QString tag = colon < 0 ? QString() : classAndTag.mid(colon + 1);
    const auto it = resets().constFind(name);
    if (it == resets().cend() || !*it)
        return false;
    (*it)(tag);
    return true;
}

std::function<void(const QString&)> controllerReset(const QString& className) {
    return resets().value(className);
}

ControllerResetRegistration::ControllerResetRegistration(const char* className,
                                                         std::function<void(const QString&)> reset) {
    registerControllerReset(QString::fromLatin1(className), std::move(reset));
}

} // namespace kavri
