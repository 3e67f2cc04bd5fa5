#pragma once
// The marketplace catalogue and what the demo member did with it: the goods of every list
// (the market seed first, then those the order and search seeds name), favourites, likes,
// restock notices and the goods looked at, newest first.
#include "goods_publishing.h"
#include "own_state.h"
#include "seeded.h"

namespace local::market {

inline constexpr const char* kWishes = "factoryWishes"; // shared with the factory's products
inline constexpr const char* kLikes = "market.likes";
inline constexpr const char* kRestock = "market.restock";
inline constexpr const char* kViewed = "market.viewed";
inline constexpr const char* kTopped = "market.topped";
inline constexpr const char* kSold = "market.sold";       // pieces sold here, by goods id
inline constexpr const char* kReviews = "market.reviews"; // reviews written here, by goods id

inline QVariantMap seed(CommandContext& c) {
    return c.service.seed(QStringLiteral("market"));
}

// The checkout's goods records, with the stock they have left: the seeded ones with a
// specification choice and the plain ones of the order confirmation, then every other catalogue
// item the first time a checkout asks for it. A paid order lowers the stock here.
inline constexpr const char* kCheckoutGoods = "checkout.goods";

inline qsizetype indexOfGoods(const QVariantList& goods, const QString& id) {
    for (qsizetype i = 0; i < goods.size(); ++i)
        if (seeded::text(goods[i].toMap(), QStringLiteral("id")) == id)
            return i;
    return -1;
}

inline QVariantList checkoutRecords(LocalService& service) {
    const QString key = QString::fromUtf8(kCheckoutGoods);
    if (!service.state().contains(key)) {
        QVariantList goods = service.seed(QStringLiteral("checkout")).value(QStringLiteral("goods")).toList();
        for (const QVariant& g :
             service.seed(QStringLiteral("order_confirm")).value(QStringLiteral("goods")).toList())
            if (indexOfGoods(goods, seeded::text(g.toMap(), QStringLiteral("id"))) < 0)
                goods.append(g);
        service.state().insert(key, goods);
    }
    return service.state().value(key).toList();
}

inline void storeCheckoutRecords(LocalService& service, const QVariantList& goods) {
    service.state().insert(QString::fromUtf8(kCheckoutGoods), goods);
}

// What a list row shows of a goods item that the checkout has a record of: the record's, so a
// row, its detail and its checkout name and price the same thing and show the same stock.
inline void takeCheckoutFields(QVariantMap& row, const QVariantMap& record) {
    for (const char* key :
         {"PicPath",       "Title",      "Description", "Price",   "PriceLeft", "PriceRight",
          "UPrice",        "UPriceLeft", "UPriceRight", "GroupId", "Catetype",  "PreSale",
          "IsConsignment", "ShipType",   "ShipPrice",   "EndTime", "mbr_Uid",   "mbr_FirstName",
          "mbr_Face",      "State",      "overNum",     "FeeType"}) {
        const QString k = QString::fromUtf8(key);
        if (record.contains(k))
            row.insert(k, record.value(k));
    }
}

// Every goods item the lists show, once each (the market seed first, then those the order and
// search seeds name), in the checkout's terms where it has a record.
// "已售N" counts what was sold here on top of the row's seeded count.
inline void countSold(LocalService& service, QVariantMap& row) {
    const QString id = seeded::text(row, QStringLiteral("id"));
    if (const qint64 sold = service.state().value(QString::fromUtf8(kSold)).toMap().value(id).toLongLong())
        row.insert(QStringLiteral("SellNum"),
                   QString::number(seeded::text(row, QStringLiteral("SellNum")).toLongLong() + sold));
}

inline QVariantList catalogue(LocalService& service) {
    QVariantList all = service.seed(QStringLiteral("market")).value(QStringLiteral("goods")).toList();
    all += service.seed(QStringLiteral("commerce"))
               .value(QStringLiteral("answers"))
               .toMap()
               .value(QStringLiteral("ALLGOODS"))
               .toMap()
               .value(QStringLiteral("list"))
               .toList();
    all += service.seed(QStringLiteral("search")).value(QStringLiteral("goods")).toList();
    // What the sellers published here, once its review ended.
    all += goods_publishing::listedRows(service);
    const QVariantList records = checkoutRecords(service);
    QStringList seen;
    QVariantList out;
    for (const QVariant& v : all) {
        QVariantMap g = v.toMap();
        const QString id = seeded::text(g, QStringLiteral("id"));
        if (seen.contains(id))
            continue;
        seen.append(id);
        if (const qsizetype i = indexOfGoods(records, id); i >= 0)
            takeCheckoutFields(g, records[i].toMap());
        countSold(service, g);
        out.append(g);
    }
    return out;
}

inline QVariantList catalogue(CommandContext& c) {
    goods_publishing::endReviews(c.service, own::viewer(c));
    return catalogue(c.service);
}

// A goods item by id: the catalogue's, else one listed on a seller's shelf (on sale or taken down),
// so the detail of every goods a seller's own tabs open is there, else one an artwork links to.
inline QVariantMap goodsById(LocalService& service, const QString& id) {
    for (const QVariant& v : catalogue(service))
        if (seeded::text(v.toMap(), QStringLiteral("id")) == id)
            return v.toMap();
    const QVariantMap shelves = goods_publishing::shelves(service);
    for (auto it = shelves.cbegin(); it != shelves.cend(); ++it)
        for (const QVariant& v : it->toList()) {
            const QVariantMap g = v.toMap();
            const QString state = seeded::text(g, QStringLiteral("State"));
            if (seeded::text(g, QStringLiteral("id")) == id &&
                (state == QLatin1String("2") || state == QLatin1String("3")))
                return g;
        }
    // Goods an artwork links to, listed in no market list.
    for (const QVariant& v :
         service.seed(QStringLiteral("market")).value(QStringLiteral("linkedGoods")).toList())
        if (seeded::text(v.toMap(), QStringLiteral("id")) == id)
            return v.toMap();
    return {};
}

inline QVariantMap goodsById(CommandContext& c, const QString& id) {
    goods_publishing::endReviews(c.service, own::viewer(c));
    return goodsById(c.service, id);
}

// The checkout's record of a goods item the marketplace shows, taken in from the catalogue the
// first time it is asked for; empty for an id no list shows.
inline QVariantMap checkoutRecord(LocalService& service, const QString& id) {
    QVariantList records = checkoutRecords(service);
    if (const qsizetype i = indexOfGoods(records, id); i >= 0)
        return records[i].toMap();
    if (id.isEmpty())
        return {};
    QVariantMap g = goodsById(service, id);
    if (g.isEmpty())
        return {};
    if (!g.contains(QStringLiteral("ShipPrice")))
        g.insert(QStringLiteral("ShipPrice"), QStringLiteral("0.00"));
    if (!g.contains(QStringLiteral("overNum")))
        g.insert(QStringLiteral("overNum"), QStringLiteral("-1"));
    records.append(g);
    storeCheckoutRecords(service, records);
    return g;
}

// A member's mark on a goods item: what they did here, else what the seed says, which is the demo
// member's; another member starts with none. Each member keeps its own under its own key.
inline QString mark(CommandContext& c, const char* key, const QString& id, const QString& seededValue) {
    const QVariantMap marks = c.service.state().value(own::keyOf(c, QString::fromUtf8(key))).toMap();
    if (!marks.contains(id))
        return seededValue == QLatin1String("1") && own::isDemo(own::viewer(c)) ? QStringLiteral("1")
                                                                                : QStringLiteral("0");
    return marks.value(id).toBool() ? QStringLiteral("1") : QStringLiteral("0");
}

inline void setMark(CommandContext& c, const char* key, const QString& id, bool on) {
    const QString own = own::keyOf(c, QString::fromUtf8(key));
    QVariantMap marks = c.service.state().value(own).toMap();
    marks.insert(id, on);
    c.service.state().insert(own, marks);
}

// The goods the member looked at, newest first.
inline QVariantList viewedGoods(CommandContext& c) {
    return c.service.state().value(own::keyOf(c, QString::fromUtf8(kViewed))).toList();
}

inline void storeViewedGoods(CommandContext& c, const QVariantList& ids) {
    c.service.state().insert(own::keyOf(c, QString::fromUtf8(kViewed)), ids);
}

inline QString seededDetailValue(CommandContext& c, const QString& id, const char* key) {
    const QVariantMap details = seed(c).value(QStringLiteral("details")).toMap();
    const QVariantMap own = details.value(id).toMap();
    const QString k = QString::fromUtf8(key);
    return own.contains(k) ? seeded::text(own, k)
                           : seeded::text(seed(c).value(QStringLiteral("detailDefaults")).toMap(), k);
}

// The reviews the buyers of a goods item wrote here, newest first.
inline QVariantList writtenReviews(LocalService& service, const QString& id) {
    return service.state().value(QString::fromUtf8(kReviews)).toMap().value(id).toList();
}

inline void addReview(LocalService& service, const QString& id, const QVariantMap& review) {
    QVariantMap all = service.state().value(QString::fromUtf8(kReviews)).toMap();
    QVariantList of = all.value(id).toList();
    of.prepend(review);
    all.insert(id, of);
    service.state().insert(QString::fromUtf8(kReviews), all);
}

} // namespace local::market
