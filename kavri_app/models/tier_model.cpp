/*
 * Builds the map a tier is sent as; every key is present, even for an unset field.
 */
#include "kavri_app/models/tier_model.h"

#include "kavri_app/json/json.h"
#include "kavri_app/models/crowd_tier.h"
#include "kavri_app/models/record_values.h"

namespace kavri {

QVariantMap TierModel::toJson() const {
    QVariantMap m;
    m.insert(QStringLiteral("id"), id.value_or(QString()));
    m.insert(QStringLiteral("tierTitle"), title.value_or(QString()));
    m.insert(QStringLiteral("tierDescription"), description.value_or(QString()));
    m.insert(QStringLiteral("tierPrice"), price.value_or(QString()));
    // An unset ship time goes out as null, not as an empty text like the fields around it.
    m.insert(QStringLiteral("tierShipTime"), shipTime ? QVariant(*shipTime) : json::null());
    m.insert(QStringLiteral("tierShipType"), shipType.value_or(QString()));
    // No limit is sent as "-1", while a stock of "0" stays "0".
    m.insert(QStringLiteral("tierStockNum"), stockNum.value_or(QStringLiteral("-1")));
    QVariantList paths;
    // An unset list still gives an empty "tierThumbs".
    for (const QString& p : images.value_or(QStringList()))
        paths.append(p);
    m.insert(QStringLiteral("tierThumbs"), paths);
    return m;
}

} // namespace kavri
