#include "kavri_app/models/tier_model.h"

#include "kavri_app/json/json.h"
#include "kavri_app/models/crowd_tier.h"
#include "kavri_app/models/record_values.h"

namespace kavri {

TierModel TierModel::fromCrowdTier(const CrowdTier& tier) {
    TierModel t;
    t.id = tier.id;
    t.title = tier.Title;
    t.description = tier.Description;
    t.price = tier.Price;
    bool ok = false;
    const qint64 start = tier.StartTime.value_or(QString()).toLongLong(&ok, 10);
    if (ok)
        t.shipTime = records::localFromUnixSeconds(start).toString(QStringLiteral("yyyy-MM-dd"));
    t.shipType = tier.ShipType;
    t.stockNum = tier.StockNum;
    if (tier.thumbs) {
        t.images = QStringList();
        for (const TierThumbs& thumb : *tier.thumbs)
            if (thumb.Path)
                t.images->append(*thumb.Path);
    }
    return t;
}

QVariantMap TierModel::toJson() const {
    QVariantMap m;
    m.insert(QStringLiteral("id"), id.value_or(QString()));
    m.insert(QStringLiteral("tierTitle"), title.value_or(QString()));
    m.insert(QStringLiteral("tierDescription"), description.value_or(QString()));
    m.insert(QStringLiteral("tierPrice"), price.value_or(QString()));
    m.insert(QStringLiteral("tierShipTime"), shipTime ? QVariant(*shipTime) : json::null());
    m.insert(QStringLiteral("tierShipType"), shipType.value_or(QString()));
    m.insert(QStringLiteral("tierStockNum"), stockNum.value_or(QStringLiteral("-1")));
    QVariantList paths;
    for (const QString& p : images.value_or(QStringList()))
        paths.append(p);
    m.insert(QStringLiteral("tierThumbs"), paths);
    return m;
}

} // namespace kavri
