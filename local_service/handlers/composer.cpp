// The composer's "SAVEDYNAMIC", kept in the service state until a reset: a new post heads the
// feed (its uploads served back from the image host), a scheduled one joins the scheduled posts,
// one only its author sees is kept apart with the author's own, an edit ("ProId") changes the post where it
// is, and an entry ("Aid") joins its activity's entries.
#include "market_state.h"
#include "posts_state.h"

#include <QDateTime>

namespace local {
namespace {

using posts::text;

const QString kComposerDemoMember = QStringLiteral("10001");
// The entries of an activity, listed by "GETGAMEPRODUCTSLIST" beside the artworks sent to it.
const QString kComposerEntries = QStringLiteral("publish.activityEntries");

QVariantList composerList(const QVariant& v) {
    return v.typeId() == QMetaType::QVariantList ? v.toList() : QVariantList();
}

QString composerNow(const char* format) {
    return QDateTime::currentDateTime().toString(QString::fromUtf8(format));
}

QString composerNextId(CommandContext& c) {
    const int next = c.service.state().value(QStringLiteral("composer.nextPost"), 61001).toInt();
    c.service.state().insert(QStringLiteral("composer.nextPost"), next + 1);
    return QString::number(next);
}

QVariantMap composerOc(CommandContext& c, const QString& id) {
    for (const QVariant& p :
         c.service.seed(QStringLiteral("composer")).value(QStringLiteral("posts")).toList())
        for (const QVariant& oc : p.toMap().value(QStringLiteral("DynamicOCs")).toList())
            if (text(oc.toMap(), "id") == id)
                return oc.toMap();
    return {{QStringLiteral("id"), id}};
}

// "2026-3-5 9:7:59" as the composer writes a draw time; "" when a part is missing or no number.
QString composerLotterySeconds(const QString& value) {
    const QDateTime at = QDateTime::fromString(value, QStringLiteral("yyyy-M-d H:m:s"));
    return at.isValid() ? QString::number(at.toSecsSinceEpoch()) : QString();
}

// What the post shows of its media: the pictures, or the cover over the video or voice clip.
QVariantList composerPictures(CommandContext& c) {
    const QVariantList shown = composerList(c.params.value(QStringLiteral("image")));
    const QVariantList stored = composerList(c.params.value(QStringLiteral("oImage")));
    const QString mode = text(c.params, "isVideo");
    QVariantList vpic;
    if (mode == QLatin1String("0")) {
        for (int i = 0; i < shown.size(); ++i)
            vpic.append(QVariantMap{{QStringLiteral("vpic"), shown.at(i)},
                                    {QStringLiteral("ztpic"), shown.at(i)},
                                    {QStringLiteral("uri"), stored.value(i)}});
        return vpic;
    }
    const QVariant media = stored.value(0);
    QVariant cover = shown.value(0);
    // A voice clip without a cover shows the clip's own address, as the service's posts do.
    if (cover.isNull() || cover.toString().isEmpty())
        cover = media;
    vpic.append(QVariantMap{
        {QStringLiteral("vpic"), cover}, {QStringLiteral("ztpic"), cover}, {QStringLiteral("uri"), media}});
    return vpic;
}

// The fields a save sets, in the form the feed, the detail and the composer read back.
void applyComposerPost(CommandContext& c, QVariantMap& p) {
    const QVariantList vpic = composerPictures(c);
    QVariantList talks;
    for (const QVariant& t : composerList(c.params.value(QStringLiteral("talks"))))
        talks.append(QVariantMap{{QStringLiteral("id"), QString()}, {QStringLiteral("talkName"), t}});
    const QString first = vpic.isEmpty() ? QString() : text(vpic.first().toMap(), "vpic");
    p.insert(QStringLiteral("BriefDescription_cn"), text(c.params, "content"));
    p.insert(QStringLiteral("vpic"), vpic);
    p.insert(QStringLiteral("PicPath"), first);
    p.insert(QStringLiteral("shareImage"), first);
    p.insert(QStringLiteral("talks"), talks);
    p.insert(QStringLiteral("aites"), composerList(c.params.value(QStringLiteral("aites"))));
    p.insert(QStringLiteral("isVideo"), text(c.params, "isVideo"));
    const QString duration = text(c.params, "videoDuration");
    p.insert(QStringLiteral("videoDuration"), duration.isEmpty() ? QVariant() : QVariant(duration));
    p.insert(QStringLiteral("videoHV"), text(c.params, "isVideo") == QLatin1String("1")
                                            ? QVariant(text(c.params, "videoHV"))
                                            : QVariant());
    p.insert(QStringLiteral("openDown"), text(c.params, "openDown"));
    p.insert(QStringLiteral("ModifyTime"), composerNow("yyyy-MM-dd HH:mm:ss"));
    if (!c.params.contains(QStringLiteral("viewType")))
        return; // an activity's entry has no settings
    p.insert(QStringLiteral("ViewType"), text(c.params, "viewType"));
    const QString title = text(c.params, "Title");
    p.insert(QStringLiteral("Name_cn"), title);
    p.insert(QStringLiteral("shareTitle"), title);
    const QString gid = text(c.params, "gid");
    p.insert(QStringLiteral("AttrId"), gid.isEmpty() ? QStringLiteral("0") : gid);
    const QVariantMap goods = gid.isEmpty() ? QVariantMap() : market::goodsById(c, gid);
    p.insert(QStringLiteral("GoodsTitle"),
             goods.isEmpty() ? QVariant() : goods.value(QStringLiteral("Title")));
    QVariantList ocs;
    for (const QString& id : text(c.params, "ocids").split(QLatin1Char(','), Qt::SkipEmptyParts))
        ocs.append(composerOc(c, id));
    p.insert(QStringLiteral("DynamicOCs"), ocs);
    QVariantList tiers;
    if (const QString tier = text(c.params, "tippings"); !tier.isEmpty())
        tiers.append(QVariantMap{{QStringLiteral("Cate"), tier.section(QLatin1Char(':'), 0, 0)},
                                 {QStringLiteral("TipId"), tier.section(QLatin1Char(':'), 1)}});
    p.insert(QStringLiteral("Tippings"), tiers);
    const QString pubtime = text(c.params, "pubtime");
    if (pubtime.isEmpty()) {
        p.insert(QStringLiteral("PubTime"), QVariant());
        p.insert(QStringLiteral("PubTimeTitle"), QVariant());
    } else {
        p.insert(QStringLiteral("PubTime"), pubtime);
        p.insert(QStringLiteral("PubTimeTitle"), QDateTime::fromSecsSinceEpoch(pubtime.toLongLong())
                                                     .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    // The vote, with an id for every new option.
    const QVariantList options = composerList(c.params.value(QStringLiteral("pollTitles")));
    if (options.isEmpty() || text(c.params, "pollType") == QLatin1String("0")) {
        p.insert(QStringLiteral("PollOptions"), QVariantList());
        p.insert(QStringLiteral("PollType"), QStringLiteral("0"));
    } else {
        QVariantList kept;
        for (const QVariant& v : options) {
            QVariantMap o = v.toMap();
            if (text(o, "id").isEmpty())
                o.insert(QStringLiteral("id"), composerNextId(c));
            o.insert(QStringLiteral("VoteTotal"), QStringLiteral("0"));
            o.insert(QStringLiteral("VotePre"), QStringLiteral("0%"));
            o.insert(QStringLiteral("IsMineChoose"), QStringLiteral("0"));
            kept.append(o);
        }
        p.insert(QStringLiteral("PollOptions"), kept);
        p.insert(QStringLiteral("PollType"), text(c.params, "pollType"));
        p.insert(QStringLiteral("EndDayTime"), text(c.params, "endDayTime"));
    }
    // The raffle; an edit keeps its id.
    if (text(c.params, "isRaffle") == QLatin1String("1")) {
        QString raffleId = text(c.params, "RaffleId");
        if (raffleId.isEmpty())
            raffleId = composerNextId(c);
        p.insert(QStringLiteral("IsRaffle"), QStringLiteral("1"));
        p.insert(
            QStringLiteral("Raffles"),
            QVariantList{QVariantMap{
                {QStringLiteral("id"), raffleId},
                {QStringLiteral("ProId"), text(p, "ProId")},
                {QStringLiteral("MemberId"), kComposerDemoMember},
                {QStringLiteral("RaffleTitle"), text(c.params, "RaffleTitle")},
                {QStringLiteral("RaffleBrief"), text(c.params, "RaffleBrief")},
                {QStringLiteral("AttendType"), text(c.params, "RaffleAttendType")},
                {QStringLiteral("AttendMethod"), text(c.params, "RaffleAttendMethod")},
                {QStringLiteral("LotteryTime"), composerLotterySeconds(text(c.params, "RaffleLotteryTime"))},
                {QStringLiteral("WinNum"), text(c.params, "RaffleWinNum")},
                {QStringLiteral("JoinNum"), QStringLiteral("0")},
                {QStringLiteral("RaffleState"), QStringLiteral("0")}}});
    } else {
        p.insert(QStringLiteral("IsRaffle"), QStringLiteral("0"));
        p.insert(QStringLiteral("Raffles"), QVariantList());
    }
}

QVariantMap newComposerPost(CommandContext& c) {
    const QVariantMap member =
        c.service.seed(QStringLiteral("account")).value(QStringLiteral("login_answer")).toMap();
    const QString id = composerNextId(c);
    QVariantMap p;
    for (const char* zero : {"wishNum", "UpNum", "zfNum", "IsTop", "ParentId", "Stock", "member_group_id"})
        p.insert(QString::fromUtf8(zero), QStringLiteral("0"));
    p.insert(QStringLiteral("ViewNum"), 0);
    p.insert(QStringLiteral("contactNum"), 0);
    p.insert(QStringLiteral("ProId"), id);
    p.insert(QStringLiteral("id"), id);
    p.insert(QStringLiteral("GroupId"), QStringLiteral("object"));
    p.insert(QStringLiteral("MemberId"), kComposerDemoMember);
    p.insert(QStringLiteral("mbr_id"), kComposerDemoMember);
    p.insert(QStringLiteral("mbr_pic"), member.value(QStringLiteral("Face")));
    p.insert(QStringLiteral("mbr_FirstName"), member.value(QStringLiteral("FirstName")));
    p.insert(QStringLiteral("mbr_IsFollow"), QStringLiteral("0"));
    p.insert(QStringLiteral("mbr_MemberType"), QStringLiteral("1"));
    p.insert(QStringLiteral("mbr_IsOpenDown"), QStringLiteral("1"));
    p.insert(QStringLiteral("isMyself"), QStringLiteral("1"));
    p.insert(QStringLiteral("Aid"), QString()); // entered in no activity
    p.insert(QStringLiteral("ViewType"), QStringLiteral("1"));
    p.insert(QStringLiteral("Name_cn"), QString());
    p.insert(QStringLiteral("shareDesc"), QStringLiteral("来墨舟看看这条动态"));
    p.insert(QStringLiteral("talkIds"), QString());
    p.insert(QStringLiteral("vdate"), QStringLiteral("刚刚"));
    applyComposerPost(c, p);
    // A new post was never edited: it shows when it was posted, not "编辑于".
    p.insert(QStringLiteral("ModifyTime"), QString());
    return p;
}

void composerPrepend(CommandContext& c, const char* key, const QVariantMap& item) {
    QVariantList items = posts::list(c, key);
    items.prepend(item);
    posts::store(c, key, items);
}

const HandlerRegistration saveDynamic("SAVEDYNAMIC", [](CommandContext& c) {
    const QString mode = text(c.params, "isVideo");
    const QVariantList stored = composerList(c.params.value(QStringLiteral("oImage")));
    if (mode == QLatin1String("0")) {
        if (text(c.params, "content").trimmed().isEmpty() &&
            composerList(c.params.value(QStringLiteral("image"))).isEmpty())
            return CommandReply::fail(-1, QStringLiteral("文字图片总要一个的~"));
    } else if (mode == QLatin1String("1") || mode == QLatin1String("2")) {
        if (stored.isEmpty() || stored.first().toString().isEmpty())
            return CommandReply::fail(-1, mode == QLatin1String("1") ? QStringLiteral("视频模式需要添加视频~")
                                                                     : QStringLiteral("请录制音频"));
    } else {
        return CommandReply::fail(-1, QStringLiteral("动态类型错误"));
    }

    // An entry to an activity.
    if (c.params.contains(QStringLiteral("Aid"))) {
        const QString aid = text(c.params, "Aid");
        if (aid.isEmpty() || aid == QLatin1String("0"))
            return CommandReply::fail(-1, QStringLiteral("活动不存在"));
        QVariantMap p = newComposerPost(c);
        p.insert(QStringLiteral("Aid"), aid);
        p.insert(QStringLiteral("AccTime"), composerNow("yyyy-MM-dd HH:mm:ss"));
        QVariantList entries = c.service.state().value(kComposerEntries).toList();
        entries.prepend(p);
        c.service.state().insert(kComposerEntries, entries);
        return CommandReply::ok(QVariantMap{});
    }

    // An edit: only the author's own post, changed where it is.
    if (const QString id = text(c.params, "ProId"); !id.isEmpty()) {
        const QVariantMap found = posts::find(c, id);
        if (found.isEmpty())
            return CommandReply::fail(-1, QStringLiteral("动态不存在或已删除"));
        if (text(found, "MemberId") != kComposerDemoMember)
            return CommandReply::fail(-1, QStringLiteral("只能修改自己的动态"));
        posts::change(c, id, [&c](QVariantMap& p) { applyComposerPost(c, p); });
        return CommandReply::ok(QVariantMap{});
    }

    const QVariantMap p = newComposerPost(c);
    if (!text(c.params, "pubtime").isEmpty())
        composerPrepend(c, posts::kTiming, p);
    else if (text(c.params, "viewType") == QLatin1String("5"))
        composerPrepend(c, posts::kOwnPosts, p);
    else
        composerPrepend(c, posts::kPosts, p);
    return CommandReply::ok(QVariantMap{});
});

} // namespace
} // namespace local
