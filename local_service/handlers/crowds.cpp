// Crowdfunding: the campaigns of every state with their tiers, the search over them, following,
// the backer's order and what paying it changes, and the initiator's and the backers' steps.
//
// The campaigns live in the state ("crowds.campaigns", copied from the seed on first use). A
// seeded campaign that is still running says in how many days it ends ("endsInDays"), so its
// "EndTime" lies ahead of whenever the service runs. Paying an order lowers its tier's stock
// (unless it is unlimited) and raises the campaign's "TotalAmount", "TotalMember" and
// "PreProgress".
#include "crowds_state.h"
#include "notices_state.h"
#include "own_state.h"
#include "payments.h"
#include "seeded.h"
#include "wallet_state.h"

#include <QDateTime>

namespace local {
namespace {

using seeded::text;

// Used both to create the order and to register what paying it does; the two have to name the same
// kind.
const char* const kCrowdOrder = "crowd";

QVariantList crowdCampaigns(LocalService& service) {
    return crowds_state::campaigns(service);
}

qsizetype crowdIndex(const QVariantList& list, const QString& id) {
    return crowds_state::campaignIndex(list, id);
}

// State alone isn't enough: a campaign whose time has run out can still be stored with State "2".
// A missing or unreadable "EndTime" reads as 0 and therefore counts as over.
bool crowdRunning(const QVariantMap& c) {
    return text(c, QStringLiteral("State")) == QLatin1String("2") &&
           text(c, QStringLiteral("EndTime")).toLongLong() > QDateTime::currentSecsSinceEpoch();
}

// What a list row carries: the campaign without its tiers, detail pictures and reviews.
QVariantMap crowdRow(QVariantMap c) {
    // The parameter is a copy, so removing keys here doesn't touch the stored campaign. "IsFollow"
    // goes too because it holds the demo account's mark, which would be wrong for other viewers.
    c.remove(QStringLiteral("tiers"));
    c.remove(QStringLiteral("thumbs"));
    c.remove(QStringLiteral("reviews"));
    c.remove(QStringLiteral("IsFollow"));
    c.remove(QStringLiteral("reviewPending"));
    return c;
}

// Missing or non-numeric text counts as 0, so such campaigns sort as if they had no reviews, no
// money or no start time.
double crowdNumber(const QVariantMap& c, const QString& key) {
    return text(c, key).toDouble();
}

// "all": every published campaign (the initiator's drafts under review and refused ones are not
// published); "doing": running; "done": successful.
// A campaign its initiator submitted is approved once another member asks for the campaigns:
// until then its initiator sees it "审核中".
void endCampaignReviews(CommandContext& c) {
    // The viewer's own pending campaigns are passed over, so an initiator can't end their own
    // review by searching or opening the detail.
    const QString viewer = wallet_state::memberUid(c);
    QVariantList all = crowds_state::campaigns(c.service);
    bool changed = false;
    for (QVariant& v : all) {
        QVariantMap m = v.toMap();
        if (!m.value(QStringLiteral("reviewPending")).toBool() ||
            text(m, QStringLiteral("MemberId")) == viewer)
            continue;
        m.remove(QStringLiteral("reviewPending"));
        m.insert(QStringLiteral("State"), QStringLiteral("2"));
        // The start is the moment of approval, not of submission. The default sort of SEARCHCROWDS
        // uses it, so a freshly approved campaign comes first.
        m.insert(QStringLiteral("StartTime"), QString::number(QDateTime::currentSecsSinceEpoch()));
        // m is a copy of the element; without this assignment through the reference the approval
        // would be lost.
        v = m;
        changed = true;
    }
    // This runs on each search and detail request, so the state is written only when a campaign
    // really changed.
    if (changed)
        crowds_state::storeCampaigns(c.service, all);
}

const HandlerRegistration searchCrowds("SEARCHCROWDS", [](CommandContext& c) {
    // Has to come before the campaigns are read below, otherwise a campaign approved by this very
    // request would still be left out.
    endCampaignReviews(c);
    const QString state = text(c.params, QStringLiteral("state"));
    const QString sort = text(c.params, QStringLiteral("sort"));
    const QString cate = text(c.params, QStringLiteral("cate"));
    const QString keyword = text(c.params, QStringLiteral("keyword")).trimmed();
    QVariantList found;
    for (const QVariant& v : crowdCampaigns(c.service)) {
        const QVariantMap m = v.toMap();
        const QString s = text(m, QStringLiteral("State"));
        // Hidden whatever the request asks for. Campaigns in other states pass on to the filters,
        // and a "state" that is neither "doing" nor "done" filters no further.
        if (s == QLatin1String("1") || s == QLatin1String("3") || s == QLatin1String("4"))
            continue;
        if (state == QLatin1String("doing") && !crowdRunning(m))
            continue;
        if (state == QLatin1String("done") && s != QLatin1String("6"))
            continue;
        // "cate" may list several categories separated by commas. Whole entries are compared, so
        // "2,15" finds 2 and 15 but not 1 or 5.
        if (!cate.isEmpty() && !cate.split(QLatin1Char(',')).contains(text(m, QStringLiteral("Cate"))))
            continue;
        // A hit in either the title or the initiator's name is enough, and case is ignored.
        if (!keyword.isEmpty() && !text(m, QStringLiteral("Title")).contains(keyword, Qt::CaseInsensitive) &&
            !text(m, QStringLiteral("FirstName")).contains(keyword, Qt::CaseInsensitive))
            continue;
        found << crowdRow(m);
    }
    // Larger keys come first. For "end" the time is negated so that the sooner end wins: ends at
    // 1000 and 2000 give -1000 and -2000, and the first is larger. Campaigns that aren't running
    // get -1e18, far below any negated Unix time, and land at the back. An unknown sort falls
    // through to the start time.
    const auto key = [&sort](const QVariantMap& m) {
        if (sort == QLatin1String("review"))
            return crowdNumber(m, QStringLiteral("ReviewNum"));
        if (sort == QLatin1String("amount"))
            return crowdNumber(m, QStringLiteral("TotalAmount"));
        if (sort == QLatin1String("end")) // soonest first, ended ones last
            return crowdRunning(m) ? -crowdNumber(m, QStringLiteral("EndTime")) : -1e18;
        return crowdNumber(m, QStringLiteral("StartTime"));
    };
    // Stable, so campaigns with equal keys, for example all those without reviews, keep their
    // stored order and don't jump between pages.
    std::stable_sort(found.begin(), found.end(),
                     [&](const QVariant& a, const QVariant& b) { return key(a.toMap()) > key(b.toMap()); });
    // Paging comes after filtering and sorting, so that it applies to the final order.
    return CommandReply::ok(seeded::page(found, c.params));
});

// The campaigns a member other than the demo account follows: {campaign id: true} under its own
// key. The campaign's stored "IsFollow" is the demo account's mark.
const QString kCrowdFollows = QStringLiteral("crowds.follows");

// For members other than the demo account the presence of the campaign's id is the mark, not the
// value stored with it. Unfollowing therefore has to remove the entry; setting it to false would
// still count as following. A member without any marks yet gets an empty map and follows nothing.
bool followsCampaign(CommandContext& c, const QVariantMap& campaign) {
    if (own::isDemo(own::viewer(c)))
        return text(campaign, QStringLiteral("IsFollow")) == QLatin1String("1");
    return c.service.state()
        .value(own::keyOf(c, kCrowdFollows))
        .toMap()
        .contains(text(campaign, QStringLiteral("id")));
}

const HandlerRegistration detailCrowds("DETAILCROWDS", [](CommandContext& c) {
    endCampaignReviews(c);
    const QVariantList list = crowdCampaigns(c.service);
    const qsizetype i = crowdIndex(list, text(c.params, QStringLiteral("cid")));
    if (i < 0)
        return CommandReply::fail(-1, QStringLiteral("众筹项目不存在"));
    QVariantMap shown = list[i].toMap();
    shown.remove(QStringLiteral("reviewPending"));
    // Replaces the stored mark, which belongs to the demo account, with the viewer's own before
    // the campaign goes out. It changes the copy only.
    shown.insert(QStringLiteral("IsFollow"),
                 followsCampaign(c, shown) ? QStringLiteral("1") : QStringLiteral("0"));
    return CommandReply::ok(shown);
});

// The same command follows and unfollows, the member's own mark; the count is everyone's and
// moves once for each member.
const HandlerRegistration followCrowds("DOFOLLOWCROWDS", [](CommandContext& c) {
    QVariantList list = crowdCampaigns(c.service);
    const qsizetype i = crowdIndex(list, text(c.params, QStringLiteral("cid")));
    if (i < 0)
        return CommandReply::fail(-1, QStringLiteral("众筹项目不存在"));
    QVariantMap m = list[i].toMap();
    // Read before the mark is flipped, because the same answer decides both the new mark and
    // whether the count goes up or down.
    const bool following = followsCampaign(c, m);
    if (own::isDemo(own::viewer(c))) {
        m.insert(QStringLiteral("IsFollow"), following ? QStringLiteral("0") : QStringLiteral("1"));
    } else {
        const QString key = own::keyOf(c, kCrowdFollows);
        QVariantMap marks = c.service.state().value(key).toMap();
        if (following)
            marks.remove(text(m, QStringLiteral("id")));
        else
            marks.insert(text(m, QStringLiteral("id")), true);
        c.service.state().insert(key, marks);
    }
    // With 12 followers the count becomes 13 or 11. The floor of 0 keeps an unfollow from making
    // it negative when the stored count is 0 or missing.
    m.insert(QStringLiteral("FollowNum"),
             QString::number(std::max<qint64>(0, text(m, QStringLiteral("FollowNum")).toLongLong() +
                                                     (following ? -1 : 1))));
    // Needed for members other than the demo account too: their mark is kept under its own key,
    // but the new count lives in the campaign.
    list[i] = m;
    crowds_state::storeCampaigns(c.service, list);
    return CommandReply::ok(true);
});

// The campaign and tier a tier id belongs to.
std::optional<std::pair<qsizetype, qsizetype>> crowdTierPlace(const QVariantList& list, const QString& gid) {
    // Orders name only the tier, so all campaigns are searched and the first match wins. The
    // result is a pair of positions, campaign first and tier second, valid only for the list that
    // was passed in.
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QVariantList tiers = list[i].toMap().value(QStringLiteral("tiers")).toList();
        for (qsizetype t = 0; t < tiers.size(); ++t)
            if (text(tiers[t].toMap(), QStringLiteral("id")) == gid)
                return std::make_pair(i, t);
    }
    return std::nullopt;
}

// Checks the request and creates the payment order without touching the campaign. Stock, the
// amount raised and the backers' orders change only once it is paid, in the effect registered
// below, so an unpaid order reserves nothing.
const HandlerRegistration orderCrowds("ORDERCROWDS", [](CommandContext& c) {
    const QVariantList list = crowdCampaigns(c.service);
    const auto place = crowdTierPlace(list, text(c.params, QStringLiteral("gid")));
    if (!place)
        return CommandReply::fail(-1, QStringLiteral("档位不存在"));
    const QVariantMap campaign = list[place->first].toMap();
    // Checked against the clock as well as the state, so a tier can't be ordered after the
    // campaign's end time.
    if (!crowdRunning(campaign))
        return CommandReply::fail(-1, QStringLiteral("众筹已结束"));
    const QString buyer = wallet_state::memberUid(c);
    if (text(campaign, QStringLiteral("MemberId")) == buyer)
        return CommandReply::fail(-1, QStringLiteral("不能购买自己的众筹"));
    const QVariantMap tier = campaign.value(QStringLiteral("tiers")).toList()[place->second].toMap();
    const bool free = text(tier, QStringLiteral("IsConsignment")) == QLatin1String("1");
    qint64 totalFen = 0;
    qint64 quantity = 1;
    if (free) {
        // Amounts are in fen, a hundredth of a yuan: 500 and 1000000 are the 5 and 10000 yuan of
        // the message, both still allowed. The quantity stays 1, and no stock or address is asked
        // for.
        const std::optional<qint64> amount = payments::fenOf(text(c.params, QStringLiteral("amount")));
        if (!amount || *amount < 500 || *amount > 1000000)
            return CommandReply::fail(-1, QStringLiteral("支持金额需在 5 到 10000 元之间"));
        totalFen = *amount;
    } else {
        bool ok = false;
        quantity = text(c.params, QStringLiteral("quantity")).toLongLong(&ok);
        if (!ok || quantity < 1)
            return CommandReply::fail(-1, QStringLiteral("购买数量有误"));
        const QString stock = text(tier, QStringLiteral("StockNum"));
        // Empty and "-1" both mean unlimited. With a stock of "3" an order for 4 gets "库存不足"; with
        // "0" any quantity gets "该档位已售罄".
        if (!stock.isEmpty() && stock != QLatin1String("-1") && quantity > stock.toLongLong())
            return CommandReply::fail(-1, stock.toLongLong() <= 0 ? QStringLiteral("该档位已售罄")
                                                                  : QStringLiteral("库存不足"));
        // Only the presence of an address id is checked here; the address itself is looked up
        // after payment.
        if (text(tier, QStringLiteral("ShipType")) == QLatin1String("0") &&
            text(c.params, QStringLiteral("addrId")).isEmpty())
            return CommandReply::fail(-1, QStringLiteral("请设置收货地址"));
        // Multiplied in whole fen to avoid rounding: a price of 19.90 taken three times is 1990 *
        // 3 = 5970 fen.
        totalFen = payments::fenOf(text(tier, QStringLiteral("Price"))).value_or(0) * quantity;
    }
    // The paid effect has no request to look at and learns what was bought from this map alone, so
    // a key renamed here has to be renamed there as well.
    QVariantMap details;
    details.insert(QStringLiteral("cid"), text(campaign, QStringLiteral("id")));
    details.insert(QStringLiteral("gid"), text(tier, QStringLiteral("id")));
    details.insert(QStringLiteral("quantity"), quantity);
    details.insert(QStringLiteral("buyer"), buyer);
    details.insert(QStringLiteral("addrId"), text(c.params, QStringLiteral("addrId")));
    return CommandReply::ok(payments::create(c, QString::fromUtf8(kCrowdOrder), totalFen, details));
});

// The bool exists so that the registration runs while the program's static objects are
// initialized. The effect gets the service and the paid order, but no command context, so the
// buyer comes from the order's details and not from a session.
const bool crowdPaid =
    payments::registerPaidEffect(kCrowdOrder, [](LocalService& service, const QVariantMap& order) {
        QVariantList list = crowdCampaigns(service);
        const QVariantMap details = order.value(QStringLiteral("details")).toMap();
        // Looked up again by id, because the list may have changed between ordering and paying and
        // an old position could point at another campaign. If the campaign is gone, nothing is
        // recorded.
        const qsizetype i = crowdIndex(list, text(details, QStringLiteral("cid")));
        if (i < 0)
            return;
        QVariantMap m = list[i].toMap();
        QVariantList tiers = m.value(QStringLiteral("tiers")).toList();
        bool free = false;
        for (QVariant& v : tiers) {
            QVariantMap t = v.toMap();
            if (text(t, QStringLiteral("id")) != text(details, QStringLiteral("gid")))
                continue;
            // Remembered past the loop, since it decides further down whether an address is copied
            // into the order. It has to be set before the check for unlimited stock, which leaves
            // this round early.
            free = text(t, QStringLiteral("IsConsignment")) == QLatin1String("1");
            const QString stock = text(t, QStringLiteral("StockNum"));
            if (stock.isEmpty() || stock == QLatin1String("-1"))
                continue;
            // Stock isn't held while an order waits for payment, so two orders can both pass the
            // check for the last piece. The floor keeps the second payment from driving the number
            // below 0.
            t.insert(QStringLiteral("StockNum"),
                     QString::number(std::max<qint64>(
                         0, stock.toLongLong() - details.value(QStringLiteral("quantity")).toLongLong())));
            v = t;
        }
        m.insert(QStringLiteral("tiers"), tiers);
        // Added up in fen and turned back into text only for storing, so repeated payments don't
        // gather rounding errors.
        const qint64 raised = payments::fenOf(text(m, QStringLiteral("TotalAmount"))).value_or(0) +
                              order.value(QStringLiteral("totalFen")).toLongLong();
        m.insert(QStringLiteral("TotalAmount"), payments::textOf(raised));
        // Goes up by one for each paid order, whatever its quantity; a second order from the same
        // buyer counts again.
        m.insert(QStringLiteral("TotalMember"),
                 QString::number(text(m, QStringLiteral("TotalMember")).toLongLong() + 1));
        const qint64 goal = payments::fenOf(text(m, QStringLiteral("Amount"))).value_or(0);
        // Adding half the goal before dividing rounds to the nearest percent: 255000 fen of
        // 1000000 is 25.5 percent, and (25500000 + 500000) / 1000000 gives 26. The result may pass
        // 100. Without a positive goal the old value stays, which also avoids dividing by zero.
        if (goal > 0) // a whole percent, as the service reports it
            m.insert(QStringLiteral("PreProgress"), QString::number((raised * 100 + goal / 2) / goal));
        list[i] = m;
        crowds_state::storeCampaigns(service, list);
        const QString backer = text(details, QStringLiteral("buyer"));
        // Goes to the campaign's initiator. The amount it names is the new total raised, not what
        // this backer paid.
        notices::post(
            service, text(m, QStringLiteral("MemberId")), QStringLiteral("crowds"),
            text(m, QStringLiteral("id")), QStringLiteral("收到新的支持"),
            QString(QStringLiteral("「") +
                    settings::memberByUid(service, backer).value(QStringLiteral("FirstName")).toString() +
                    QStringLiteral("」支持了你的众筹「") + text(m, QStringLiteral("Title")) +
                    QStringLiteral("」，已筹 ") + payments::textOf(raised) + QStringLiteral(" 元。")),
            notices::kSellerSide);

        // The paid order is the backer's from now on: in their list, the initiator's and the detail.
        QVariantMap placed;
        // The order points to its campaign and tier by id only, which is why tiers must keep their
        // ids when a campaign is changed.
        placed.insert(QStringLiteral("BookNumber"), text(order, QStringLiteral("BookNumber")));
        placed.insert(QStringLiteral("Cid"), text(details, QStringLiteral("cid")));
        placed.insert(QStringLiteral("ProId"), text(details, QStringLiteral("gid")));
        placed.insert(QStringLiteral("buyerUid"), text(details, QStringLiteral("buyer")));
        placed.insert(QStringLiteral("BuyNum"),
                      QString::number(details.value(QStringLiteral("quantity")).toLongLong()));
        placed.insert(QStringLiteral("ShipState"), QStringLiteral("wait-ship"));
        placed.insert(QStringLiteral("AfState"), QStringLiteral("non"));
        placed.insert(QStringLiteral("LockState"), QStringLiteral("traning"));
        // What this order cost, in contrast to the campaign's running total above.
        placed.insert(QStringLiteral("TotalPay"),
                      payments::textOf(order.value(QStringLiteral("totalFen")).toLongLong()));
        placed.insert(QStringLiteral("AccTime"),
                      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        // The address is copied field by field, so a later change in the buyer's address book
        // doesn't alter an order already placed. If the id is empty or no longer in the book, the
        // order is stored without address fields.
        if (!free) {
            const QString addrId = text(details, QStringLiteral("addrId"));
            for (const QVariant& a :
                 settings::addressBook(service, false, text(details, QStringLiteral("buyer")))) {
                const QVariantMap address = a.toMap();
                if (addrId.isEmpty() || text(address, QStringLiteral("AId")) != addrId)
                    continue;
                placed.insert(QStringLiteral("AddrName"), text(address, QStringLiteral("FirstName")));
                placed.insert(QStringLiteral("AddrPhone"), text(address, QStringLiteral("Phone")));
                for (const char* key : {"Province", "City", "Area", "AddressLine1"})
                    placed.insert(QString::fromUtf8(key), text(address, QString::fromUtf8(key)));
            }
        }
        QVariantList all = crowds_state::orders(service);
        // Put in front, so the newest order comes first in the stored list.
        all.prepend(placed);
        crowds_state::storeOrders(service, all);
    });

} // namespace
} // namespace local
