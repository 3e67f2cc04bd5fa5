// The seller's goods tabs: the seeded goods of the asked state ("2" on sale, "3" off the shelf,
// "1" under review, "0" drafts, "6" scheduled); all of them when no state is asked. The goods are
// state: the seller's six actions move them between the tabs (a goods the shelf does not hold, an
// id made up by a test of the command layer, is answered as done with nothing kept).
#include "goods_publishing.h"
#include "seeded.h"

#include <QDateTime>
#include <functional>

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

const QString kShelfGoods = QStringLiteral("goods.shelf");

QVariantList shelfGoods(CommandContext& c) {
    QVariantMap& state = c.service.state();
    if (!state.contains(kShelfGoods))
        state.insert(kShelfGoods, c.service.seed(QStringLiteral("commerce"))
                                      .value(QStringLiteral("answers"))
                                      .toMap()
                                      .value(QStringLiteral("MBSHOPPRODUCTSLIST"))
                                      .toMap()
                                      .value(QStringLiteral("list"))
                                      .toList());
    return state.value(kShelfGoods).toList();
}

const HandlerRegistration shelfList("MBSHOPPRODUCTSLIST", [](CommandContext& c) {
    const QString state = text(c.params, QStringLiteral("state"));
    QVariantList items;
    // Items the seller saved in the goods form come first, each in place of its shelf row.
    QStringList saved;
    for (const QVariantMap& g : goods_publishing::savedItems(c.service)) {
        saved.append(text(g, QStringLiteral("id")));
        if (state.isEmpty() || text(g, QStringLiteral("State")) == state)
            items.append(shelfRowOf(g));
    }
    for (const QVariant& v : shelfGoods(c)) {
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

// Applies `step` to the goods of the "id" the command names: it answers the refusal, or nothing
// when the goods took the step; `remove` takes the goods off the shelf.
using ShelfStep = std::function<std::optional<QString>(QVariantMap& goods, bool& remove)>;

CommandReply onShelfGoods(CommandContext& c, const ShelfStep& step,
                          const QString& done = QStringLiteral("成功")) {
    const QString id = text(c.params, QStringLiteral("id"));
    if (id.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 id"));
    QVariantList all = shelfGoods(c);
    for (qsizetype i = 0; i < all.size(); ++i) {
        QVariantMap g = all.at(i).toMap();
        if (text(g, QStringLiteral("id")) != id)
            continue;
        bool remove = false;
        if (const std::optional<QString> refused = step(g, remove))
            return CommandReply::fail(-1, *refused);
        if (remove)
            all.removeAt(i);
        else
            all[i] = g;
        c.service.state().insert(kShelfGoods, all);
        return CommandReply::ok(true, done);
    }
    return CommandReply::ok(true, done);
}

QString shelfStateOf(const QVariantMap& g) {
    return text(g, QStringLiteral("State"));
}

// A scheduled goods goes on sale now.
const HandlerRegistration shelfListNow("PUBGOODS", [](CommandContext& c) {
    return onShelfGoods(c, [](QVariantMap& g, bool&) -> std::optional<QString> {
        if (shelfStateOf(g) != QLatin1String("6"))
            return QStringLiteral("该商品不是定时上架商品");
        g.insert(QStringLiteral("State"), QStringLiteral("2"));
        g.insert(QStringLiteral("PubTime"), QVariant());
        return std::nullopt;
    });
});

// A new listing time, in Unix seconds, for a scheduled goods.
const HandlerRegistration shelfSetTime("SETTIMINGGOODS", [](CommandContext& c) {
    const QString at = text(c.params, QStringLiteral("pubtime"));
    bool whole = false;
    const qint64 seconds = at.toLongLong(&whole);
    if (!whole || seconds <= 0)
        return CommandReply::fail(-1, QStringLiteral("上架时间不正确"));
    return onShelfGoods(c, [seconds](QVariantMap& g, bool&) -> std::optional<QString> {
        g.insert(QStringLiteral("State"), QStringLiteral("6"));
        g.insert(QStringLiteral("PubTime"), QString::number(seconds));
        return std::nullopt;
    });
});

const HandlerRegistration shelfTakeDown("GOODSXIAJIA", [](CommandContext& c) {
    return onShelfGoods(c, [](QVariantMap& g, bool&) -> std::optional<QString> {
        g.insert(QStringLiteral("State"), QStringLiteral("3"));
        return std::nullopt;
    });
});

const HandlerRegistration shelfRemove("MBGOODSDEL", [](CommandContext& c) {
    return onShelfGoods(c, [](QVariantMap&, bool& gone) -> std::optional<QString> {
        gone = true;
        return std::nullopt;
    });
});

// Submitted for review: approved goods go on sale ("now") or wait for a time set after it ("timing").
const HandlerRegistration shelfSubmit("UPSELLGOODS", [](CommandContext& c) {
    const QString mode = text(c.params, QStringLiteral("Pubmod"));
    return onShelfGoods(
        c,
        [mode](QVariantMap& g, bool&) -> std::optional<QString> {
            if (shelfStateOf(g) == QLatin1String("1"))
                return QStringLiteral("商品正在审核中");
            g.insert(QStringLiteral("State"), QStringLiteral("1"));
            g.insert(QStringLiteral("Pubmod"), mode);
            g.insert(QStringLiteral("ModifyTime"), QString::number(QDateTime::currentSecsSinceEpoch()));
            return std::nullopt;
        },
        QStringLiteral("审核中，耐心等待~"));
});

// Taken out of review: the goods is a draft again.
const HandlerRegistration shelfCancelReview("CANCELUPSELL", [](CommandContext& c) {
    return onShelfGoods(c, [](QVariantMap& g, bool&) -> std::optional<QString> {
        if (shelfStateOf(g) != QLatin1String("1"))
            return QStringLiteral("商品不在审核中");
        g.insert(QStringLiteral("State"), QStringLiteral("0"));
        return std::nullopt;
    });
});

} // namespace
} // namespace local
