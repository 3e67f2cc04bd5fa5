// A campaign as its initiator creates or changes it: INFOCROWDSMODIFY answers one of the member's
// own campaigns from the state, SAVECROWDS stores a new campaign or the changed one, under review
// ("1") either way, so the owner's list (PAGEMANAGECROWDS) and the next INFOCROWDSMODIFY show it.
// Tiers keep their ids; new ones get fresh ids. Times are kept as Unix seconds, as the service's
// campaign records hold them.
#include "crowds_state.h"
#include "membership_state.h"
#include "seeded.h"
#include "settings_state.h"
#include "wallet_state.h"

#include <QDateTime>

namespace local {
namespace {

using seeded::text;
namespace cs = crowds_state;

// Reads the text as the machine's local time, since neither format used here carries a zone. Text
// that doesn't fit the format, or names a date that doesn't exist such as 2030-02-30, gives an
// empty string rather than 0, so callers can tell a bad time from a real one.
QString crowdSecondsOf(const QString& localTime, const QString& format) {
    const QDateTime at = QDateTime::fromString(localTime.trimmed(), format);
    return at.isValid() ? QString::number(at.toSecsSinceEpoch()) : QString();
}

// nextId is taken by reference, so the covers, the detail pictures and the tiers of one save draw
// from a single running sequence. Empty paths are skipped before any number is used up: "a", "",
// "b" become positions 1 and 2 with consecutive ids. Positions restart at 1 on each call.
QVariantList crowdPictures(const QVariant& paths, const QString& cid, const QString& member, qint64& nextId) {
    QVariantList out;
    int position = 1;
    for (const QVariant& v : paths.toList()) {
        const QString path = v.toString();
        if (path.isEmpty())
            continue;
        out.append(QVariantMap{{QStringLiteral("id"), QString::number(nextId++)},
                               {QStringLiteral("MemberId"), member},
                               {QStringLiteral("Cid"), cid},
                               {QStringLiteral("Position"), QString::number(position++)},
                               {QStringLiteral("ThumbPath"), path}});
    }
    return out;
}

// The member of the request; the seed checks ask without a session, as the demo account.
QString crowdOwner(CommandContext& c) {
    // SAVECROWDS doesn't use this fallback: it asks wallet_state for the member directly and
    // refuses when there is none.
    if (c.sessionId.isEmpty())
        return text(c.service.seed(QStringLiteral("account")).value(QStringLiteral("login_answer")).toMap(),
                    QStringLiteral("Uid"));
    return wallet_state::memberUid(c);
}

// Returns the first number of a block of a thousand that belongs to the next campaign. With 41 as
// the highest campaign id the result is 42000; SAVECROWDS divides it by 1000 to get the campaign
// id 42 and numbers pictures and tiers from 42000 on. An empty list gives 1000, so the first
// campaign would be 1.
qint64 crowdNextId(const QVariantList& campaigns) {
    // Picture and tier ids of the seed stay below the campaigns' ids times a hundred.
    qint64 top = 0;
    for (const QVariant& v : campaigns)
        top = std::max(top, text(v.toMap(), QStringLiteral("id")).toLongLong());
    return (top + 1) * 1000;
}

const HandlerRegistration crowdPublishingInfo("INFOCROWDSMODIFY", [](CommandContext& c) {
    const QString uid = crowdOwner(c);
    const QVariantList campaigns = cs::campaigns(c.service);
    const qsizetype i = cs::campaignIndex(campaigns, text(c.params, QStringLiteral("cid")));
    if (i < 0)
        return CommandReply::fail(-1, QStringLiteral("众筹不存在"));
    QVariantMap campaign = campaigns[i].toMap();
    // The test for an empty uid comes first so that a caller without an identity can't match a
    // campaign whose MemberId is empty.
    if (uid.isEmpty() || text(campaign, QStringLiteral("MemberId")) != uid)
        return CommandReply::fail(-1, QStringLiteral("只能修改自己的众筹"));
    // Only the copy loses its reviews; the stored campaign keeps them, because nothing is written
    // back here.
    campaign.remove(QStringLiteral("reviews"));
    return CommandReply::ok(campaign);
});

// All refusals come before storeCampaigns, the only write to the campaigns, so a rejected save
// leaves the stored list as it was.
const HandlerRegistration crowdPublishingSave("SAVECROWDS", [](CommandContext& c) {
    const QString uid = wallet_state::memberUid(c);
    if (uid.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请登录"));
    const QVariantMap& p = c.params;
    for (const char* key : {"title", "amount", "endtime"})
        if (text(p, QString::fromUtf8(key)).isEmpty())
            return CommandReply::fail(-1, QStringLiteral("缺少参数 ") + QString::fromUtf8(key));
    if (p.value(QStringLiteral("covers")).toList().isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请上传封面内容"));
    if (p.value(QStringLiteral("thumbs")).toList().isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请上传详情图片"));
    // Parsed once here and stored further down as "EndTime". Only the format is checked, so an end
    // that already lies in the past is accepted and gives a "DaysLeft" of 0.
    const QString end =
        crowdSecondsOf(text(p, QStringLiteral("endtime")), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (end.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("结束时间错误"));

    QVariantList campaigns = cs::campaigns(c.service);
    const QString cid = text(p, QStringLiteral("cid"));
    // Stays -1 for a new campaign. From here on at >= 0 means "change the one at this index", and
    // it decides the starting map, the id and whether the list grows.
    qsizetype at = -1;
    if (!cid.isEmpty()) {
        at = cs::campaignIndex(campaigns, cid);
        if (at < 0)
            return CommandReply::fail(-1, QStringLiteral("众筹不存在"));
        if (text(campaigns[at].toMap(), QStringLiteral("MemberId")) != uid)
            return CommandReply::fail(-1, QStringLiteral("只能修改自己的众筹"));
    }
    qint64 nextId = crowdNextId(campaigns);
    // A change starts from the stored map, so whatever the request doesn't set, such as the
    // counters, the amount raised and the reviews, is carried over.
    QVariantMap campaign = at >= 0 ? campaigns[at].toMap() : cs::campaignShape();
    // The campaign's id comes from the untouched start of the block, before pictures and tiers
    // count nextId up: 42000 / 1000 gives "42".
    const QString id = at >= 0 ? cid : QString::number(nextId / 1000);
    // Runs for a new campaign only. Doing this on a change would reset what followers and backers
    // have added since.
    if (at < 0) {
        // Signed by its initiator.
        const QVariantMap initiator = settings::memberByUid(c.service, uid);
        campaign.insert(QStringLiteral("id"), id);
        campaign.insert(QStringLiteral("MemberId"), uid);
        campaign.insert(QStringLiteral("FirstName"), text(initiator, QStringLiteral("FirstName")));
        campaign.insert(QStringLiteral("Face"), text(initiator, QStringLiteral("Face")));
        campaign.insert(QStringLiteral("MemberType"), QStringLiteral("1"));
        campaign.insert(QStringLiteral("VIPState"), membership::vipField(c.service, uid, "VIPState"));
        campaign.insert(QStringLiteral("VIPSkinColor"), QString());
        campaign.insert(QStringLiteral("SkinAvatarImage"), QString());
        campaign.insert(QStringLiteral("IsFollow"), QStringLiteral("0"));
        campaign.insert(QStringLiteral("reviews"), QVariantList());
        for (const char* key : {"FollowNum", "ReviewNum", "ViewNum", "TotalMember", "PreProgress"})
            campaign.insert(QString::fromUtf8(key), QStringLiteral("0"));
        campaign.insert(QStringLiteral("TotalAmount"), QStringLiteral("0.00"));
        for (const char* key : {"Del", "SellerDel", "BuyerDel"})
            campaign.insert(QString::fromUtf8(key), QStringLiteral("0"));
        campaign.insert(QStringLiteral("AccTime"),
                        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    campaign.insert(QStringLiteral("Title"), text(p, QStringLiteral("title")));
    campaign.insert(QStringLiteral("Cate"), text(p, QStringLiteral("cate")));
    campaign.insert(QStringLiteral("Amount"), text(p, QStringLiteral("amount")));
    campaign.insert(QStringLiteral("EndTime"), end);
    // Whole days, rounded down: an end 36 hours away gives 129600 / 86400 = 1, and one less than a
    // day away gives 0.
    const qint64 daysLeft =
        std::max<qint64>(0, (end.toLongLong() - QDateTime::currentSecsSinceEpoch()) / 86400);
    campaign.insert(QStringLiteral("DaysLeft"), QString::number(daysLeft));
    // Set on a change as well, so even a running campaign drops out of SEARCHCROWDS, which skips
    // State "1", and can't be ordered until endCampaignReviews in crowds.cpp finds the
    // "reviewPending" mark and sets State to "2".
    campaign.insert(QStringLiteral("State"), QStringLiteral("1"));
    campaign.insert(QStringLiteral("reviewPending"), true);
    campaign.insert(QStringLiteral("Remark"), QString());
    campaign.insert(QStringLiteral("ModifyTime"),
                    QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // Both picture lists are rebuilt from the request on each save, so pictures that weren't sent
    // again are gone and those kept get new ids.
    campaign.insert(QStringLiteral("covers"),
                    crowdPictures(p.value(QStringLiteral("covers")), id, uid, nextId));
    campaign.insert(QStringLiteral("thumbs"),
                    crowdPictures(p.value(QStringLiteral("thumbs")), id, uid, nextId));

    // The request's tiers replace the stored ones as a whole; a tier left out of the request
    // disappears from the campaign.
    QVariantList tiers;
    for (const QVariant& v : p.value(QStringLiteral("tiers")).toList()) {
        const QVariantMap t = v.toMap();
        // Orders refer to a tier by this id, so a tier that is being changed has to send it back.
        // An empty id marks a new tier.
        const QString tierId = text(t, QStringLiteral("id"));
        QVariantList thumbs;
        for (const QVariant& path : t.value(QStringLiteral("tierThumbs")).toList())
            thumbs.append(QVariantMap{{QStringLiteral("id"), QString::number(nextId++)},
                                      {QStringLiteral("Path"), path.toString()}});
        // A date without a time is midnight at its start. Unlike the end time, an unreadable ship
        // date doesn't refuse the save: "StartTime" is left empty while the text as typed stays in
        // "StartTimeTitle".
        const QString ship =
            crowdSecondsOf(text(t, QStringLiteral("tierShipTime")), QStringLiteral("yyyy-MM-dd"));
        // The thumbs have taken their numbers already, so a new tier comes after them: with two
        // thumbs at 42005 and 42006 the tier gets 42007. The first thumb doubles as the banner. A
        // title of exactly "无偿支持" sets "IsConsignment" to "1", which makes ORDERCROWDS take the
        // amount from the backer instead of using the price.
        tiers.append(QVariantMap{
            {QStringLiteral("id"), tierId.isEmpty() ? QString::number(nextId++) : tierId},
            {QStringLiteral("Title"), text(t, QStringLiteral("tierTitle"))},
            {QStringLiteral("Description"), text(t, QStringLiteral("tierDescription"))},
            {QStringLiteral("Price"), text(t, QStringLiteral("tierPrice"))},
            {QStringLiteral("StartTime"), ship},
            {QStringLiteral("StartTimeTitle"), text(t, QStringLiteral("tierShipTime"))},
            {QStringLiteral("StockNum"), text(t, QStringLiteral("tierStockNum"))},
            {QStringLiteral("ShipType"), text(t, QStringLiteral("tierShipType"))},
            {QStringLiteral("Banner"),
             thumbs.isEmpty() ? QString() : thumbs.first().toMap().value(QStringLiteral("Path")).toString()},
            {QStringLiteral("IsConsignment"),
             text(t, QStringLiteral("tierTitle")) == QStringLiteral("无偿支持") ? QStringLiteral("1")
                                                                                : QStringLiteral("0")},
            {QStringLiteral("thumbs"), thumbs}});
    }
    campaign.insert(QStringLiteral("tiers"), tiers);
    campaign = cs::shapedCampaign(campaign);

    // The index found earlier still holds, because this local list hasn't been reordered or
    // resized since.
    if (at >= 0)
        campaigns[at] = campaign;
    else
        campaigns.append(campaign);
    cs::storeCampaigns(c.service, campaigns);
    return CommandReply::ok(true);
});

} // namespace
} // namespace local
