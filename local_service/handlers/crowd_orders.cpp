// Crowdfunding after the sale: the initiator's campaigns and the backer's orders, the orders of a
// campaign with their totals and tiers, one order's detail for either party, and what each party
// does to it (ship by courier or online, confirm receipt, refund into the wallet, review, remove),
// plus a new tier for a running campaign. Every step checks that the member of the session is
// the party it belongs to, and its effect stays in the state.
//
// The campaigns' progress updates are posts by each initiator, made from the seed's "updates" on
// first use and then kept with every other post, so a like, a comment or a deletion of one keeps
// its effect; "CROWDSDYNAMIC" lists a campaign's updates, newest first.
#include "crowds_state.h"
#include "payments.h"
#include "posts_state.h"
#include "seeded.h"
#include "wallet_state.h"

#include <QDateTime>
#include <algorithm>

namespace local {
namespace {

using seeded::text;
namespace cs = crowds_state;

// Returns a copy, so changes to it are not stored. An unknown cid gives an empty map, in which
// tierOf then finds no tiers.
QVariantMap campaignOf(LocalService& service, const QString& cid) {
    const QVariantList list = cs::campaigns(service);
    const qsizetype i = cs::campaignIndex(list, cid);
    return i < 0 ? QVariantMap() : list[i].toMap();
}

// Tier ids are unique only within one campaign, since SAVECROWDGOODS numbers them per campaign. An
// order's ProId therefore means something only together with its Cid. No match gives an empty map.
QVariantMap tierOf(const QVariantMap& campaign, const QString& gid) {
    for (const QVariant& v : campaign.value(QStringLiteral("tiers")).toList())
        if (text(v.toMap(), QStringLiteral("id")) == gid)
            return v.toMap();
    return {};
}

// Only the first cover is used; a campaign without covers gives an empty path.
QString coverOf(const QVariantMap& campaign) {
    const QVariantList covers = campaign.value(QStringLiteral("covers")).toList();
    return covers.isEmpty() ? QString() : text(covers.first().toMap(), QStringLiteral("ThumbPath"));
}

// A member's name and face: the demo account, a seeded backer or a campaign's initiator.
std::pair<QString, QString> crowdMember(LocalService& service, const QString& uid) {
    const QVariantMap demo =
        service.seed(QStringLiteral("account")).value(QStringLiteral("login_answer")).toMap();
    if (uid == text(demo, QStringLiteral("Uid")))
        return {text(demo, QStringLiteral("FirstName")), text(demo, QStringLiteral("Face"))};
    const QVariantMap backers =
        service.seed(QStringLiteral("crowds")).value(QStringLiteral("backers")).toMap();
    // A seeded backer is a list of name then face. value() with an index past the end gives an
    // invalid variant, so a short list yields empty text instead of failing.
    if (backers.contains(uid)) {
        const QVariantList b = backers.value(uid).toList();
        return {b.value(0).toString(), b.value(1).toString()};
    }
    // Initiators have no table of their own here; the name and face come from the first campaign
    // that carries the uid.
    for (const QVariant& v : cs::campaigns(service)) {
        const QVariantMap c = v.toMap();
        if (text(c, QStringLiteral("MemberId")) == uid)
            return {text(c, QStringLiteral("FirstName")), text(c, QStringLiteral("Face"))};
    }
    // An unknown uid still gets a showable name, so callers need no failure case: uid "77" becomes
    // "用户77".
    return {QStringLiteral("用户") + uid, QStringLiteral("demo/avatar.png")};
}

// The flag also decides how the order is handled: a free tier shows the backer's own amount as its
// price and never counts as waiting for shipping.
bool isFreeTier(const QVariantMap& tier) {
    return text(tier, QStringLiteral("IsConsignment")) == QLatin1String("1");
}

// What the backer paid: a free support's own amount, else the tier's price for each piece.
QString orderTotal(const QVariantMap& order, const QVariantMap& tier) {
    // An amount stored on the order wins over the tier, whatever the tier's price is.
    if (order.contains(QStringLiteral("TotalPay")))
        return text(order, QStringLiteral("TotalPay"));
    // A missing, zero or unreadable BuyNum counts as one piece. The product is taken in whole fen,
    // which avoids rounding: 1990 fen for 3 pieces is 5970 fen. A price that cannot be read counts
    // as 0.
    const qint64 pieces = std::max<qint64>(1, text(order, QStringLiteral("BuyNum")).toLongLong());
    return payments::textOf(payments::fenOf(text(tier, QStringLiteral("Price"))).value_or(0) * pieces);
}

// Shared by orderRow and orderDetail, so that the list and the detail give the same address
// fields.
const char* const kAddressKeys[] = {"AddrName", "AddrPhone", "Province", "City", "Area", "AddressLine1"};

// Joins an order with its campaign, its tier and its backer for the initiator's lists. Title and
// price are read from the tier as it is now, not from a copy kept in the order.
QVariantMap orderRow(LocalService& service, const QVariantMap& order) {
    const QVariantMap campaign = campaignOf(service, text(order, QStringLiteral("Cid")));
    const QVariantMap tier = tierOf(campaign, text(order, QStringLiteral("ProId")));
    const auto [name, face] = crowdMember(service, text(order, QStringLiteral("buyerUid")));
    QVariantMap row;
    for (const char* key :
         {"BookNumber", "ProId", "Cid", "LockState", "ShipState", "AfState", "ShipNum", "AccTime"})
        row.insert(QString::fromUtf8(key), text(order, QString::fromUtf8(key)));
    for (const char* key : kAddressKeys)
        row.insert(QString::fromUtf8(key), text(order, QString::fromUtf8(key)));
    row.insert(QStringLiteral("MemberId"), text(order, QStringLiteral("buyerUid")));
    row.insert(QStringLiteral("Name"), text(tier, QStringLiteral("Title")));
    row.insert(QStringLiteral("Amount"), text(order, QStringLiteral("BuyNum")));
    // For a priced tier this is the price of one piece, with the number of pieces beside it in
    // Amount: 3 pieces at 20 keep a Price of 20. For a free support it is the whole amount given.
    row.insert(QStringLiteral("Price"),
               isFreeTier(tier) ? orderTotal(order, tier) : text(tier, QStringLiteral("Price")));
    row.insert(QStringLiteral("FirstName"), name);
    row.insert(QStringLiteral("Face"), face);
    // The membership fields are the same constants for every backer and are not looked up.
    row.insert(QStringLiteral("MemberType"), QStringLiteral("1"));
    row.insert(QStringLiteral("VIPState"), QStringLiteral("0"));
    row.insert(QStringLiteral("VIPSkinColor"), QString());
    row.insert(QStringLiteral("SkinAvatarImage"), QString());
    return row;
}

// Without a review the result is an invalid variant, which PAGECROWDSREVIEWS uses to skip the
// order. The order's BookNumber can serve as the review's id because BUYERREVIEWCROWDSORDER allows
// one review per order.
QVariant reviewRecord(LocalService& service, const QVariantMap& order) {
    const QVariantMap review = order.value(QStringLiteral("review")).toMap();
    if (review.isEmpty())
        return {};
    const QString uid = text(order, QStringLiteral("buyerUid"));
    const auto [name, face] = crowdMember(service, uid);
    QVariantMap r;
    r.insert(QStringLiteral("Rid"), text(order, QStringLiteral("BookNumber")));
    r.insert(QStringLiteral("MemberId"), uid);
    r.insert(QStringLiteral("FirstName"), name);
    r.insert(QStringLiteral("Face"), face);
    r.insert(QStringLiteral("MemberType"), QStringLiteral("1"));
    r.insert(QStringLiteral("VIPState"), QStringLiteral("0"));
    r.insert(QStringLiteral("VIPSkinColor"), QString());
    r.insert(QStringLiteral("Images"), review.value(QStringLiteral("Images")).toList());
    r.insert(QStringLiteral("Star"), text(review, QStringLiteral("Star")));
    r.insert(QStringLiteral("Content"), text(review, QStringLiteral("Content")));
    r.insert(QStringLiteral("AccTime"), text(review, QStringLiteral("AccTime")));
    r.insert(QStringLiteral("Cid"), text(order, QStringLiteral("Cid")));
    return r;
}

// Only reads the state and builds the five parts of the answer: campaign, order, tier, delivery
// and review. The order holds just the ids Cid, ProId and buyerUid; everything about the campaign,
// the tier and the two members is looked up again on each call.
QVariantMap orderDetail(LocalService& service, const QVariantMap& order) {
    const QVariantMap campaign = campaignOf(service, text(order, QStringLiteral("Cid")));
    const QVariantMap tier = tierOf(campaign, text(order, QStringLiteral("ProId")));
    QVariantMap crowd;
    crowd.insert(QStringLiteral("id"), text(campaign, QStringLiteral("id")));
    crowd.insert(QStringLiteral("Title"), text(campaign, QStringLiteral("Title")));
    crowd.insert(QStringLiteral("Banner"), coverOf(campaign));
    crowd.insert(QStringLiteral("State"), text(campaign, QStringLiteral("State")));
    crowd.insert(QStringLiteral("EndTime"), text(campaign, QStringLiteral("EndTime")));

    const QString buyer = text(order, QStringLiteral("buyerUid"));
    // The order does not name its seller; that is the initiator of its campaign.
    const QString seller = text(campaign, QStringLiteral("MemberId"));
    const auto [buyerName, buyerFace] = crowdMember(service, buyer);
    const auto [sellerName, sellerFace] = crowdMember(service, seller);
    QVariantMap o;
    o.insert(QStringLiteral("buyerUid"), buyer);
    o.insert(QStringLiteral("buyerFirstName"), buyerName);
    o.insert(QStringLiteral("buyerFace"), buyerFace);
    o.insert(QStringLiteral("sellerUid"), seller);
    o.insert(QStringLiteral("sellerFirstName"), sellerName);
    o.insert(QStringLiteral("sellerFace"), sellerFace);
    for (const char* key : {"BookNumber", "ShipState", "AfState", "LockState", "FilePath"})
        o.insert(QString::fromUtf8(key), text(order, QString::fromUtf8(key)));
    for (const char* key : kAddressKeys)
        o.insert(QString::fromUtf8(key), text(order, QString::fromUtf8(key)));
    // Type, PayState and the payment method are constants for every order, while TotalPay and
    // IsConsignment are worked out from the order and its tier.
    o.insert(QStringLiteral("Type"), QStringLiteral("crowds"));
    o.insert(QStringLiteral("PayState"), QStringLiteral("SUCCESS"));
    o.insert(QStringLiteral("TotalPay"), orderTotal(order, tier));
    o.insert(QStringLiteral("PaymentMethod"), QStringLiteral("kvpay"));
    o.insert(QStringLiteral("PaymentMethodTitle"), QStringLiteral("钱包支付"));
    o.insert(QStringLiteral("IsConsignment"), isFreeTier(tier) ? QStringLiteral("1") : QStringLiteral("0"));
    // An order without a stored time gets fixed texts, the payment one minute after the order; one
    // with a time shows that same time for both.
    const QString placed = text(order, QStringLiteral("AccTime"));
    o.insert(QStringLiteral("AccTimeTitle"),
             placed.isEmpty() ? QStringLiteral("2026-10-28 10:00:00") : placed);
    o.insert(QStringLiteral("PayTimeTitle"),
             placed.isEmpty() ? QStringLiteral("2026-10-28 10:01:00") : placed);
    o.insert(QStringLiteral("SendTimeTitle"), QString());
    o.insert(QStringLiteral("FinishTimeTitle"), QString());
    o.insert(QStringLiteral("Files"), order.value(QStringLiteral("Files")).toList());

    // Mixes two sources: the description comes from the campaign's tier, but BuyNum is the
    // backer's own count from the order. ShipType "0" is titled as courier delivery, and any other
    // value as online delivery.
    QVariantMap t;
    t.insert(QStringLiteral("ProId"), text(tier, QStringLiteral("id")));
    for (const char* key :
         {"Title", "Description", "Banner", "Price", "StartTime", "StartTimeTitle", "ShipType"})
        t.insert(QString::fromUtf8(key), text(tier, QString::fromUtf8(key)));
    t.insert(QStringLiteral("BuyNum"), text(order, QStringLiteral("BuyNum")));
    t.insert(QStringLiteral("ShipTitle"), text(tier, QStringLiteral("ShipType")) == QLatin1String("0")
                                              ? QStringLiteral("快递发货")
                                              : QStringLiteral("线上发货"));

    // SHIPCROWDSORDERS fills these fields. Online delivery leaves them alone and puts its Files
    // and FilePath on the order instead.
    QVariantMap express;
    express.insert(QStringLiteral("ShipName"), text(order, QStringLiteral("ShipName")));
    express.insert(QStringLiteral("ShipNum"), text(order, QStringLiteral("ShipNum")));
    express.insert(QStringLiteral("Traces"), order.value(QStringLiteral("Traces")).toList());

    QVariantMap d;
    d.insert(QStringLiteral("crowd"), crowd);
    d.insert(QStringLiteral("order"), o);
    d.insert(QStringLiteral("tiers"), t);
    d.insert(QStringLiteral("express"), express);
    // The key is present even when there is no review; its value is then an invalid variant.
    d.insert(QStringLiteral("reviews"), reviewRecord(service, order));
    return d;
}

qsizetype orderIndex(const QVariantList& all, const QString& bookNumber) {
    return cs::indexOf(all, QStringLiteral("BookNumber"), bookNumber);
}

// The empty uid is ruled out first: otherwise a session without a member could match a campaign
// that cannot be found, since both sides would be empty text.
bool isSellerOf(CommandContext& c, const QVariantMap& order) {
    const QString uid = wallet_state::memberUid(c);
    return !uid.isEmpty() &&
           text(campaignOf(c.service, text(order, QStringLiteral("Cid"))), QStringLiteral("MemberId")) == uid;
}

// Same guard against an empty uid as in isSellerOf, but here the order itself carries the member.
bool isBuyerOf(CommandContext& c, const QVariantMap& order) {
    const QString uid = wallet_state::memberUid(c);
    return !uid.isEmpty() && text(order, QStringLiteral("buyerUid")) == uid;
}

// Only the exact value "non" means not refunded. An order with this field missing or holding any
// other text counts as refunded, so every live order must carry "non".
bool isRefunded(const QVariantMap& order) {
    return text(order, QStringLiteral("AfState")) != QLatin1String("non");
}

// The common source for the initiator's lists and counts, so a refunded order drops out of all of
// them at once. BuyerDel is not looked at: an order the backer has hidden still belongs to the
// campaign.
QVariantList campaignOrders(LocalService& service, const QString& cid) {
    QVariantList found;
    for (const QVariant& v : cs::orders(service))
        if (text(v.toMap(), QStringLiteral("Cid")) == cid && !isRefunded(v.toMap()))
            found << v;
    return found;
}

// A free support has nothing to send, so it never waits, even while its ShipState is "wait-ship".
bool waitsForShipping(LocalService& service, const QVariantMap& order) {
    const QVariantMap tier =
        tierOf(campaignOf(service, text(order, QStringLiteral("Cid"))), text(order, QStringLiteral("ProId")));
    return !isFreeTier(tier) && text(order, QStringLiteral("ShipState")) == QLatin1String("wait-ship");
}

// Local time, zero-padded from year down to second, so comparing two of these texts compares the
// times. The sort in PAGECROWDSREVIEWS depends on that.
QString nowText() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

const HandlerRegistration pageManageCrowds("PAGEMANAGECROWDS", [](CommandContext& c) {
    const QString uid = wallet_state::memberUid(c);
    QVariantList rows;
    for (const QVariant& v : cs::campaigns(c.service)) {
        QVariantMap m = v.toMap();
        // A session without a member matches nothing and gets an empty page. Campaigns marked by
        // SELLERREMOVECROWDS are skipped here but remain in the state.
        if (uid.isEmpty() || text(m, QStringLiteral("MemberId")) != uid ||
            text(m, QStringLiteral("Del")) == QLatin1String("1"))
            continue;
        // Counted anew from the orders on every request, so shipping or refunding an order shows
        // in the next answer without a stored counter to keep in step.
        qint64 waiting = 0;
        for (const QVariant& o : campaignOrders(c.service, text(m, QStringLiteral("id"))))
            waiting += waitsForShipping(c.service, o.toMap()) ? 1 : 0;
        m.insert(QStringLiteral("TotalWaitShip"), QString::number(waiting));
        m.remove(QStringLiteral("reviews"));
        rows << m;
    }
    // Highest id first, compared as numbers: as text, "9" would come before "10".
    std::stable_sort(rows.begin(), rows.end(), [](const QVariant& a, const QVariant& b) {
        return text(a.toMap(), QStringLiteral("id")).toLongLong() >
               text(b.toMap(), QStringLiteral("id")).toLongLong();
    });
    return CommandReply::ok(seeded::page(rows, c.params));
});

const HandlerRegistration pageSupportCrowds("PAGESUPPORTCROWDS", [](CommandContext& c) {
    const QString uid = wallet_state::memberUid(c);
    QVariantList rows;
    for (const QVariant& v : cs::orders(c.service)) {
        const QVariantMap order = v.toMap();
        // Refunded orders are still listed, unlike in campaignOrders; they leave this page only
        // once the backer removes them and BuyerDel is set.
        if (uid.isEmpty() || text(order, QStringLiteral("buyerUid")) != uid ||
            text(order, QStringLiteral("BuyerDel")) == QLatin1String("1"))
            continue;
        // Each row is a copy of the campaign with the order's fields laid over it, so two orders
        // for one campaign give two rows. The bulky or reader-specific campaign fields are taken
        // out of the copy only.
        QVariantMap row = campaignOf(c.service, text(order, QStringLiteral("Cid")));
        for (const char* key : {"tiers", "thumbs", "reviews", "IsFollow"})
            row.remove(QString::fromUtf8(key));
        row.insert(QStringLiteral("Cid"), text(order, QStringLiteral("Cid")));
        for (const char* key : {"BookNumber", "LockState", "ShipState", "AfState"})
            row.insert(QString::fromUtf8(key), text(order, QString::fromUtf8(key)));
        rows << row;
    }
    return CommandReply::ok(seeded::page(rows, c.params));
});

// "all" every order of the campaign but refunded ones, "wait" those not shipped, "shiped" the others.
const HandlerRegistration pageCrowdsOrders("PAGECROWDSORDERS", [](CommandContext& c) {
    const QString filter = text(c.params, QStringLiteral("shipState"));
    QVariantList rows;
    for (const QVariant& v : campaignOrders(c.service, text(c.params, QStringLiteral("cid")))) {
        const bool waiting = text(v.toMap(), QStringLiteral("ShipState")) == QLatin1String("wait-ship");
        // Rows are dropped only for "wait" and "shiped"; any other filter text, also an empty one,
        // lets every order through.
        if ((filter == QLatin1String("wait") && !waiting) || (filter == QLatin1String("shiped") && waiting))
            continue;
        rows << orderRow(c.service, v.toMap());
    }
    return CommandReply::ok(seeded::page(rows, c.params));
});

const HandlerRegistration totalCrowdsOrders("TOTALCROWDSORDERS", [](CommandContext& c) {
    qint64 total = 0, shipped = 0, waiting = 0;
    for (const QVariant& v : campaignOrders(c.service, text(c.params, QStringLiteral("cid")))) {
        ++total;
        // A free support still at "wait-ship" is neither waiting nor shipped and counts only in
        // the total. Two shipped orders, two waiting and one such support give 5, 2 and 2, so the
        // total may exceed the sum of the others.
        if (waitsForShipping(c.service, v.toMap()))
            ++waiting;
        else if (text(v.toMap(), QStringLiteral("ShipState")) != QLatin1String("wait-ship"))
            ++shipped;
    }
    QVariantMap d;
    d.insert(QStringLiteral("TotalOrder"), QString::number(total));
    d.insert(QStringLiteral("TotalShiped"), QString::number(shipped));
    d.insert(QStringLiteral("TotalWaitShip"), QString::number(waiting));
    return CommandReply::ok(d);
});

// The campaign's tiers; with "gid", also that tier's orders.
const HandlerRegistration tiersCrowdsOrders("TIERSCROWDSORDERS", [](CommandContext& c) {
    const QVariantMap campaign = campaignOf(c.service, text(c.params, QStringLiteral("cid")));
    if (campaign.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("众筹项目不存在"));
    const QString gid = text(c.params, QStringLiteral("gid"));
    QVariantList books;
    // Without a gid, or with one that no order has, "books" is an empty list and the answer still
    // succeeds.
    if (!gid.isEmpty())
        for (const QVariant& v : campaignOrders(c.service, text(campaign, QStringLiteral("id"))))
            if (text(v.toMap(), QStringLiteral("ProId")) == gid)
                books << orderRow(c.service, v.toMap());
    QVariantMap d;
    d.insert(QStringLiteral("tiers"), campaign.value(QStringLiteral("tiers")));
    d.insert(QStringLiteral("books"), books);
    return CommandReply::ok(d);
});

const HandlerRegistration detailCrowdsOrders("DETAILCROWDSORDERS", [](CommandContext& c) {
    const QVariantList all = cs::orders(c.service);
    const qsizetype i = orderIndex(all, text(c.params, QStringLiteral("oid")));
    if (i < 0)
        return CommandReply::fail(-1, QStringLiteral("订单不存在"));
    return CommandReply::ok(orderDetail(c.service, all[i].toMap()));
});

// One order step: the order must exist and `allowed` must agree; `apply` changes it.
CommandReply orderStep(CommandContext& c, const QString& bookNumber,
                       const std::function<QString(const QVariantMap&)>& refusal,
                       const std::function<void(QVariantMap&)>& apply) {
    // Works on a copy of the whole list that is stored once at the end, so a refusal leaves the
    // orders as they were. For the same reason `apply` must not store orders itself: the list
    // stored afterwards would overwrite them.
    QVariantList all = cs::orders(c.service);
    const qsizetype i = orderIndex(all, bookNumber);
    // The empty number is refused explicitly, so it can never select an order that lacks a
    // BookNumber.
    if (bookNumber.isEmpty() || i < 0)
        return CommandReply::fail(-1, QStringLiteral("订单不存在"));
    QVariantMap order = all[i].toMap();
    // The callback returns the reason for refusing, and empty text means the step may go on.
    if (const QString why = refusal(order); !why.isEmpty())
        return CommandReply::fail(-1, why);
    // Any wallet booking made inside `apply` happens before the changed order is stored, and only
    // after the refusal test has passed.
    apply(order);
    all[i] = order;
    cs::storeOrders(c.service, all);
    return CommandReply::ok(true);
}

// Confirming is possible only from "wait-received". The step itself moves the order on to
// "received", so a second confirmation is refused and the held amount is not credited twice.
const HandlerRegistration buyerAccept("BUYERACCEPTCROWDSORDER", [](CommandContext& c) {
    return orderStep(
        c, text(c.params, QStringLiteral("oid")),
        [&c](const QVariantMap& o) {
            if (!isBuyerOf(c, o))
                return QStringLiteral("无权操作该订单");
            return text(o, QStringLiteral("ShipState")) == QLatin1String("wait-received")
                       ? QString()
                       : QStringLiteral("订单未发货");
        },
        [&c](QVariantMap& o) {
            o.insert(QStringLiteral("ShipState"), QStringLiteral("received"));
            // The backer has its reward: what the backing held is the initiator's now.
            const QVariantMap campaign = campaignOf(c.service, text(o, QStringLiteral("Cid")));
            const QString book = text(o, QStringLiteral("BookNumber"));
            // The amount credited is what the books hold for this order, not a new calculation
            // from the tier's price. An order the books do not know is still marked as received,
            // but nothing is credited.
            if (books::knows(c.service, book)) {
                const wallet_state::PaymentKind kind{"crowd", "众筹收入", "other", "众筹", "众筹收入"};
                wallet_state::creditIncome(
                    c.service, text(campaign, QStringLiteral("MemberId")), book,
                    books::heldBy(c.service, book), text(campaign, QStringLiteral("Title")), kind,
                    QString(QStringLiteral("众筹结算：") + text(campaign, QStringLiteral("Title"))),
                    QString(), text(campaign, QStringLiteral("Banner")));
            }
        });
});

// A refund pays the whole amount back into the backer's wallet, until two days before the end.
const HandlerRegistration buyerCancel("BUYERCANCELCROWDSORDER", [](CommandContext& c) {
    return orderStep(
        c, text(c.params, QStringLiteral("oid")),
        [&c](const QVariantMap& o) {
            if (!isBuyerOf(c, o))
                return QStringLiteral("无权操作该订单");
            // Stops a second refund, because `apply` below sets AfState to "done".
            if (isRefunded(o))
                return QStringLiteral("该订单已申请退款");
            // EndTime is in seconds since the epoch, and 172800 is 2 × 24 × 3600. With an end of
            // 1000000, a refund is taken while the clock is below 827200. An EndTime that cannot
            // be read becomes 0 and so refuses the refund.
            const qint64 end =
                text(campaignOf(c.service, text(o, QStringLiteral("Cid"))), QStringLiteral("EndTime"))
                    .toLongLong();
            return QDateTime::currentSecsSinceEpoch() < end - 172800 ? QString()
                                                                     : QStringLiteral("已超过退款时间");
        },
        [&c](QVariantMap& o) {
            const QVariantMap campaign = campaignOf(c.service, text(o, QStringLiteral("Cid")));
            // Uses the same orderTotal that the order detail shows, so the backer gets back the
            // amount displayed there, converted to fen; text that cannot be read as an amount
            // gives 0.
            const qint64 fen =
                payments::fenOf(orderTotal(o, tierOf(campaign, text(o, QStringLiteral("ProId")))))
                    .value_or(0);
            wallet_state::creditRefund(
                c.service, text(o, QStringLiteral("buyerUid")), text(o, QStringLiteral("BookNumber")), fen,
                text(campaign, QStringLiteral("Title")), "other", "众筹", QStringLiteral("众筹退款"));
            // From here on isRefunded holds: the order leaves the initiator's lists and counts,
            // and both shipping commands refuse it.
            o.insert(QStringLiteral("AfState"), QStringLiteral("done"));
        });
});

const HandlerRegistration buyerRemove("BUYERREMOVECROWDSORDER", [](CommandContext& c) {
    return orderStep(
        c, text(c.params, QStringLiteral("oid")),
        [&c](const QVariantMap& o) {
            if (!isBuyerOf(c, o))
                return QStringLiteral("无权操作该订单");
            // State "5" is a failed campaign, the same value SELLERREMOVECROWDS asks for. The
            // backer may hide an order if either it was refunded or its campaign failed.
            const bool failed = text(campaignOf(c.service, text(o, QStringLiteral("Cid"))),
                                     QStringLiteral("State")) == QLatin1String("5");
            return isRefunded(o) || failed ? QString() : QStringLiteral("订单进行中，不能删除");
        },
        [](QVariantMap& o) { o.insert(QStringLiteral("BuyerDel"), QStringLiteral("1")); });
});

const HandlerRegistration buyerReview("BUYERREVIEWCROWDSORDER", [](CommandContext& c) {
    const QString star = text(c.params, QStringLiteral("star"));
    const QString content = text(c.params, QStringLiteral("content"));
    const QVariantList images = c.params.value(QStringLiteral("image")).toList();
    return orderStep(
        c, text(c.params, QStringLiteral("oid")),
        [&c, star, content](const QVariantMap& o) {
            if (!isBuyerOf(c, o))
                return QStringLiteral("无权操作该订单");
            // BUYERACCEPTCROWDSORDER writes "received"; orders that already carry "done-received"
            // are accepted as well.
            const QString ship = text(o, QStringLiteral("ShipState"));
            if (ship != QLatin1String("received") && ship != QLatin1String("done-received"))
                return QStringLiteral("确认收货后才能评价");
            // A stored review is never an empty map, because `apply` always writes its four
            // fields, so this test reliably finds an earlier one.
            if (!o.value(QStringLiteral("review")).toMap().isEmpty())
                return QStringLiteral("已评价过该订单");
            bool ok = false;
            // Fractions are allowed: "4.5" passes, while "0", "5.5" and text that is no number are
            // refused. The score is stored as the text that was sent, not as the parsed number.
            const double score = star.toDouble(&ok);
            if (!ok || score <= 0 || score > 5)
                return QStringLiteral("请设置评分");
            return content.isEmpty() ? QStringLiteral("请输入评价") : QString();
        },
        [star, content, images](QVariantMap& o) {
            // The review lives inside the order itself, and reviewRecord adds the writer and the
            // campaign when it is read.
            QVariantMap review;
            review.insert(QStringLiteral("Star"), star);
            review.insert(QStringLiteral("Content"), content);
            review.insert(QStringLiteral("Images"), images);
            review.insert(QStringLiteral("AccTime"), nowText());
            o.insert(QStringLiteral("review"), review);
        });
});

// Makes a new list with a single entry, so storing it replaces any earlier trace.
QVariantList shippedTrace(const QString& station) {
    QVariantMap trace;
    trace.insert(QStringLiteral("AcceptStation"), station);
    trace.insert(QStringLiteral("AcceptTime"), nowText());
    return QVariantList{trace};
}

// The same command gives the first tracking number and changes it later.
const HandlerRegistration shipCrowds("SHIPCROWDSORDERS", [](CommandContext& c) {
    // Checked before the order is looked up, so a blank number gets this message even when the
    // order does not exist.
    const QString code = text(c.params, QStringLiteral("code")).trimmed();
    if (code.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请输入快递单号"));
    return orderStep(
        c, text(c.params, QStringLiteral("oid")),
        [&c](const QVariantMap& o) {
            if (!isSellerOf(c, o))
                return QStringLiteral("无权操作该订单");
            return isRefunded(o) ? QStringLiteral("该订单已退款") : QString();
        },
        [code](QVariantMap& o) {
            o.insert(QStringLiteral("ShipNum"), code);
            o.insert(QStringLiteral("ShipName"), QStringLiteral("顺丰速运"));
            // Only the first number moves the state and writes the trace. Without this test,
            // correcting the number of a "received" order would set it back to "wait-received" and
            // let the backer confirm, and the books settle, once more.
            if (text(o, QStringLiteral("ShipState")) == QLatin1String("wait-ship")) {
                o.insert(QStringLiteral("ShipState"), QStringLiteral("wait-received"));
                o.insert(QStringLiteral("Traces"), shippedTrace(QStringLiteral("【发货】卖家已发货")));
            }
        });
});

// "oids" joined by ","; every order must be the session's own campaign's and not refunded.
const HandlerRegistration shipOnline("SHIPONLINECROWDSORDER", [](CommandContext& c) {
    const QStringList oids =
        text(c.params, QStringLiteral("oids")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QVariantList files = c.params.value(QStringLiteral("Files")).toList();
    const QString link = text(c.params, QStringLiteral("FilePath"));
    if (oids.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 oids"));
    // One of the two is enough: uploaded files or a link that is not blank.
    if (files.isEmpty() && link.trimmed().isEmpty())
        return CommandReply::fail(-1, QStringLiteral("发货信息不完整"));
    QVariantList all = cs::orders(c.service);
    // All orders are checked before any is changed, so one bad id refuses the whole batch and
    // nothing is stored.
    for (const QString& oid : oids) {
        const qsizetype i = orderIndex(all, oid);
        if (i < 0)
            return CommandReply::fail(-1, QStringLiteral("订单不存在"));
        if (!isSellerOf(c, all[i].toMap()) || isRefunded(all[i].toMap()))
            return CommandReply::fail(-1, QStringLiteral("无权操作该订单"));
    }
    // The indexes need no new check, since the list has not changed in size or order since the
    // first pass. An id given twice just gets the same values written again.
    for (const QString& oid : oids) {
        const qsizetype i = orderIndex(all, oid);
        QVariantMap o = all[i].toMap();
        o.insert(QStringLiteral("Files"), files);
        o.insert(QStringLiteral("FilePath"), link);
        // As with courier shipping, sending again replaces the files and the link but does not
        // pull an order back from a later state.
        if (text(o, QStringLiteral("ShipState")) == QLatin1String("wait-ship"))
            o.insert(QStringLiteral("ShipState"), QStringLiteral("wait-received"));
        all[i] = o;
    }
    cs::storeOrders(c.service, all);
    return CommandReply::ok(true);
});

const HandlerRegistration pageCrowdsReviews("PAGECROWDSREVIEWS", [](CommandContext& c) {
    const QString cid = text(c.params, QStringLiteral("cid"));
    QVariantList rows;
    // Goes through all orders rather than campaignOrders, so a review stays visible after its
    // order is refunded.
    for (const QVariant& v : cs::orders(c.service)) {
        if (text(v.toMap(), QStringLiteral("Cid")) != cid)
            continue;
        if (const QVariant r = reviewRecord(c.service, v.toMap()); r.isValid())
            rows << r;
    }
    // Newest review first; the times are written by nowText, whose text order is time order.
    std::stable_sort(rows.begin(), rows.end(), [](const QVariant& a, const QVariant& b) {
        return text(a.toMap(), QStringLiteral("AccTime")) > text(b.toMap(), QStringLiteral("AccTime"));
    });
    return CommandReply::ok(seeded::page(rows, c.params));
});

// Does for a campaign what orderStep does for an order: look up, check, change a copy, store.
// Ownership is settled here, before `refusal` runs, so the callers' callbacks need to judge only
// the campaign's state.
CommandReply ownCampaignStep(CommandContext& c, const std::function<QString(const QVariantMap&)>& refusal,
                             const std::function<void(QVariantMap&)>& apply) {
    QVariantList list = cs::campaigns(c.service);
    const qsizetype i = cs::campaignIndex(list, text(c.params, QStringLiteral("cid")));
    if (i < 0)
        return CommandReply::fail(-1, QStringLiteral("众筹项目不存在"));
    QVariantMap m = list[i].toMap();
    const QString uid = wallet_state::memberUid(c);
    if (uid.isEmpty() || text(m, QStringLiteral("MemberId")) != uid)
        return CommandReply::fail(-1, QStringLiteral("无权操作该众筹"));
    if (const QString why = refusal(m); !why.isEmpty())
        return CommandReply::fail(-1, why);
    apply(m);
    list[i] = m;
    cs::storeCampaigns(c.service, list);
    return CommandReply::ok(true);
}

// The campaign is only marked and stays in the list, so campaignOf still finds it for the backers'
// orders.
const HandlerRegistration sellerRemove("SELLERREMOVECROWDS", [](CommandContext& c) {
    return ownCampaignStep(
        c,
        [](const QVariantMap& m) {
            return text(m, QStringLiteral("State")) == QLatin1String("5")
                       ? QString()
                       : QStringLiteral("只能删除众筹失败的项目");
        },
        [](QVariantMap& m) { m.insert(QStringLiteral("Del"), QStringLiteral("1")); });
});

// A new tier of a running campaign, numbered after the campaign's others.
const HandlerRegistration saveCrowdGoods("SAVECROWDGOODS", [](CommandContext& c) {
    // All input is checked before the campaign is looked up, so a form error is reported first,
    // even for an unknown campaign.
    const QString title = text(c.params, QStringLiteral("tierTitle")).trimmed();
    const std::optional<qint64> price = payments::fenOf(text(c.params, QStringLiteral("tierPrice")));
    // The text must match the format and be a real day: a 30th of February gives an invalid date
    // and is refused below.
    const QDate ship =
        QDate::fromString(text(c.params, QStringLiteral("tierShipTime")), QStringLiteral("yyyy-MM-dd"));
    const QVariantList thumbs = c.params.value(QStringLiteral("tierThumbs")).toList();
    if (title.isEmpty() || title == QStringLiteral("无偿支持"))
        return CommandReply::fail(-1, QStringLiteral("档位名称有误"));
    // The minimum is 500 fen: 499 is refused and 500 passes. The first half of the test also makes
    // it valid to dereference the optional further down.
    if (!price || *price < 500)
        return CommandReply::fail(-1, QStringLiteral("支持金额有误"));
    if (!ship.isValid())
        return CommandReply::fail(-1, QStringLiteral("请设置发货时间"));
    if (thumbs.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请上传图片详情"));
    return ownCampaignStep(
        c,
        [](const QVariantMap& m) {
            return text(m, QStringLiteral("State")) == QLatin1String("2")
                       ? QString()
                       : QStringLiteral("只能为众筹中的项目增加档位");
        },
        [&](QVariantMap& m) {
            QVariantList tiers = m.value(QStringLiteral("tiers")).toList();
            // One above the highest id in this campaign: tiers 1, 2 and 4 give 5, and a campaign
            // without tiers starts at 1.
            qint64 next = 0;
            for (const QVariant& t : tiers)
                next = std::max(next, text(t.toMap(), QStringLiteral("id")).toLongLong());
            QVariantMap tier;
            tier.insert(QStringLiteral("id"), QString::number(next + 1));
            tier.insert(QStringLiteral("Title"), title);
            tier.insert(QStringLiteral("Description"), text(c.params, QStringLiteral("tierDescription")));
            tier.insert(QStringLiteral("Price"), payments::textOf(*price));
            // The start of the chosen day in local time, as seconds since the epoch;
            // StartTimeTitle carries the same day as text.
            tier.insert(QStringLiteral("StartTime"), QString::number(ship.startOfDay().toSecsSinceEpoch()));
            tier.insert(QStringLiteral("StartTimeTitle"), ship.toString(QStringLiteral("yyyy-MM-dd")));
            const QString stock = text(c.params, QStringLiteral("tierStockNum"));
            tier.insert(QStringLiteral("StockNum"), stock.isEmpty() ? QStringLiteral("-1") : stock);
            // Only an explicit "0" selects courier delivery; a missing or different value is
            // stored as "1", which orderDetail titles as online delivery.
            tier.insert(QStringLiteral("ShipType"),
                        text(c.params, QStringLiteral("tierShipType")) == QLatin1String("0")
                            ? QStringLiteral("0")
                            : QStringLiteral("1"));
            // Only the first picture is kept, as the banner and as the single entry of "thumbs";
            // thumbs was checked above not to be empty.
            tier.insert(QStringLiteral("Banner"), thumbs.first().toString());
            // Makes isFreeTier false, so orders of this tier are priced by the piece and count as
            // waiting until shipped.
            tier.insert(QStringLiteral("IsConsignment"), QStringLiteral("0"));
            QVariantMap thumb;
            thumb.insert(QStringLiteral("id"), QStringLiteral("1"));
            thumb.insert(QStringLiteral("Path"), thumbs.first().toString());
            tier.insert(QStringLiteral("thumbs"), QVariantList{thumb});
            tiers << tier;
            // The list was taken out as a copy, so the new tier reaches the campaign only through
            // this insert.
            m.insert(QStringLiteral("tiers"), tiers);
        });
});

// Compared with the author's id to set "isMyself" on the update posts.
constexpr const char* kUpdatesDemoMember = "10001";

// Like campaignOf, but searches a list the caller already holds, so crowdUpdatePosts fetches the
// campaigns once for all its updates.
QVariantMap updateCampaign(const QVariantList& campaigns, const QString& cid) {
    const qsizetype i = crowds_state::campaignIndex(campaigns, cid);
    return i < 0 ? QVariantMap() : campaigns.at(i).toMap();
}

// The campaign's first cover, which the post shows as its crowdfunding banner.
QString updateBanner(const QVariantMap& campaign) {
    const QVariantList covers = campaign.value(QStringLiteral("covers")).toList();
    return covers.isEmpty() ? QString() : posts::text(covers.first().toMap(), "ThumbPath");
}

// Text, pictures and counts come from the seed entry, while the author's details and the banner
// come from the campaign. The author is the campaign's initiator, so the campaign passed in must
// not be empty.
QVariantMap updatePost(LocalService& service, const QVariantMap& seed, const QVariantMap& campaign) {
    const QString id = posts::text(seed, "ProId");
    const QString author = posts::text(campaign, "MemberId");
    const QString body = posts::text(seed, "text");
    QVariantList pictures;
    for (const QVariant& v : seed.value(QStringLiteral("pics")).toList())
        pictures.append(QVariantMap{{QStringLiteral("vpic"), v.toString()},
                                    {QStringLiteral("ztpic"), v.toString()},
                                    {QStringLiteral("uri"), QString()}});
    // Counted back from a fixed moment, not from the clock, so the posts keep the same times and
    // order on every run. A daysAgo of 3 gives three days earlier at the same hour.
    static const QDateTime base(QDate(2026, 12, 15), QTime(10, 0));
    const QDateTime when = base.addDays(-posts::num(seed, "daysAgo"));
    const QString cover =
        pictures.isEmpty() ? QString() : seed.value(QStringLiteral("pics")).toList().first().toString();
    // The title is the first 16 characters of the body, or all of it if shorter. ViewNum is
    // derived from the likes: an UpNum of 10 gives 10 × 9 + 40 = 130, and none gives 40. "crowdId"
    // ties the post to its campaign and is what CROWDSDYNAMIC filters by.
    QVariantMap p{{QStringLiteral("ProId"), id},
                  {QStringLiteral("GroupId"), QStringLiteral("object")},
                  {QStringLiteral("MemberId"), author},
                  {QStringLiteral("Name_cn"), body.left(16)},
                  {QStringLiteral("BriefDescription_cn"), body},
                  {QStringLiteral("coverUrl"), cover},
                  {QStringLiteral("AttrId"), QStringLiteral("0")},
                  {QStringLiteral("PicPath"), cover},
                  {QStringLiteral("wishNum"), QStringLiteral("0")},
                  {QStringLiteral("ViewNum"), QString::number(posts::num(seed, "UpNum") * 9 + 40)},
                  {QStringLiteral("UpNum"), posts::text(seed, "UpNum")},
                  {QStringLiteral("contactNum"), posts::text(seed, "contactNum")},
                  {QStringLiteral("zfNum"), QStringLiteral("0")},
                  {QStringLiteral("id"), id},
                  {QStringLiteral("mbr_pic"), campaign.value(QStringLiteral("Face"))},
                  {QStringLiteral("mbr_id"), author},
                  {QStringLiteral("mbr_FirstName"), campaign.value(QStringLiteral("FirstName"))},
                  // The demo member's follow of the author, as on every stored post (following the
                  // campaign is another mark); another reader gets its own (posts::list).
                  {QStringLiteral("mbr_IsFollow"), posts::demoFollow(service, author)},
                  {QStringLiteral("mbr_MemberType"), campaign.value(QStringLiteral("MemberType"))},
                  {QStringLiteral("mbr_VIPState"), campaign.value(QStringLiteral("VIPState"))},
                  {QStringLiteral("mbr_VIPSkinColor"), campaign.value(QStringLiteral("VIPSkinColor"))},
                  {QStringLiteral("vdate"), when.toString(QStringLiteral("MM-dd HH:mm"))},
                  {QStringLiteral("ModifyTime"), when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                  {QStringLiteral("aites"), QVariantList{}},
                  {QStringLiteral("talks"), QVariantList{}},
                  {QStringLiteral("vpic"), pictures},
                  {QStringLiteral("shareTitle"), body.left(16)},
                  {QStringLiteral("shareDesc"), campaign.value(QStringLiteral("Title"))},
                  {QStringLiteral("shareImage"), cover},
                  {QStringLiteral("talkIds"), QString()},
                  {QStringLiteral("wish_on"), QString()},
                  {QStringLiteral("up_on"), QString()},
                  {QStringLiteral("isMyself"), author == QString::fromUtf8(kUpdatesDemoMember)
                                                   ? QStringLiteral("1")
                                                   : QStringLiteral("0")},
                  {QStringLiteral("Aid"), QString()}, // entered in no activity
                  {QStringLiteral("IsTop"), QStringLiteral("0")},
                  {QStringLiteral("ViewType"), QStringLiteral("1")},
                  {QStringLiteral("isVideo"), QStringLiteral("0")},
                  {QStringLiteral("crowdId"), posts::text(seed, "Cid")},
                  {QStringLiteral("crowdsTitle"), campaign.value(QStringLiteral("Title"))},
                  {QStringLiteral("crowdsBanner"), updateBanner(campaign)},
                  {QStringLiteral("mbr_IsOpenDown"), QStringLiteral("1")}};
    return posts::shapedPost(p);
}

const HandlerRegistration crowdDynamic("CROWDSDYNAMIC", [](CommandContext& c) {
    const QString cid = posts::text(c.params, "cid");
    QVariantList rows;
    for (const QVariant& v : posts::list(c, posts::kCrowdUpdates))
        if (posts::text(v.toMap(), "crowdId") == cid)
            rows.append(v);
    // ModifyTime is written from year down to second with leading zeros, so comparing the text
    // orders the posts by time.
    std::stable_sort(rows.begin(), rows.end(), [](const QVariant& a, const QVariant& b) {
        return posts::text(a.toMap(), "ModifyTime") > posts::text(b.toMap(), "ModifyTime");
    });
    return CommandReply::ok(posts::page(rows, c.params));
});

} // namespace

// Stands outside the unnamed namespace because it belongs to posts and has to be callable from
// other source files, while its helpers stay private here. It only builds the list and stores
// nothing.
QVariantList posts::crowdUpdatePosts(LocalService& service) {
    const QVariantList campaigns = crowds_state::campaigns(service);
    QVariantList out;
    for (const QVariant& v :
         service.seed(QStringLiteral("crowds")).value(QStringLiteral("updates")).toList()) {
        const QVariantMap seed = v.toMap();
        const QVariantMap campaign = updateCampaign(campaigns, posts::text(seed, "Cid"));
        // An update whose campaign is not found is left out, since its post would have neither
        // author nor banner.
        if (!campaign.isEmpty())
            out.append(updatePost(service, seed, campaign));
    }
    return out;
}

} // namespace local

namespace local {
namespace {

// The end of a campaign that reached its goal, which tests bring forward: {"cid"}. Its orders
// can then be shipped, as they can once a real campaign has succeeded: the backings still held
// ("traning") are settled ("finish"), as those of the seeded campaigns that succeeded are, so each
// row of the initiator's shipping list offers 发货; refunded ones stay as they are.
const ControlRegistration crowdSucceeded("/_test/crowdSucceeded", [](LocalService& service,
                                                                     const QVariantMap& in) {
    QVariantList list = cs::campaigns(service);
    const QString cid = in.value(QStringLiteral("cid")).toString();
    const qsizetype i = cs::campaignIndex(list, cid);
    // An unknown cid changes nothing and is answered with "ok" false.
    if (i >= 0) {
        QVariantMap campaign = list[i].toMap();
        campaign.insert(QStringLiteral("State"), QStringLiteral("6"));
        // One minute in the past, so the campaign has ended at once, and BUYERCANCELCROWDSORDER no
        // longer takes refunds for its orders.
        campaign.insert(QStringLiteral("EndTime"), QString::number(QDateTime::currentSecsSinceEpoch() - 60));
        list[i] = campaign;
        cs::storeCampaigns(service, list);
        QVariantList orders = cs::orders(service);
        for (QVariant& v : orders) {
            QVariantMap o = v.toMap();
            // An order must pass all three tests to be settled, so running this twice changes no
            // order the second time.
            if (text(o, QStringLiteral("Cid")) != cid || isRefunded(o) ||
                text(o, QStringLiteral("LockState")) != QLatin1String("traning"))
                continue;
            o.insert(QStringLiteral("LockState"), QStringLiteral("finish"));
            v = o;
        }
        // The changed orders are written back as a whole list, because the loop worked on a copy.
        cs::storeOrders(service, orders);
    }
    QVariantMap out;
    out.insert(QStringLiteral("ok"), i >= 0);
    return QVariant(out);
});

} // namespace
} // namespace local
