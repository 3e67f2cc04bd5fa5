// The factory catalogue: its categories, the home's showcases, the product search every list
// pages through, a product's detail, the browsing history a detail feeds, and the favourite
// toggle shared with the goods detail.
#include "market_state.h"
#include "mine_state.h"

namespace local {
namespace {

using seeded::text;

constexpr auto kFactoryHistory = "factory.history";
constexpr auto kFactoryWishes = "factory.wishes";

QVariantMap factorySeed(CommandContext& c) {
    return c.service.seed(QStringLiteral("factory"));
}

QVariantList factoryProducts(CommandContext& c) {
    return factorySeed(c).value(QStringLiteral("products")).toList();
}

QVariantMap factoryProduct(CommandContext& c, const QString& id) {
    for (const QVariant& v : factoryProducts(c))
        if (text(v.toMap(), QStringLiteral("id")) == id)
            return v.toMap();
    return {};
}

// A product as a list row: the keys a card reads, without the detail's pictures and ladder.
QVariantMap productRow(const QVariantMap& p) {
    QVariantMap row;
    for (const char* key : {"id", "wid", "PicPath", "Title", "Price", "PriceLeft", "PriceRight",
                            "Description", "ShipPrice", "State", "Total"})
        row.insert(QString::fromUtf8(key), p.value(QString::fromUtf8(key)));
    return row;
}

// The member's own mark: what it did here, else the seeded one, which is the demo member's; another
// member's seeded favourites are those its own entry names.
bool isWished(CommandContext& c, const QString& id) {
    const QVariantMap marks =
        c.service.state().value(own::keyOf(c, QString::fromUtf8(kFactoryWishes))).toMap();
    if (marks.contains(id))
        return marks.value(id).toBool();
    if (!own::isDemo(own::viewer(c))) {
        for (const QVariant& v : mine::factoryFavourites(c))
            if (text(v.toMap(), QStringLiteral("id")) == id)
                return true;
        return false;
    }
    return text(factoryProduct(c, id), QStringLiteral("isWish")) == QLatin1String("1");
}

void setWished(CommandContext& c, const QString& id, bool on) {
    const QString key = own::keyOf(c, QString::fromUtf8(kFactoryWishes));
    QVariantMap marks = c.service.state().value(key).toMap();
    marks.insert(id, on);
    c.service.state().insert(key, marks);
}

// Newest visit first, each member's own; the seed's history (the demo member's) stands until its
// first detail is opened, another member starts with none.
QStringList historyIds(CommandContext& c) {
    QVariantMap& state = c.service.state();
    const QString key = own::keyOf(c, QString::fromUtf8(kFactoryHistory));
    if (!state.contains(key))
        state.insert(key, own::isDemo(own::viewer(c))
                              ? factorySeed(c).value(QStringLiteral("history")).toStringList()
                              : QStringList());
    return state.value(key).toStringList();
}

const HandlerRegistration categories("GETWSCATE", [](CommandContext& c) {
    return CommandReply::ok(factorySeed(c).value(QStringLiteral("categories")));
});

const HandlerRegistration home("WKSHOME", [](CommandContext& c) {
    QVariantList cates, hots, news;
    for (const QVariant& v : factorySeed(c).value(QStringLiteral("categories")).toList())
        cates << v.toMap().value(QStringLiteral("name"));
    for (const QVariant& v : factoryProducts(c)) {
        const QVariantMap p = v.toMap();
        if (text(p, QStringLiteral("isHot")) == QLatin1String("1") && hots.size() < 6)
            hots << productRow(p);
        if (text(p, QStringLiteral("isNew")) == QLatin1String("1") && news.size() < 6)
            news << productRow(p);
    }
    return CommandReply::ok(QVariantMap{
        {QStringLiteral("cates"), cates}, {QStringLiteral("hots"), hots}, {QStringLiteral("news"), news}});
});

// New, popular, by category and by keyword: one catalogue, narrowed by the filters a list sends.
const HandlerRegistration search("WKSSEARCH", [](CommandContext& c) {
    QVariantList items;
    const QString keyword = text(c.params, QStringLiteral("keyword"));
    for (const QVariant& v : factoryProducts(c)) {
        const QVariantMap p = v.toMap();
        bool keep = true;
        for (const char* key : {"isNew", "isHot", "cate1", "cate2"}) {
            const QString wanted = text(c.params, QString::fromUtf8(key));
            if (!wanted.isEmpty() && text(p, QString::fromUtf8(key)) != wanted)
                keep = false;
        }
        if (!keyword.isEmpty() && !text(p, QStringLiteral("Title")).contains(keyword.trimmed()))
            keep = false;
        if (keep)
            items.append(productRow(p));
    }
    return items.isEmpty() ? CommandReply::empty() : CommandReply::ok(seeded::page(items, c.params));
});

// Opening a product's detail puts it first in the member's history.
const HandlerRegistration factoryDetail("WKSDETAIL", [](CommandContext& c) {
    const QString id = text(c.params, QStringLiteral("id"));
    QVariantMap p = factoryProduct(c, id);
    if (p.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("商品不存在或已下架"));
    for (const char* key : {"isNew", "isHot", "cate1", "cate2"})
        p.remove(QString::fromUtf8(key));
    p.insert(QStringLiteral("isWish"), isWished(c, id) ? QStringLiteral("1") : QStringLiteral("0"));
    QStringList history = historyIds(c);
    history.removeAll(id);
    history.prepend(id);
    c.service.state().insert(own::keyOf(c, QString::fromUtf8(kFactoryHistory)), history);
    return CommandReply::ok(p);
});

const HandlerRegistration factoryHistory("WKSHISTORY", [](CommandContext& c) {
    QVariantList rows;
    for (const QString& id : historyIds(c)) {
        const QVariantMap p = factoryProduct(c, id);
        if (!p.isEmpty())
            rows << productRow(p);
    }
    return rows.isEmpty() ? CommandReply::empty() : CommandReply::ok(seeded::page(rows, c.params));
});

// Each call flips the favourite. A factory product's favourite is listed on the favourites'
// factory tab under the "wid" the answer names; that "wid", or a seeded one, removes it again.
// Any other id is a marketplace goods' favourite.
const HandlerRegistration factoryWish("MBPRODUCTSWISH2", [](CommandContext& c) {
    const QString id = text(c.params, QStringLiteral("id"));
    if (id.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 id"));
    if (mine::removeFactoryFavourite(c, id)) {
        if (id.startsWith(u'w'))
            setWished(c, id.mid(1), false);
        return CommandReply::ok(QVariantMap{{QStringLiteral("isWish"), QStringLiteral("0")}});
    }
    const QString wid = QString(QStringLiteral("w") + id);
    if (!factoryProduct(c, id).isEmpty()) {
        const bool now = !isWished(c, id);
        setWished(c, id, now);
        if (now) {
            QVariantList all = mine::factoryFavourites(c);
            all.prepend(QVariantMap{{QStringLiteral("wid"), wid}, {QStringLiteral("id"), id}});
            mine::storeFactoryFavourites(c, all);
        } else {
            mine::removeFactoryFavourite(c, wid);
        }
        QVariantMap data{{QStringLiteral("isWish"), now ? QStringLiteral("1") : QStringLiteral("0")}};
        if (now)
            data.insert(QStringLiteral("wid"), wid);
        return CommandReply::ok(data);
    }
    const bool now = market::mark(c, market::kWishes, id, market::seededDetailValue(c, id, "isWish")) !=
                     QLatin1String("1");
    market::setMark(c, market::kWishes, id, now);
    QVariantMap data;
    data.insert(QStringLiteral("isWish"), now ? QStringLiteral("1") : QStringLiteral("0"));
    if (now)
        data.insert(QStringLiteral("wid"), wid);
    return CommandReply::ok(data);
});

} // namespace
} // namespace local
