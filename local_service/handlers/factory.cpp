// Factory product lists from the seed, and the favourite toggle shared with the goods detail.
#include "market_state.h"
#include "mine_state.h"

namespace local {
namespace {

using seeded::text;

// New, popular, by category and search results: one seeded catalogue, narrowed by the
// filters a list sends.
const HandlerRegistration search("WKSSEARCH", [](CommandContext& c) {
    const QVariantList all =
        c.service.seed(QStringLiteral("factory")).value(QStringLiteral("products")).toList();
    QVariantList items;
    for (const QVariant& v : all) {
        const QVariantMap p = v.toMap();
        bool keep = true;
        for (const char* key : {"isNew", "isHot", "cate1", "cate2"}) {
            const QString wanted = text(c.params, QLatin1String(key));
            if (!wanted.isEmpty() && text(p, QLatin1String(key)) != wanted)
                keep = false;
        }
        const QString keyword = text(c.params, QStringLiteral("keyword"));
        if (!keyword.isEmpty() && !text(p, QStringLiteral("Title")).contains(keyword))
            keep = false;
        if (keep)
            items.append(p);
    }
    return items.isEmpty() ? CommandReply::empty() : CommandReply::ok(seeded::page(items, c.params));
});

const bool lists = seeded::registerAll({"WKSHISTORY"}, [](CommandContext& c) {
    return CommandReply::ok(seeded::page(
        c.service.seed(QStringLiteral("factory")).value(QStringLiteral("products")).toList().mid(0, 3),
        c.params));
});

// Each call flips the member's favourite of the product or goods; the "wid" of a favourite in
// the favourites list removes it.
const HandlerRegistration factoryWish("MBPRODUCTSWISH2", [](CommandContext& c) {
    const QString id = text(c.params, QStringLiteral("id"));
    if (id.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 id"));
    if (mine::removeFactoryFavourite(c, id))
        return CommandReply::ok(QVariantMap{{QStringLiteral("isWish"), QStringLiteral("0")}});
    const bool now = market::mark(c, market::kWishes, id, market::seededDetailValue(c, id, "isWish")) !=
                     QLatin1String("1");
    market::setMark(c, market::kWishes, id, now);
    QVariantMap data;
    data.insert(QStringLiteral("isWish"), now ? QStringLiteral("1") : QStringLiteral("0"));
    if (now)
        data.insert(QStringLiteral("wid"), QString(QStringLiteral("w") + id));
    return CommandReply::ok(data);
});

} // namespace
} // namespace local
