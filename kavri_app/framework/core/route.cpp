/*
 * Builds tags that tell open copies of a detail page apart, reading the id and time tag from route
 * parameters before arguments.
 */
#include "kavri_app/framework/core/route.h"

namespace kavri {

QString detailTag(const QString& className, const QVariantMap& arguments) {
    return className + QLatin1Char('_') + arguments.value(QStringLiteral("id")).toString() +
           QLatin1Char('_') + arguments.value(QStringLiteral("timeTag")).toString();
}

QString routeParameter(const RouteInfo& route, const QString& key) {
    const auto it = route.parameters.constFind(key);
    // A parameter that is present but empty still wins over the argument.
    if (it != route.parameters.cend())
        return *it;
    const QVariant v = route.arguments.value(key);
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

QString detailTagOf(const QString& className, const RouteInfo& route) {
    QString timeTag = routeParameter(route, QStringLiteral("timeTag"));
    // With id 5 and a missing or empty time tag, route 7 gives "X_5_route7" for class name X.
    if (timeTag.isEmpty())
        timeTag = QStringLiteral("route") + QString::number(route.id);
    return detailTag(className, {{QStringLiteral("id"), routeParameter(route, QStringLiteral("id"))},
                                 {QStringLiteral("timeTag"), timeTag}});
}

} // namespace kavri
