// The seller's goods tabs: the seeded goods of the asked state ("2" on sale, "3" off the shelf,
// "1" under review, "0" drafts, "6" scheduled); all of them when no state is asked.
#include "seeded.h"

#include <QDateTime>

namespace local {
namespace {

using seeded::text;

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
    for (const QVariant& v : all) {
        QVariantMap g = v.toMap();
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
