// The dress-up shop: the mall's home, search and recommendations, the item pages, the bag, its
// order (paid through the ledger, then owned), wearing, the membership mall and the VIP
// voucher. The catalogue and the member's data are dress_state.h's.
#include "dress_state.h"
#include "posts_state.h"
#include "settings_state.h"

#include <QDateTime>
#include <algorithm>

namespace local {
namespace {

namespace ds = dress_state;
using seeded::text;

// The kind under which SKINCREATEORDER creates its payment order. The paid effect further down is
// registered with the same word as a literal, so change both together, or a paid order no longer
// finds its effect.
const QString kShopOrder = QStringLiteral("SKINCREATEORDER");

// The demo member starts with three lines in the bag: a theme, a pendant and three props; another
// member with the lines of its own seeded entry, and a member the seed does not name with none.
const bool shopBagSeed = ds::registerMemberSeed("bag", [](LocalService& service, const QString& uid) {
    QVariantList lines;
    // Member 10001 reads the top-level "bag"; for others the path is "member_state", the uid, then
    // "bag". A missing step turns into an empty map and finally an empty list, so a member without
    // an entry needs no check of its own.
    const QVariantList seeded = uid == QLatin1String("10001")
                                    ? ds::dressSeed(service).value(QStringLiteral("bag")).toList()
                                    : ds::dressSeed(service)
                                          .value(QStringLiteral("member_state"))
                                          .toMap()
                                          .value(uid)
                                          .toMap()
                                          .value(QStringLiteral("bag"))
                                          .toList();
    for (const QVariant& v : seeded) {
        const QVariantMap seed = v.toMap();
        // A seed line names a product and a quantity; the rest of the line is built from the
        // catalogue entry. A line whose product the catalogue does not have is left out.
        if (const auto p = ds::product(service, text(seed, QStringLiteral("ProId"))))
            lines.append(ds::bagLine(service, uid, *p, text(seed, QStringLiteral("Quantity")).toLongLong()));
    }
    return QVariant(lines);
});

// Turns catalogue entries into what the client gets, in the same order. Callers filter, sort and
// cut on the raw entries first, because keys they need, such as "order" and "source", belong to
// the catalogue entry.
QVariantList shopAnswers(const QVariantList& products) {
    QVariantList out;
    out.reserve(products.size());
    for (const QVariant& v : products)
        out.append(ds::productAnswer(v.toMap()));
    return out;
}

// An empty kind means all kinds, so a caller for whom empty means "none" has to test for it first,
// as SKININDEX does. The result keeps the catalogue's order, which later decides ties in the
// stable sorts.
QVariantList productsOfKind(LocalService& service, const QString& kind) {
    QVariantList out;
    for (const QVariant& v : ds::products(service))
        if (kind.isEmpty() || ds::kindOf(v.toMap()) == kind)
            out.append(v);
    return out;
}

// The member holds an unused VIP voucher among their prop cards.
std::optional<QVariantMap> vipVoucherOf(LocalService& service, const QString& uid) {
    // Both conditions must hold on one card: "Cate" is "vip" and "State" is "1". The first such
    // card is returned; the callers in these handlers just ask whether there is one.
    for (const QVariant& v : ds::listOf(service, uid, QStringLiteral("cards"))) {
        const QVariantMap card = v.toMap();
        if (text(card, QStringLiteral("Cate")) == QLatin1String("vip") &&
            text(card, QStringLiteral("State")) == QLatin1String("1"))
            return card;
    }
    return std::nullopt;
}

// Flags go out as the text "1" or "0", not as booleans, in line with the other state fields such
// as "IsVIP" and "IsNew".
QString flagText(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

const HandlerRegistration shopIndex("SKININDEX", [](CommandContext& c) {
    const QString uid = ds::uidOf(c);
    const QVariantMap seed = ds::dressSeed(c.service);
    QVariantMap data;
    data.insert(QStringLiteral("skinCates"), QVariant(ds::kinds()));
    data.insert(QStringLiteral("skinAd"), seed.value(QStringLiteral("skinAd")));
    data.insert(QStringLiteral("hasVIPCard"), flagText(vipVoucherOf(c.service, uid).has_value()));
    data.insert(QStringLiteral("VIPState"), ds::vipStateOf(c));
    const QVariantList cards = ds::listOf(c.service, uid, QStringLiteral("cards"));
    // One new card is enough: once true, the flag stays true for the rest of the loop.
    bool anyNew = false;
    for (const QVariant& v : cards)
        anyNew = anyNew || text(v.toMap(), QStringLiteral("IsNew")) == QLatin1String("1");
    data.insert(QStringLiteral("cardNew"), flagText(anyNew));
    data.insert(QStringLiteral("cardTotal"), QString::number(cards.size()));
    QVariantList recoms;
    // Ids are given by position, starting at "1", and follow the order of the seed's rows; they
    // are not stored anywhere.
    int n = 1;
    for (const QVariant& v : seed.value(QStringLiteral("recoms")).toList()) {
        // A row is a list of heading and kind. value() gives an empty string past the end, so a
        // row with just a heading is read as one without a kind.
        const QStringList row = v.toStringList();
        QVariantMap recom;
        recom.insert(QStringLiteral("id"), QString::number(n++));
        recom.insert(QStringLiteral("RecomName"), row.value(0));
        const QString kind = row.value(1);
        // A row without a kind shows its heading alone, as the server sends such rows.
        if (!kind.isEmpty())
            recom.insert(QStringLiteral("RecomCate"), kind);
        recom.insert(QStringLiteral("AccTime"), QStringLiteral("2026-12-01 10:00:00"));
        recom.insert(QStringLiteral("Del"), QStringLiteral("0"));
        // The empty kind must be caught here, since productsOfKind would answer it with the whole
        // catalogue. Otherwise the row shows the first six of its kind in catalogue order, not by
        // views as SKINRECOM does.
        recom.insert(QStringLiteral("products"),
                     kind.isEmpty() ? QVariantList()
                                    : shopAnswers(productsOfKind(c.service, kind).mid(0, 6)));
        recoms.append(recom);
    }
    data.insert(QStringLiteral("recoms"), recoms);
    return CommandReply::ok(data);
});

// SKINSEARCH: "cate" (a kind word or all), "filter" ("kv", "diy", "vip" or all), "keyword"
// (in the title or description) and "sort" ("hot": most viewed, "sell": most sold, "new":
// newest first), paged.
const HandlerRegistration shopSearch("SKINSEARCH", [](CommandContext& c) {
    const QString kind = text(c.params, QStringLiteral("cate"));
    const QString filter = text(c.params, QStringLiteral("filter"));
    const QString keyword = text(c.params, QStringLiteral("keyword")).trimmed();
    const QString sort = text(c.params, QStringLiteral("sort"));
    QVariantList found;
    for (const QVariant& v : productsOfKind(c.service, kind)) {
        const QVariantMap p = v.toMap();
        if (filter == QLatin1String("vip") && text(p, QStringLiteral("IsVIP")) != QLatin1String("1"))
            continue;
        // These two words are compared with the product's "source". Any filter word other than
        // "vip", "kv" and "diy", the empty one included, lets everything through.
        if ((filter == QLatin1String("kv") || filter == QLatin1String("diy")) &&
            text(p, QStringLiteral("source")) != filter)
            continue;
        // Title and description match on any part, ignoring case, while the kind must equal the
        // keyword exactly. So "主题" finds all products of that kind even if their texts never
        // mention it, but "主" finds just those whose texts contain it.
        if (!keyword.isEmpty() && !text(p, QStringLiteral("Title")).contains(keyword, Qt::CaseInsensitive) &&
            !text(p, QStringLiteral("Description")).contains(keyword, Qt::CaseInsensitive) &&
            ds::kindOf(p) != keyword)
            continue;
        found.append(p);
    }
    // The fields are text and must be compared as numbers: as text, "9" would rank above "10".
    // Text that is no number counts as 0.
    const auto number = [](const QVariant& v, const char* key) {
        return text(v.toMap(), QString::fromUtf8(key)).toLongLong();
    };
    // All three sorts are stable, so products with equal numbers keep their catalogue order and
    // the same query gives the same sequence from page to page.
    if (sort == QLatin1String("sell"))
        std::stable_sort(found.begin(), found.end(), [&](const QVariant& a, const QVariant& b) {
            return number(a, "SellNum") > number(b, "SellNum");
        });
    else if (sort == QLatin1String("new"))
        std::stable_sort(found.begin(), found.end(), [&](const QVariant& a, const QVariant& b) {
            // The id stands in for age here: the higher the number, the newer the product.
            return number(a, "id") > number(b, "id");
        });
    else
        std::stable_sort(found.begin(), found.end(), [&](const QVariant& a, const QVariant& b) {
            // This branch also serves an empty or unknown sort word, so views are the default
            // order.
            return number(a, "ViewNum") > number(b, "ViewNum");
        });
    // Paging comes last, after filtering and sorting; cutting earlier would sort each page by
    // itself instead of the whole result.
    return CommandReply::ok(seeded::page(shopAnswers(found), c.params));
});

// Six items of the kind, the most viewed first; all kinds for an empty "cate".
const HandlerRegistration shopRecom("SKINRECOM", [](CommandContext& c) {
    // The list is a local one, so sorting it leaves the catalogue's own order as it is. With fewer
    // than six products in the kind, the answer is simply shorter.
    QVariantList all = productsOfKind(c.service, text(c.params, QStringLiteral("cate")));
    std::stable_sort(all.begin(), all.end(), [](const QVariant& a, const QVariant& b) {
        return text(a.toMap(), QStringLiteral("ViewNum")).toLongLong() >
               text(b.toMap(), QStringLiteral("ViewNum")).toLongLong();
    });
    return CommandReply::ok(shopAnswers(all.mid(0, 6)));
});

// Looks a line up by its product ("ProId"), not by the line's own "id", which is what SKINDELCART
// and SKINCREATEORDER take. Mixing the two up would find the wrong line or none.
std::optional<QVariantMap> bagLineOf(LocalService& service, const QString& uid, const QString& productId) {
    for (const QVariant& v : ds::bagOf(service, uid))
        if (text(v.toMap(), QStringLiteral("ProId")) == productId)
            return v.toMap();
    return std::nullopt;
}

const HandlerRegistration shopDetail("SKINDETAIL", [](CommandContext& c) {
    const std::optional<QVariantMap> p = ds::product(c.service, text(c.params, QStringLiteral("sid")));
    if (!p)
        return CommandReply::fail(-1, QStringLiteral("该装扮已下架或不存在"));
    // The detail starts from the raw entry instead of productAnswer, so the catalogue's internal
    // keys have to be taken out here by hand. A new internal key needs adding to this list.
    QVariantMap data = *p;
    for (const char* key : {"source", "order", "noCate", "subKinds"})
        data.remove(QString::fromUtf8(key));
    // Asks the product, not the answer, because "noCate" has just been removed from the answer.
    if (p->value(QStringLiteral("noCate")).toBool())
        data.remove(QStringLiteral("Cate1"));
    data.insert(QStringLiteral("inCart"),
                flagText(bagLineOf(c.service, ds::uidOf(c), text(*p, QStringLiteral("id"))).has_value()));
    // The two texts are joined, not added: a "SourceUid" of "123" shows as "88123".
    data.insert(QStringLiteral("SourceShowUid"),
                QString(QStringLiteral("88") + text(*p, QStringLiteral("SourceUid"))));
    // "lastKits" stays for a collection and is dropped for products of other kinds.
    if (ds::kindOf(*p) != QStringLiteral("收藏集"))
        data.remove(QStringLiteral("lastKits"));
    return CommandReply::ok(data);
});

const HandlerRegistration shopCarts("SKINCARTS", [](CommandContext& c) {
    QVariantMap data;
    data.insert(QStringLiteral("carts"), ds::bagOf(c.service, ds::uidOf(c)));
    return CommandReply::ok(data);
});

// A quantity of 1 to 99; only a multi-buy prop takes more than one.
std::optional<qint64> quantityOf(const QVariantMap& params, const QVariantMap& product) {
    // The flag tells a real number from text that merely converts to 0. With it, "", "abc", "0"
    // and "100" all give nothing; "2" passes for a product whose "IsMultiBuy" is "1" and is
    // refused for others, while "1" passes for both.
    bool ok = false;
    const qint64 q = text(params, QStringLiteral("quantity")).toLongLong(&ok);
    if (!ok || q < 1 || q > 99)
        return std::nullopt;
    if (q > 1 && text(product, QStringLiteral("IsMultiBuy")) != QLatin1String("1"))
        return std::nullopt;
    return q;
}

const HandlerRegistration shopAddCart("SKINADDCART", [](CommandContext& c) {
    const QString uid = ds::uidOf(c);
    const std::optional<QVariantMap> p = ds::product(c.service, text(c.params, QStringLiteral("sid")));
    if (!p)
        return CommandReply::fail(-1, QStringLiteral("该装扮已下架或不存在"));
    const std::optional<qint64> q = quantityOf(c.params, *p);
    if (!q)
        return CommandReply::fail(-1, QStringLiteral("购买数量有误"));
    // A VIP product is refused before the bag is touched, unless the member's VIP state is "1".
    if (text(*p, QStringLiteral("IsVIP")) == QLatin1String("1") && ds::vipStateOf(c) != QLatin1String("1"))
        return CommandReply::fail(-1, QStringLiteral("非VIP无法购买此装扮"));
    // Adding a product that already has a line is refused rather than raising its quantity;
    // SKINMODCART is the way to change it. This keeps SKINMODCART's search by product clear, as it
    // stops at the first match.
    if (bagLineOf(c.service, uid, text(*p, QStringLiteral("id"))))
        return CommandReply::fail(-1, QStringLiteral("已在购物袋中"));
    QVariantList lines = ds::bagOf(c.service, uid);
    lines.append(ds::bagLine(c.service, uid, *p, *q));
    ds::storeBag(c.service, uid, lines);
    return CommandReply::ok(true, QStringLiteral("已加入购物袋"));
});

const HandlerRegistration shopModCart("SKINMODCART", [](CommandContext& c) {
    const QString uid = ds::uidOf(c);
    const QString sid = text(c.params, QStringLiteral("sid"));
    const std::optional<QVariantMap> p = ds::product(c.service, sid);
    if (!p)
        return CommandReply::fail(-1, QStringLiteral("该装扮已下架或不存在"));
    const std::optional<qint64> q = quantityOf(c.params, *p);
    if (!q)
        return CommandReply::fail(-1, QStringLiteral("购买数量有误"));
    QVariantList lines = ds::bagOf(c.service, uid);
    // toMap gives a copy, so the changed line must be put back into the list and the list stored
    // before it counts. The first line of the product ends the loop; without one, nothing is
    // stored and the command fails.
    for (QVariant& v : lines) {
        QVariantMap line = v.toMap();
        if (text(line, QStringLiteral("ProId")) != sid)
            continue;
        line.insert(QStringLiteral("Quantity"), QString::number(*q));
        v = line;
        ds::storeBag(c.service, uid, lines);
        return CommandReply::ok(true, QStringLiteral("修改成功"));
    }
    return CommandReply::fail(-1, QStringLiteral("购物袋中没有该装扮"));
});

// Line ids, comma-separated; an id that is not in the bag is passed over. No id at all is no
// deletion but still answers done, as the server does.
const HandlerRegistration shopDelCart("SKINDELCART", [](CommandContext& c) {
    const QString uid = ds::uidOf(c);
    // Empty parts are skipped, so "5,,7" names two lines and an empty text names none, in which
    // case the bag is stored again unchanged.
    const QStringList ids = text(c.params, QStringLiteral("ids")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QVariantList kept;
    for (const QVariant& v : ds::bagOf(c.service, uid))
        if (!ids.contains(text(v.toMap(), QStringLiteral("id"))))
            kept.append(v);
    ds::storeBag(c.service, uid, kept);
    return CommandReply::ok(true, QStringLiteral("删除成功"));
});

// The order bills the named bag lines at their price times quantity; paying it takes them out
// of the bag.
const HandlerRegistration shopCreateOrder("SKINCREATEORDER", [](CommandContext& c) {
    const QString uid = ds::uidOf(c);
    const QString payment = text(c.params, QStringLiteral("payment"));
    if (!QStringList{QStringLiteral("wxpay"), QStringLiteral("alipay"), QStringLiteral("kvpay")}.contains(
            payment))
        return CommandReply::fail(-1, QStringLiteral("支付方式有误"));
    const QStringList ids = text(c.params, QStringLiteral("ids")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (ids.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请选择要购买的装扮"));
    const QVariantList bag = ds::bagOf(c.service, uid);
    QVariantList billed;
    qint64 totalFen = 0;
    // Each named line must still be in the bag. One missing id fails the whole command, and as the
    // order is created after the loop, nothing is left half billed.
    for (const QString& id : ids) {
        const auto line = std::find_if(bag.cbegin(), bag.cend(), [&id](const QVariant& v) {
            return text(v.toMap(), QStringLiteral("id")) == id;
        });
        if (line == bag.cend())
            return CommandReply::fail(-1, QStringLiteral("购物袋已变化，请刷新后重试"));
        const QVariantMap l = line->toMap();
        const qint64 q = std::max<qint64>(1, text(l, QStringLiteral("Quantity")).toLongLong());
        // The sum is kept in whole fen to avoid rounding. For a price that fenOf reads as 1250, a
        // quantity of 3 adds 3750.
        totalFen += payments::fenOf(text(l, QStringLiteral("Price"))).value_or(0) * q;
        billed.append(l);
    }
    // The paid effect gets the service and the order but no command context, so the member and the
    // billed lines must travel in the order's details. The bag itself is not changed here: an
    // unpaid order leaves its lines where they are.
    QVariantMap details;
    details.insert(QStringLiteral("uid"), uid);
    details.insert(QStringLiteral("lines"), billed);
    details.insert(QStringLiteral("payment"), payment);
    return CommandReply::ok(payments::create(c, kShopOrder, totalFen, details));
});

// A paid bag order makes its items the member's and leaves the bag without them.
const bool shopPaid =
    payments::registerPaidEffect("SKINCREATEORDER", [](LocalService& s, const QVariantMap& order) {
        const QVariantMap details = order.value(QStringLiteral("details")).toMap();
        const QString uid = text(details, QStringLiteral("uid"));
        QStringList bought;
        // Works from the lines as they were billed, not from the bag of the moment, so a quantity
        // changed after ordering does not alter what is received. The line's id is noted before
        // the product lookup, so a line leaves the bag even when its product is no longer in the
        // catalogue.
        for (const QVariant& v : details.value(QStringLiteral("lines")).toList()) {
            const QVariantMap line = v.toMap();
            bought.append(text(line, QStringLiteral("id")));
            if (const auto p = ds::product(s, text(line, QStringLiteral("ProId"))))
                ds::own(s, uid, *p, std::max<qint64>(1, text(line, QStringLiteral("Quantity")).toLongLong()),
                        order.value(QStringLiteral("BookNumber")).toString());
        }
        // The bag is read afresh and just the billed ids are dropped, so lines added between
        // ordering and paying stay.
        QVariantList kept;
        for (const QVariant& v : ds::bagOf(s, uid))
            if (!bought.contains(text(v.toMap(), QStringLiteral("id"))))
                kept.append(v);
        ds::storeBag(s, uid, kept);
    });

// The member's posts and works show the pendant they wear ("" for none).
void spreadPendant(CommandContext& c, const QString& uid) {
    // Posts and works carry their own copy of the author's pendant, so this must run after
    // ds::wear; run before it, it would spread the previous pendant.
    const QString pendant = ds::wornPendant(c.service, uid);
    for (const char* key : posts::kContent) {
        QVariantList items = posts::list(c, key);
        // Remembers whether the list holds anything of this member's, so that lists without a
        // match are not stored again.
        bool changed = false;
        for (QVariant& v : items) {
            QVariantMap item = v.toMap();
            if (text(item, QStringLiteral("mbr_id")) != uid)
                continue;
            item.insert(QStringLiteral("mbr_SkinAvatarImage"), pendant);
            v = item;
            changed = true;
        }
        if (changed)
            posts::store(c, key, items);
    }
}

// USEDSKIN: wears the owned products named by "pid" (comma-separated), each in its own kind; a
// "pid" of "0" with a "cate" puts that kind back to its default. Only owned products are worn.
const HandlerRegistration shopWear("USEDSKIN", [](CommandContext& c) {
    const QString uid = ds::uidOf(c);
    const QString cate = text(c.params, QStringLiteral("cate"));
    const QStringList ids = text(c.params, QStringLiteral("pid")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (ids.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 pid"));
    // Just a lone "0" means the default. In "0,5" the "0" is treated as a product id like the
    // other and must pass the ownership check.
    if (ids == QStringList{QStringLiteral("0")}) {
        // The word "null" is treated like a missing "cate", so it never reaches ds::wear as the
        // name of a kind.
        if (cate.isEmpty() || cate == QLatin1String("null"))
            return CommandReply::fail(-1, QStringLiteral("缺少参数 cate"));
        ds::wear(c.service, uid, cate, QStringLiteral("0"));
        spreadPendant(c, uid);
        return CommandReply::ok(true, QStringLiteral("更换成功"));
    }
    // Products are checked and collected first and worn in a second loop. If one of several ids is
    // unknown or not owned, the command fails with the member's outfit unchanged.
    QList<QVariantMap> wearing;
    for (const QString& id : ids) {
        const std::optional<QVariantMap> p = ds::product(c.service, id);
        if (!p || !ds::owns(c.service, uid, id))
            return CommandReply::fail(-1, QStringLiteral("尚未拥有该装扮"));
        wearing.append(*p);
    }
    for (const QVariantMap& p : wearing)
        ds::wear(c.service, uid, ds::kindOf(p), text(p, QStringLiteral("id")));
    spreadPendant(c, uid);
    return CommandReply::ok(true, QStringLiteral("更换成功"));
});

// The membership mall: this season's gifts (a collection with its theme, bubble, pendant and two
// frames), the newest members' items.
const HandlerRegistration shopVipIndex("VIPINDEX", [](CommandContext& c) {
    QVariantList vipItems;
    for (const QVariant& v : ds::products(c.service))
        if (text(v.toMap(), QStringLiteral("IsVIP")) == QLatin1String("1"))
            vipItems.append(v);
    QVariantList gifts;
    // The order of the kinds here is the order of the gifts in the answer. Up to one product is
    // taken of each kind and two of "边框", first in the catalogue first, which makes six at most; a
    // kind without VIP products is passed over.
    for (const QString& kind : {QStringLiteral("收藏集"), QStringLiteral("主题"), QStringLiteral("气泡"),
                                QStringLiteral("挂件"), QStringLiteral("边框")}) {
        int taken = 0;
        for (const QVariant& v : vipItems)
            if (ds::kindOf(v.toMap()) == kind && taken < (kind == QStringLiteral("边框") ? 2 : 1)) {
                gifts.append(ds::productAnswer(v.toMap()));
                ++taken;
            }
    }
    // Newest here goes by the catalogue's "order" number, highest first, unlike SKINSEARCH, which
    // goes by id. The sort works on a copy, and up to eight products of it are answered.
    QVariantList newest = vipItems;
    std::stable_sort(newest.begin(), newest.end(), [](const QVariant& a, const QVariant& b) {
        return text(a.toMap(), QStringLiteral("order")).toLongLong() >
               text(b.toMap(), QStringLiteral("order")).toLongLong();
    });
    QVariantMap data;
    data.insert(QStringLiteral("hasVIPCard"), flagText(vipVoucherOf(c.service, ds::uidOf(c)).has_value()));
    data.insert(QStringLiteral("VIPState"), ds::vipStateOf(c));
    data.insert(QStringLiteral("adContent"), ds::dressSeed(c.service).value(QStringLiteral("vipAdContent")));
    data.insert(QStringLiteral("giftSkins"), gifts);
    data.insert(QStringLiteral("newSkins"), shopAnswers(newest.mid(0, 8)));
    return CommandReply::ok(data);
});

} // namespace
} // namespace local
