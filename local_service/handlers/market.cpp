// The marketplace: every goods list narrowed by its filters, the goods detail with the demo
// member's likes, favourites, restock notices and browsing history, recent buyers, reviews, the
// two preview rows, hot keywords and category tags, pinning one's own goods and sharing goods
// as a post in the feed.
#include "goods_publishing.h"
#include "market_state.h"
#include "members_state.h"
#include "orders_state.h"
#include "payments.h"
#include "topics_state.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>

namespace local {
namespace {

using seeded::text;

// Compares with the demo session's id alone, so liking, pinning and sharing are refused under any
// other session id.
bool marketSignedIn(const CommandContext& c) {
    return c.sessionId == LocalService::demoSession();
}

// Prices are compared as whole fen, which avoids rounding of fractions. A price that fenOf cannot
// read counts as 0, so it sorts as the cheapest and fits a range that starts at 0.
qint64 goodsPriceFen(const QVariantMap& g) {
    return payments::fenOf(text(g, QStringLiteral("Price"))).value_or(0);
}

// Only the exact text "0" means sold out; goods with an empty count still pass as in stock.
bool goodsSoldOut(const QVariantMap& g) {
    return text(g, QStringLiteral("overNum")) == QLatin1String("0");
}

bool isChowkGoods(const QVariantMap& g) {
    return text(g, QStringLiteral("GroupId")) != QLatin1String("machine");
}

// "0-49", "1000以上": whole yuan, both bounds included.
bool goodsInPriceRange(const QVariantMap& g, const QString& range) {
    // The yuan bounds are multiplied by 100 to meet the price in fen: "0-49" admits 0 to 4900 fen,
    // and "1000以上" loses its last two characters and admits 100000 fen and more. A range in
    // neither form filters nothing.
    const qint64 fen = goodsPriceFen(g);
    if (range.endsWith(QStringLiteral("以上")))
        return fen >= range.chopped(2).toLongLong() * 100;
    const QStringList bounds = range.split(QLatin1Char('-'));
    if (bounds.size() != 2)
        return true;
    return fen >= bounds[0].toLongLong() * 100 && fen <= bounds[1].toLongLong() * 100;
}

// An empty or unknown category lets every goods item through. The categories overlap: a virtual
// item on consignment is in both "virtual" and "consignment", while "real" leaves out both kinds.
// "consignment" and "hotpick" do not look at GroupId, so "machine" goods can appear there.
bool goodsInCategory(const QVariantMap& g, const QString& cate) {
    const bool virtualGoods = text(g, QStringLiteral("Catetype")) == QLatin1String("1");
    const bool consignment = text(g, QStringLiteral("IsConsignment")) == QLatin1String("1");
    if (cate == QLatin1String("real"))
        return isChowkGoods(g) && !virtualGoods && !consignment;
    if (cate == QLatin1String("virtual"))
        return isChowkGoods(g) && virtualGoods;
    if (cate == QLatin1String("consignment"))
        return consignment;
    if (cate == QLatin1String("hotpick"))
        return text(g, QStringLiteral("IsHot")) == QLatin1String("1");
    return true;
}

bool goodsHasTag(const QVariantMap& g, const QString& tags) {
    // Both the ASCII and the full-width comma part the tags, and empty parts are dropped, so ","
    // alone filters nothing.
    const QStringList wanted = tags.split(QRegularExpression(QStringLiteral("[,，]")), Qt::SkipEmptyParts);
    if (wanted.isEmpty())
        return true;
    const QString own = text(g, QStringLiteral("CateTag"));
    // One match among the wanted tags is enough. Tags stands in only when CateTag is empty, and it
    // is compared as one whole string, not split.
    return wanted.contains(own.isEmpty() ? text(g, QStringLiteral("Tags")) : own);
}

// A plain substring match in any of the four fields; it minds the case of Latin letters.
bool goodsMatchKeyword(const QVariantMap& g, const QString& keyword) {
    for (const char* key : {"Title", "Description", "Tags", "CateTag"})
        if (text(g, QString::fromUtf8(key)).contains(keyword))
            return true;
    return false;
}

// Every filter the goods lists, the search, the history and the feeds send.
QVariantList filteredGoods(CommandContext& c) {
    const QVariantMap& p = c.params;
    const QString sort = text(p, QStringLiteral("sort"));
    const QVariantList source = market::catalogue(c);
    // The history returns early in the order viewedGoods gives, so neither the filters nor the
    // sorting below touch it. Viewed goods that can no longer be found are left out.
    if (sort == QLatin1String("history")) {
        QVariantList viewed;
        for (const QVariant& id : market::viewedGoods(c))
            if (const QVariantMap g = market::goodsById(c, id.toString()); !g.isEmpty())
                viewed.append(g);
        return viewed;
    }
    const QString keyword = text(p, QStringLiteral("keyword"));
    const QString cate = text(p, QStringLiteral("goodCate"));
    const QString tags = text(p, QStringLiteral("goodTag"));
    const QString range = text(p, QStringLiteral("goodPrice"));
    const QString model = text(p, QStringLiteral("goodModel"));
    const QString sign = text(p, QStringLiteral("memberSign"));
    const QString templ = text(p, QStringLiteral("hasTemplate"));
    const bool onSale = text(p, QStringLiteral("isOnSell")) == QLatin1String("1");
    const QString topic = text(p, QStringLiteral("tid"));
    // Looked up once, before the loop. An empty list is ambiguous, so the loop tests the topic
    // itself: no topic means no filter, while a topic without goods gives an empty result.
    const QStringList topicGoods = topic.isEmpty() ? QStringList() : topics::goodsOf(c, topic);
    QVariantList out;
    for (const QVariant& v : source) {
        const QVariantMap g = v.toMap();
        if (!keyword.isEmpty() && !goodsMatchKeyword(g, keyword))
            continue;
        if (!topic.isEmpty() && !topicGoods.contains(text(g, QStringLiteral("id"))))
            continue;
        if (!goodsInCategory(g, cate) || !goodsHasTag(g, tags))
            continue;
        if (!range.isEmpty() && !goodsInPriceRange(g, range))
            continue;
        // Anything but "0" counts as custom, an empty PreSale too.
        const bool custom = text(g, QStringLiteral("PreSale")) != QLatin1String("0");
        if ((model == QLatin1String("custom") && !custom) || (model == QLatin1String("finished") && custom))
            continue;
        // The curated list is narrowed by the kind of creator; "all" is every curated goods item.
        if (!sign.isEmpty() &&
            (text(g, QStringLiteral("IsHot")) != QLatin1String("1") ||
             (sign != QLatin1String("all") && text(g, QStringLiteral("memberSign")) != sign)))
            continue;
        const bool templated = text(g, QStringLiteral("hasTemplate")) == QLatin1String("1");
        if ((templ == QLatin1String("has") && !templated) || (templ == QLatin1String("none") && templated))
            continue;
        if (onSale && goodsSoldOut(g))
            continue;
        // "follow" is both a filter and an order: only goods of sellers the member follows stay,
        // and the sort below puts the newest first.
        if (sort == QLatin1String("follow") &&
            members::follow(c, text(g, QStringLiteral("mbr_Uid"))) != QLatin1String("1"))
            continue;
        out.append(g);
    }
    // A count that is missing or not a number reads as 0 and so sorts last in the descending
    // orders.
    const auto number = [](const QVariantMap& g, const char* key) {
        return text(g, QString::fromUtf8(key)).toLongLong();
    };
    // Goods pinned by their seller count as changed when they were pinned.
    const QVariantMap topped = c.service.state().value(QString::fromUtf8(market::kTopped)).toMap();
    // The pin time replaces ModifyTime, so both must be in Unix seconds: goods changed at 1000 and
    // pinned at 5000 sort as 5000. Pins therefore matter only to the "new" and "follow" orders.
    const auto modified = [&](const QVariantMap& g) {
        return topped.value(text(g, QStringLiteral("id")), number(g, "ModifyTime")).toLongLong();
    };
    const bool descending = text(p, QStringLiteral("priceDesc")) == QLatin1String("true");
    // The sort is stable, so goods with equal keys keep the catalogue's order from one request to
    // the next, which keeps the pages cut from it consistent. Each comparison has to stay strict,
    // since std::stable_sort requires that equal items are not ordered before each other. Any sort
    // name not listed here falls to the view count.
    std::stable_sort(out.begin(), out.end(), [&](const QVariant& a, const QVariant& b) {
        const QVariantMap x = a.toMap(), y = b.toMap();
        if (sort == QLatin1String("new") || sort == QLatin1String("follow"))
            return modified(x) > modified(y);
        if (sort == QLatin1String("sales"))
            return number(x, "SellNum") > number(y, "SellNum");
        if (sort == QLatin1String("price"))
            return descending ? goodsPriceFen(x) > goodsPriceFen(y) : goodsPriceFen(x) < goodsPriceFen(y);
        return number(x, "ViewNum") > number(y, "ViewNum");
    });
    return out;
}

// Shared by the goods lists and the review pages: a list with nothing in it gets the empty reply
// instead of a page with no rows.
CommandReply goodsPageOrEmpty(const QVariantList& items, const QVariantMap& params) {
    if (items.isEmpty())
        return CommandReply::empty();
    return CommandReply::ok(seeded::page(items, params));
}

const HandlerRegistration allGoodsList("ALLGOODS", [](CommandContext& c) {
    return goodsPageOrEmpty(filteredGoods(c), c.params);
});

// Fills each row with the first four fitting goods in seed order. A kind with no goods still
// answers with an empty list, so both keys are present in every reply.
const HandlerRegistration twoRowGoodsAnswer("TWOROWGOODS", [](CommandContext& c) {
    const bool onSale = text(c.params, QStringLiteral("isOnSell")) == QLatin1String("1");
    QVariantList real, virtualGoods;
    for (const QVariant& v : market::seed(c).value(QStringLiteral("goods")).toList()) {
        const QVariantMap g = v.toMap();
        if (!isChowkGoods(g) || (onSale && goodsSoldOut(g)))
            continue;
        // Only Catetype decides the row here, so consignment goods that are not virtual go into
        // the real row, unlike in goodsInCategory.
        QVariantList& row = text(g, QStringLiteral("Catetype")) == QLatin1String("1") ? virtualGoods : real;
        if (row.size() < 4)
            row.append(g);
    }
    return CommandReply::ok(
        QVariantMap{{QStringLiteral("realGoods"), real}, {QStringLiteral("virtualGoods"), virtualGoods}});
});

// The member's goods on sale, offered as a topic's related goods, count what was sold as every
// other list of them does.
const HandlerRegistration sellGoodsList("GETSELLGOODS", [](CommandContext& c) {
    QVariantList rows = c.service.seed(QStringLiteral("commerce"))
                            .value(QStringLiteral("answers"))
                            .toMap()
                            .value(QStringLiteral("GETSELLGOODS"))
                            .toList();
    for (QVariant& v : rows) {
        QVariantMap g = v.toMap();
        market::countSold(c.service, g);
        // countSold worked on a copy of the row, so it must be written back to reach the reply.
        v = g;
    }
    return CommandReply::ok(rows);
});

const HandlerRegistration goodsNewNotice("GETNEWNOTICE", [](CommandContext&) {
    return CommandReply::ok(QVariantMap{{QStringLiteral("isNew"), QStringLiteral("1")}});
});

const HandlerRegistration goodsCateTags("GETCATETAGS", [](CommandContext& c) {
    return CommandReply::ok(market::seed(c).value(QStringLiteral("cateTags")));
});

const HandlerRegistration goodsHotWords("HOTSHOPKEYWORDS", [](CommandContext& c) {
    return CommandReply::ok(market::seed(c).value(QStringLiteral("hotKeywords")));
});

// The reviews of a goods item: what its buyers wrote with their orders, newest first, then the
// seeded ones of that item.
QVariantList goodsReviewsOf(LocalService& service, const QString& id) {
    // goodsDetailAnswer counts this same list for ReviewNum, so the number on the detail agrees
    // with what GOODSREVIEWS pages through.
    QVariantList items = market::writtenReviews(service, id);
    for (const QVariant& v : service.seed(QStringLiteral("market")).value(QStringLiteral("reviews")).toList())
        if (text(v.toMap(), QStringLiteral("ProId")) == id)
            items.append(v);
    return items;
}

// The detail of a catalogue item: its list fields under the detail's names, the defaults, the
// seeded state of the item and what the member did with it. Opening it counts as a visit.
const HandlerRegistration goodsDetailAnswer("CHOWKDETAIL", [](CommandContext& c) {
    const QString id = text(c.params, QStringLiteral("id"));
    const QVariantMap g = id.isEmpty() ? QVariantMap() : market::goodsById(c, id);
    if (g.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("商品不存在或已下架"));
    // The detail is built in layers. Inserting a map overwrites the keys already present, so the
    // later layer wins: defaults, list fields, derived values, the item's seeded details, the
    // seller's quick edit, the seller's card and last the member's marks. Moving a layer changes
    // which value is shown.
    QVariantMap d = market::seed(c).value(QStringLiteral("detailDefaults")).toMap();
    d.insert(g);
    d.insert(QStringLiteral("Uid"), text(g, QStringLiteral("mbr_Uid")));
    d.insert(QStringLiteral("mbr_face"), text(g, QStringLiteral("mbr_Face")));
    // Banner and shareImage keep the single picture of the list, because PicPath turns into a list
    // of pictures below.
    d.insert(QStringLiteral("Banner"), text(g, QStringLiteral("PicPath")));
    d.insert(QStringLiteral("shareImage"), text(g, QStringLiteral("PicPath")));
    // Two of the seeded detail pictures, the same two for the same goods.
    const QVariantList pictures = market::seed(c).value(QStringLiteral("detailPictures")).toList();
    if (!pictures.isEmpty()) {
        // The id picks the start and the next picture follows, wrapping at the end. With five
        // pictures, id 10007 gives 2 and so pictures 2 and 3, while id 10009 gives 4 and so
        // pictures 4 and 0. An id that is not a number starts at 0, and a single seeded picture is
        // shown twice.
        const qsizetype first = id.toLongLong() % pictures.size();
        d.insert(QStringLiteral("PicPath"),
                 QVariantList{pictures.at(first), pictures.at((first + 1) % pictures.size())});
    }
    // "0" from 99 yuan up or for virtual goods, else "1": 98.99 yuan is 9899 fen and gives "1".
    d.insert(QStringLiteral("ShipFeeType"),
             goodsPriceFen(g) >= 9900 || text(g, QStringLiteral("Catetype")) == QLatin1String("1")
                 ? QStringLiteral("0")
                 : QStringLiteral("1"));
    // Comes after the derived values so that the seed can override any of them for one item, and
    // before the IsMAd test so that it can set that flag too.
    d.insert(market::seed(c).value(QStringLiteral("details")).toMap().value(id).toMap());
    // Three variants are made up from the item's own id: "123" gives "12301", "12302" and "12303".
    if (text(d, QStringLiteral("IsMAd")) == QLatin1String("1"))
        d.insert(QStringLiteral("Skus"),
                 QVariantList{QVariantMap{{QStringLiteral("id"), QString(id + QStringLiteral("01"))}},
                              QVariantMap{{QStringLiteral("id"), QString(id + QStringLiteral("02"))}},
                              QVariantMap{{QStringLiteral("id"), QString(id + QStringLiteral("03"))}}});
    // What the seller changed in an online edit.
    d.insert(goods_publishing::quickEditOf(c.service, id));
    d.insert(QStringLiteral("ReviewNum"), QString::number(goodsReviewsOf(c.service, id).size()));
    // The seller's rating takes in every review its buyers wrote here.
    const QString seller = text(g, QStringLiteral("mbr_Uid"));
    // Each seeded seller's card is its own, the same on every goods item it sells.
    d.insert(market::seed(c).value(QStringLiteral("sellerCards")).toMap().value(seller).toMap());
    // Summed over the reviews of all goods, not just this one, since the rating belongs to the
    // seller.
    qint64 written = 0;
    double stars = 0;
    for (const QVariant& of : c.service.state().value(QString::fromUtf8(market::kReviews)).toMap())
        for (const QVariant& v : of.toList())
            if (text(v.toMap(), QStringLiteral("sellerUid")) == seller) {
                ++written;
                stars += text(v.toMap(), QStringLiteral("Star")).toDouble();
            }
    // A seller with an account here has the figures of its own trades, not the seeded seller's.
    if (!own::isDemo(seller) && !settings::memberByUid(c.service, seller).isEmpty()) {
        qint64 waiting = 0;
        // Orders are read only when the state holds some; otherwise the count stays 0.
        for (const QVariant& v : orders::held(c.service) ? orders::all(c.service) : QVariantList()) {
            const QVariantMap o = v.toMap();
            // The comparison adds 1 for each order in which this member is the seller and which
            // still waits to be shipped, and 0 for the rest.
            waiting += orders::sideOf(o, seller) == orders::Side::Seller &&
                       orders::inFilter(o, orders::Side::Seller, QStringLiteral("wait-ship"), {});
        }
        d.insert(QStringLiteral("WaitTotal"), QString::number(waiting));
        d.insert(QStringLiteral("TotalReview"), QString::number(written));
        // The plain average to one decimal: reviews of 4 and 5 stars give "4.5". With no review
        // yet the seller shows "5.0", which also avoids dividing by zero.
        d.insert(QStringLiteral("PreStar"),
                 written > 0 ? QString::number(stars / double(written), 'f', 1) : QStringLiteral("5.0"));
    } else if (written > 0) {
        // The seeded figures are read from the detail, so the seller's card must already be merged
        // in.
        const qint64 seeded = text(d, QStringLiteral("TotalReview")).toLongLong();
        const double star = text(d, QStringLiteral("PreStar")).toDouble();
        d.insert(QStringLiteral("TotalReview"), QString::number(seeded + written));
        // A weighted average: 10 seeded reviews at 4.8 and two written ones of 5 and 3 stars give
        // (48 + 8) / 12, shown as "4.7" over 12 reviews. The divisor cannot be zero, as this
        // branch needs at least one written review.
        d.insert(QStringLiteral("PreStar"),
                 QString::number((star * double(seeded) + stars) / double(seeded + written), 'f', 1));
    }
    // The marks come last, because each passes on the seeded value that the layers above left in
    // the detail.
    d.insert(QStringLiteral("isUp"), market::mark(c, market::kLikes, id, text(d, QStringLiteral("isUp"))));
    d.insert(QStringLiteral("isWish"),
             market::mark(c, market::kWishes, id, text(d, QStringLiteral("isWish"))));
    d.insert(QStringLiteral("IsRestockNotice"),
             market::mark(c, market::kRestock, id, text(d, QStringLiteral("IsRestockNotice"))));
    QVariantList viewed = market::viewedGoods(c);
    // Removing the id before putting it in front keeps each item once in the history, with the
    // latest visit first. Failed lookups returned earlier and leave no trace here.
    viewed.removeAll(id);
    viewed.prepend(id);
    market::storeViewedGoods(c, viewed);
    return CommandReply::ok(d);
});

// Goods without seeded buyers get a total of "0" and an empty list, not an error.
const HandlerRegistration goodsBuyers("GOODSSELLBYMEMBER", [](CommandContext& c) {
    const QVariantMap seededBuyers = market::seed(c).value(QStringLiteral("buyers")).toMap();
    const QString id = text(c.params, QStringLiteral("id"));
    if (seededBuyers.contains(id))
        return CommandReply::ok(seededBuyers.value(id));
    return CommandReply::ok(QVariantMap{{QStringLiteral("total"), QStringLiteral("0")},
                                        {QStringLiteral("members"), QVariantList{}}});
});

const HandlerRegistration goodsReviewPages("GOODSREVIEWS", [](CommandContext& c) {
    return goodsPageOrEmpty(goodsReviewsOf(c.service, text(c.params, QStringLiteral("id"))), c.params);
});

const HandlerRegistration goodsLike("MBGOODSUP", [](CommandContext& c) {
    const QString id = text(c.params, QStringLiteral("id"));
    if (!marketSignedIn(c))
        return CommandReply::fail(-1, QStringLiteral("请先登录"));
    const QVariantMap g = market::goodsById(c, id);
    if (g.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("商品不存在或已下架"));
    // The command is a toggle: it sets the opposite of what the detail shows. The seeded value has
    // to be taken into account, so that the first press on goods seeded as liked takes the like
    // away instead of setting it again.
    const bool now =
        market::mark(c, market::kLikes, id, market::seededDetailValue(c, id, "isUp")) != QLatin1String("1");
    market::setMark(c, market::kLikes, id, now);
    return CommandReply::ok(true);
});

const HandlerRegistration goodsRestock("RESTOCKNOTICE", [](CommandContext& c) {
    const QString id = text(c.params, QStringLiteral("gid"));
    if (market::goodsById(c, id).isEmpty())
        return CommandReply::fail(-1, QStringLiteral("商品不存在或已下架"));
    // Not a toggle like MBGOODSUP: asking again leaves the notice set.
    market::setMark(c, market::kRestock, id, true);
    return CommandReply::ok(true);
});

// One's own goods only: it goes to the front of the newest goods.
const HandlerRegistration goodsTopMine("TOPMEGOODS", [](CommandContext& c) {
    const QString id = text(c.params, QStringLiteral("id"));
    const QVariantMap g = market::goodsById(c, id);
    // Unknown goods, a missing sign-in and another seller's goods all get the same answer.
    if (g.isEmpty() || !marketSignedIn(c) || text(g, QStringLiteral("mbr_Uid")) != orders::viewerUid(c))
        return CommandReply::fail(-1, QStringLiteral("只能置顶自己的商品"));
    QVariantMap topped = c.service.state().value(QString::fromUtf8(market::kTopped)).toMap();
    // Pinning again overwrites the earlier time, so the goods move to the front once more. The
    // time is in seconds because filteredGoods compares it with ModifyTime.
    topped.insert(id, QDateTime::currentSecsSinceEpoch());
    c.service.state().insert(QString::fromUtf8(market::kTopped), topped);
    return CommandReply::ok(true);
});

// A post of the kind "mbshop" heads the feed, by the demo member, showing the goods.
const HandlerRegistration goodsShareAsPost("SHAREGOODSDYNAMIC", [](CommandContext& c) {
    const QString id = text(c.params, QStringLiteral("id"));
    const QVariantMap g = market::goodsById(c, id);
    if (g.isEmpty() || !marketSignedIn(c))
        return CommandReply::fail(-1, QStringLiteral("分享失败"));
    QVariantList items = posts::list(c, posts::kPosts);
    // The counter lives in the state and is raised with each share, so sharing the same goods
    // twice gives two posts with different ids.
    const qint64 next = c.service.state().value(QStringLiteral("market.next_share"), 1).toLongLong();
    c.service.state().insert(QStringLiteral("market.next_share"), next + 1);
    // Padded to at least four digits: share 1 becomes "880001" and share 12 "880012". From 10000
    // on the id just grows longer.
    const QString proId = QStringLiteral("88%1").arg(next, 4, 10, QLatin1Char('0'));
    const QString sharer = settings::sessionUid(c);
    QVariantMap post = posts::newPost(c, sharer.isEmpty() ? QStringLiteral("10001") : sharer, proId,
                                      QStringLiteral("mbshop"));
    post.insert(QStringLiteral("GroupId"), QStringLiteral("mbshop"));
    // The goods id goes into ParentId and again into AttrId; proId is the id of the post itself.
    post.insert(QStringLiteral("ParentId"), id);
    // Title, pictures and prices are copied into the post as they stand at the moment of sharing.
    post.insert(QStringLiteral("Name_cn"), text(g, QStringLiteral("Title")));
    post.insert(QStringLiteral("BriefDescription_cn"), QStringLiteral("分享了一件好物"));
    post.insert(QStringLiteral("GoodsTitle"), text(g, QStringLiteral("Title")));
    post.insert(QStringLiteral("GoodsBanner"), text(g, QStringLiteral("PicPath")));
    post.insert(QStringLiteral("coverUrl"), text(g, QStringLiteral("PicPath")));
    post.insert(QStringLiteral("Price_0"), text(g, QStringLiteral("Price")));
    post.insert(QStringLiteral("PriceLeft"), text(g, QStringLiteral("PriceLeft")));
    post.insert(QStringLiteral("PriceRight"), text(g, QStringLiteral("PriceRight")));
    post.insert(QStringLiteral("AttrId"), id);
    post.insert(QStringLiteral("PicPath"), text(g, QStringLiteral("PicPath")));
    post.insert(QStringLiteral("shareTitle"), text(g, QStringLiteral("Title")));
    post.insert(QStringLiteral("shareImage"), text(g, QStringLiteral("PicPath")));
    post.insert(QStringLiteral("vdate"),
                QDateTime::currentDateTime().toString(QStringLiteral("MM-dd HH:mm")));
    // items is a local list, so the new post joins the feed only once the whole list is stored
    // again.
    items.prepend(post);
    posts::store(c, posts::kPosts, items);
    return CommandReply::ok(true);
});

} // namespace
} // namespace local
