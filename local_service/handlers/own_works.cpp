// The signed-in member's own works by works group ("PORTFOLIOPAGEFLOWPORTFOLIOS" with "groupId"),
// twenty to a page as the own works page asks, and the order of the works groups ("SORTGROUPS"),
// kept in the folders' state so that the groups come back in the saved order.
#include "favorites.h"
#include "seeded.h"

namespace local {
namespace {

using seeded::text;

const HandlerRegistration ownWorksPage("PORTFOLIOPAGEFLOWPORTFOLIOS", [](CommandContext& c) {
    const QString group = text(c.params, QStringLiteral("groupId"));
    const QVariantMap byGroup =
        c.service.seed(QStringLiteral("painters")).value(QStringLiteral("own_works")).toMap();
    if (!byGroup.contains(group))
        return CommandReply::ok(c.service.seed(QStringLiteral("portfolio"))
                                    .value(QStringLiteral("answers"))
                                    .toMap()
                                    .value(c.command));
    return CommandReply::ok(seeded::page(byGroup.value(group).toList(), c.params));
});

// "gids": every works group's id in the new order; a group left out keeps its place after them.
const HandlerRegistration ownWorksSort("SORTGROUPS", [](CommandContext& c) {
    const QStringList order =
        text(c.params, QStringLiteral("gids")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (order.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 gids"));
    QVariantMap all = favorites::groups(c);
    const QVariantList before = all.value(QStringLiteral("products")).toList();
    QVariantList sorted;
    for (const QString& gid : order)
        for (const QVariant& v : before)
            if (text(v.toMap(), QStringLiteral("GId")) == gid)
                sorted.append(v);
    for (const QVariant& v : before)
        if (!order.contains(text(v.toMap(), QStringLiteral("GId"))))
            sorted.append(v);
    all.insert(QStringLiteral("products"), sorted);
    favorites::storeGroups(c, all);
    return CommandReply::ok(true);
});

} // namespace
} // namespace local
