// The seller's goods tabs, each seller its own shelf: the seeded goods of the asked state ("2" on
// sale, "3" off the shelf, "1" under review, "0" drafts, "6" scheduled); all of them when no state
// is asked. The goods are
// state: the seller's six actions move them between the tabs (a goods the shelf does not hold, an
// id made up by a test of the command layer, is answered as done with nothing kept; one on another
// seller's shelf is refused).
#include "goods_publishing.h"
#include "market_state.h"
#include "orders_state.h"
#include "seeded.h"

#include <QDateTime>
#include <functional>

namespace local {

static const QString kShelves = QStringLiteral("goods.shelves");

namespace {

using seeded::text;

// The shelf of the session's member (the demo member's without a session).
QString shelfOwner(CommandContext& c) {
    return orders::viewerUid(c);
}

QVariantList shelfGoods(CommandContext& c) {
    return goods_publishing::shelves(c.service).value(shelfOwner(c)).toList();
}

void storeShelfGoods(CommandContext& c, const QVariantList& goods) {
    QVariantMap all = goods_publishing::shelves(c.service);
    all.insert(shelfOwner(c), goods);
    c.service.state().insert(kShelves, all);
}

// Whether the goods of `id` stand on another seller's shelf.
bool onAnotherShelf(CommandContext& c, const QString& id) {
    const QVariantMap all = goods_publishing::shelves(c.service);
    const QString own = shelfOwner(c);
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        if (it.key() != own)
            for (const QVariant& v : it->toList())
                if (text(v.toMap(), QStringLiteral("id")) == id)
                    return true;
    return false;
}

const HandlerRegistration shelfList("MBSHOPPRODUCTSLIST", [](CommandContext& c) {
    const QString state = text(c.params, QStringLiteral("state"));
    QVariantList items;
    // Items the seller saved in the goods form come first, each in place of its shelf row.
    QStringList saved;
    const QString owner = shelfOwner(c);
    goods_publishing::reviewSeen(c.service, owner);
    for (const QVariantMap& g : goods_publishing::savedItems(c.service)) {
        if (goods_publishing::ownerOf(g) != owner)
            continue;
        saved.append(text(g, QStringLiteral("id")));
        if (state.isEmpty() || text(g, QStringLiteral("State")) == state) {
            QVariantMap row = goods_publishing::goodsRowOf(c.service, g);
            market::countSold(c.service, row);
            // What was sold lowered the stock on the checkout's record of it.
            const QVariantList records = market::checkoutRecords(c.service);
            if (const qsizetype i = market::indexOfGoods(records, text(g, QStringLiteral("id"))); i >= 0)
                row.insert(QStringLiteral("overNum"), records[i].toMap().value(QStringLiteral("overNum")));
            items.append(row);
        }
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
        market::countSold(c.service, g);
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
        storeShelfGoods(c, all);
        return CommandReply::ok(true, done);
    }
    if (onAnotherShelf(c, id))
        return CommandReply::fail(-1, QStringLiteral("无权操作该商品"));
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

namespace goods_publishing {

using seeded::text;

// One shelf per seller: uid -> the goods of that seller, from the seeded shelves (the sample list
// of every seller's goods, each under its "mbr_Uid", and the demo member's own shelf).
QVariantMap shelves(LocalService& service) {
    QVariantMap& state = service.state();
    if (!state.contains(kShelves)) {
        QVariantList listed = service.seed(QStringLiteral("commerce"))
                                  .value(QStringLiteral("answers"))
                                  .toMap()
                                  .value(QStringLiteral("MBSHOPPRODUCTSLIST"))
                                  .toMap()
                                  .value(QStringLiteral("list"))
                                  .toList();
        listed += service.seed(QStringLiteral("shelves")).value(QStringLiteral("goods")).toList();
        QVariantMap bySeller;
        for (const QVariant& v : listed) {
            const QString owner = text(v.toMap(), QStringLiteral("mbr_Uid"));
            QVariantList own = bySeller.value(owner).toList();
            own.append(v);
            bySeller.insert(owner, own);
        }
        state.insert(kShelves, bySeller);
    }
    return state.value(kShelves).toMap();
}

QString shelfOwnerOf(LocalService& service, const QString& id) {
    const QVariantMap all = shelves(service);
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        for (const QVariant& v : it->toList())
            if (text(v.toMap(), QStringLiteral("id")) == id)
                return it.key();
    return {};
}

} // namespace goods_publishing
} // namespace local
