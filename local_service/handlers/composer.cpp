// The composer's "SAVEDYNAMIC", kept in the service state until a reset: a new post heads the
// feed (its uploads served back from the image host), a scheduled one joins the scheduled posts,
// one only its author sees is kept apart with the author's own, an edit ("ProId") changes the post where it
// is, and an entry ("Aid") joins its activity's entries.
#include "market_state.h"
#include "notices_state.h"
#include "posts_state.h"
#include "topics_state.h"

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

// A character a post shows, as the seeded posts name it: its id, owner, name and face, from the
// characters every member keeps (the demo member's seeded ones until it changed them).
QVariantMap composerOc(CommandContext& c, const QString& id) {
    QVariantList all = c.service.seed(QStringLiteral("oc"))
                           .value(QStringLiteral("owned"))
                           .toMap()
                           .value(QStringLiteral("character"))
                           .toList();
    for (auto it = c.service.state().cbegin(); it != c.service.state().cend(); ++it)
        if (it.key() == QLatin1String("ocOwned") || it.key().startsWith(QLatin1String("ocOwned.")))
            all = it.value().toList() + all;
    for (const QVariant& v : all) {
        const QVariantMap oc = v.toMap();
        if (text(oc, "id") == id)
            return {{QStringLiteral("id"), id},
                    {QStringLiteral("MemberId"), text(oc, "MemberId")},
                    {QStringLiteral("OCName"), text(oc, "OCName")},
                    {QStringLiteral("OCFace"), text(oc, "OCFace")}};
    }
    return {{QStringLiteral("id"), id},
            {QStringLiteral("MemberId"), QString()},
            {QStringLiteral("OCName"), QString()},
            {QStringLiteral("OCFace"), QString()}};
}

// The member who makes a post: the one signed in (the demo member for a request without one).
QString composerAuthor(CommandContext& c) {
    const QString uid = settings::sessionUid(c);
    return uid.isEmpty() ? kComposerDemoMember : uid;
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
    QStringList talkIds;
    for (const QVariant& t : composerList(c.params.value(QStringLiteral("talks")))) {
        const QString name =
            t.typeId() == QMetaType::QVariantMap ? text(t.toMap(), "talkName") : t.toString();
        const QString id = topics::topicNamed(c, name, composerAuthor(c));
        if (id.isEmpty() || talkIds.contains(id))
            continue;
        talkIds << id;
        talks.append(QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("talkName"), name.trimmed()}});
    }
    const QString first = vpic.isEmpty() ? QString() : text(vpic.first().toMap(), "vpic");
    p.insert(QStringLiteral("BriefDescription_cn"), text(c.params, "content"));
    p.insert(QStringLiteral("vpic"), vpic);
    p.insert(QStringLiteral("PicPath"), first);
    p.insert(QStringLiteral("shareImage"), first);
    p.insert(QStringLiteral("talks"), talks);
    p.insert(QStringLiteral("talkIds"), talkIds.join(QLatin1Char(',')));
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
    p.insert(QStringLiteral("DynamicOCs"), posts::section(ocs));
    QVariantList tiers;
    if (const QString tier = text(c.params, "tippings"); !tier.isEmpty())
        tiers.append(QVariantMap{{QStringLiteral("Cate"), tier.section(QLatin1Char(':'), 0, 0)},
                                 {QStringLiteral("TipId"), tier.section(QLatin1Char(':'), 1)}});
    p.insert(QStringLiteral("Tippings"), posts::section(tiers));
    const QString pubtime = text(c.params, "pubtime");
    if (pubtime.isEmpty()) {
        p.insert(QStringLiteral("PubTime"), QVariant());
        p.insert(QStringLiteral("PubTimeTitle"), QVariant());
    } else {
        p.insert(QStringLiteral("PubTime"), pubtime);
        p.insert(QStringLiteral("PubTimeTitle"), QDateTime::fromSecsSinceEpoch(pubtime.toLongLong())
                                                     .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    // The vote, with an id for every new option; a changed vote starts counting again.
    const QVariantList options = composerList(c.params.value(QStringLiteral("pollTitles")));
    if (options.isEmpty() || text(c.params, "pollType") == QLatin1String("0")) {
        p.insert(QStringLiteral("PollOptions"), QVariant());
        p.insert(QStringLiteral("PollType"), QStringLiteral("0"));
    } else {
        QVariantList kept;
        for (const QVariant& v : options) {
            QVariantMap o = v.toMap();
            if (text(o, "id").isEmpty())
                o.insert(QStringLiteral("id"), composerNextId(c));
            o.insert(QStringLiteral("ProId"), text(p, "ProId"));
            o.insert(QStringLiteral("VoteTotal"), QStringLiteral("0"));
            o.insert(QStringLiteral("VotePre"), QStringLiteral("0%"));
            o.insert(QStringLiteral("IsMineChoose"), QStringLiteral("0"));
            kept.append(o);
        }
        p.insert(QStringLiteral("PollOptions"), kept);
        p.insert(QStringLiteral("PollType"), text(c.params, "pollType"));
        p.insert(QStringLiteral("VoteNum"), QStringLiteral("0"));
        p.insert(QStringLiteral("IsMineVote"), QStringLiteral("0"));
        p.insert(QStringLiteral("IsEndVote"), QStringLiteral("0"));
        // The composer sends the days the vote stays open ("0" for ever); the deadline is shown as a date.
        const QString days =
            text(c.params, "endDayTime").isEmpty() ? QStringLiteral("0") : text(c.params, "endDayTime");
        p.insert(QStringLiteral("EndDayTime"), days);
        p.insert(QStringLiteral("EndDayTimeTitle"), days == QLatin1String("0")
                                                        ? QString()
                                                        : QDateTime::currentDateTime()
                                                              .addDays(days.toLongLong())
                                                              .toString(QStringLiteral("yyyy-MM-dd HH:mm")));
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
                {QStringLiteral("MemberId"), text(p, "MemberId")},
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
        p.insert(QStringLiteral("Raffles"), QVariant());
    }
}

QVariantMap newComposerPost(CommandContext& c) {
    QVariantMap p = posts::newPost(c, composerAuthor(c), composerNextId(c), QStringLiteral("object"));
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
        if (text(found, "MemberId") != composerAuthor(c))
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
    // The members a post shown at once mentions learn of it; a scheduled or private one tells no one.
    if (text(c.params, "pubtime").isEmpty() && text(c.params, "viewType") != QLatin1String("5"))
        for (const QVariant& v : p.value(QStringLiteral("aites")).toList())
            notices::actOn(c.service, text(v.toMap(), "id"), notices::kMentions,
                           {composerAuthor(c),
                            QStringLiteral("object"),
                            text(p, "ProId"),
                            QStringLiteral("在动态中@了你"),
                            text(p, "BriefDescription_cn"),
                            {},
                            {},
                            {}});
    return CommandReply::ok(QVariantMap{});
});

} // namespace
} // namespace local
