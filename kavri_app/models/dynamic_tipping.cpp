/*
 * Joins Cate and TipId with a colon, writing "null" for a missing one.
 */
#include "kavri_app/models/dynamic_tipping.h"

namespace kavri {

QString DynamicTipping::entityToString() const {
    return Cate.value_or(QStringLiteral("null")) + QLatin1Char(':') + TipId.value_or(QStringLiteral("null"));
}

} // namespace kavri
