#include "kavri_app/framework/core/route.h"

namespace kavri {

QString detailTag(const QString& className, const QVariantMap& arguments) {
    return className + QLatin1Char('_') + arguments.value(QStringLiteral("id")).toString() +
           QLatin1Char('_') + arguments.value(QStringLiteral("timeTag")).toString();
}

} // namespace kavri
