// The seller's goods tabs: the seeded goods of the asked state ("2" on sale, "3" off the shelf,
// "1" under review, "0" drafts, "6" scheduled); all of them when no state is asked.
#include "goods_publishing.h"
#include "seeded.h"

#include <QDateTime>

namespace local {
namespace {

using seeded::text;

// A saved item as the goods list rows name its fields.
QVariantMap shelfRowOf(const QVariantMap& item) {
    QVariantMap row;
    for (const char* key : {"id", "Title", "Description", "Catetype", "PreSale", "ShipType", "State",
                            "UPrice", "StockNum", "FeeType", "EndTime", "IsMAd", "Pubmod"})
        row.insert(QLatin1String(key), item.value(QLatin1String(key)));
    row.insert(QStringLiteral("PicPath"), item.value(QStringLiteral("Banner")));
    row.insert(QStringLiteral("Price"), item.value(QStringLiteral("UPrice")));
    row.insert(QStringLiteral("SellNum"), QStringLiteral("0"));
    row.insert(QStringLiteral("ModifyTime"), QString::number(QDateTime::currentSecsSinceEpoch()));
    return row;
}

const HandlerRegistration shelf("MBSHOPPRODUCTSLIST", [](CommandContext& c) {
    const QVariantList all = c.service.seed(QStringLiteral("commerce"))
                                 .value(QStringLiteral("answers"))
                                 .toMap()
                                 .value(QStringLiteral("MBSHOPPRODUCTSLIST"))
                                 .toMap()
                                 .value(QStringLiteral("list"))
                                 .toList();
    const QString state = text(c.params, QStringLiteral("state"));
    QVariantList items;
    // Items the seller saved come first, each in place of its seeded row.
    QStringList saved;
    for (const QVariantMap& g : goods_publishing::savedItems(c.service)) {
        saved.append(text(g, QStringLiteral("id")));
        if (state.isEmpty() || text(g, QStringLiteral("State")) == state)
            items.append(shelfRowOf(g));
    }
    for (const QVariant& v : all) {
        QVariantMap g = v.toMap();
        if (saved.contains(text(g, QStringLiteral("id"))))
            continue;
        if (!state.isEmpty() && g.value(QStringLiteral("State")).toString() != state)
            continue;
        // A review started an hour ago, so its one-day countdown runs in the demo.
        if (g.value(QStringLiteral("ModifyTime")).toString() == QStringLiteral("recent"))
            g.insert(QStringLiteral("ModifyTime"),
                     QString::number(QDateTime::currentSecsSinceEpoch() - 3600));
        items.append(g);
    }
    return items.isEmpty() ? CommandReply::empty() : CommandReply::ok(seeded::page(items, c.params));
});

} // namespace
} // namespace local
