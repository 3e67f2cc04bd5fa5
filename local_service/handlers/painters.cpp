// The creators' home pages: a creator's header (PAINTERSPACE) with the demo member's follow, the
// creator's following back, the black list and the newcomer quiz; the works groups and the reviews
// received; the black list and the own cover. Follows are the members' marks that "FOLLOWME"
// turns over, so a creator followed here shows followed in the lists and the posts.
#include "membership_state.h"
#include "mine_state.h"
#include "painters_state.h"
#include "seeded.h"

namespace local {
namespace {

using posts::text;

QString painterParam(const CommandContext& c, const char* key) {
    return text(c.params, key);
}

// Whom a member with its own seeded entry follows: that entry's follows, turned over by its own
// "FOLLOWME" marks since.
int painterFollowsOf(CommandContext& c, const QString& uid) {
    QStringList ids =
        own::memberSeed(c.service, QStringLiteral("mine"), uid, QStringLiteral("follows")).toStringList();
    const QVariantMap marks =
        c.service.state().value(own::keyOf(QString::fromUtf8(members::kFollows), uid)).toMap();
    for (auto it = marks.cbegin(); it != marks.cend(); ++it) {
        if (it.value().toString() == QLatin1String("1") && !ids.contains(it.key()))
            ids << it.key();
        if (it.value().toString() != QLatin1String("1"))
            ids.removeAll(it.key());
    }
    return int(ids.size());
}

// The member's seeded fans among the searchable members, as its own personal area counts them.
int painterFansOf(CommandContext& c, const QString& uid) {
    const QStringList fans =
        own::memberSeed(c.service, QStringLiteral("mine"), uid, QStringLiteral("fans")).toStringList();
    int n = 0;
    for (const QVariant& v : mine::seededMembers(c))
        n += fans.contains(text(v.toMap(), "mbr_id")) ? 1 : 0;
    return n;
}

// The header of a member the seed does not describe: what a post or the search knows of them.
QVariantMap painterKnownMember(CommandContext& c, const QString& uid) {
    QVariantMap m{
        {QStringLiteral("IsMyself"), QStringLiteral("0")},
        {QStringLiteral("mbr_Uid"), uid},
        {QStringLiteral("mbr_Face"), QString(QStringLiteral("avatar/") + uid + QStringLiteral(".png"))},
        {QStringLiteral("mbr_FirstName"), QStringLiteral("墨舟用户")},
        {QStringLiteral("mbr_Banner"), QString()},
        {QStringLiteral("mbr_Brief"), QVariant()},
        {QStringLiteral("FollowNum"), QStringLiteral("0")},
        {QStringLiteral("FansNum"), QStringLiteral("0")},
        {QStringLiteral("UpNum"), QStringLiteral("0")},
        {QStringLiteral("IsFen"), QStringLiteral("0")},
        {QStringLiteral("IsChatBlack"), QStringLiteral("0")},
        {QStringLiteral("State"), QStringLiteral("1")},
        {QStringLiteral("mbr_UUID"), QString(QStringLiteral("K") + uid)},
        {QStringLiteral("mbr_VIPState"), QStringLiteral("0")},
        {QStringLiteral("mbr_VIPGrade"), QStringLiteral("0")},
        {QStringLiteral("mbr_MemberType"), QStringLiteral("1")},
        {QStringLiteral("GoodsNum"), QStringLiteral("0")},
        {QStringLiteral("GoogsReviewNum"), QStringLiteral("0")},
        {QStringLiteral("mbr_IsOpenTipping"), QStringLiteral("0")},
        {QStringLiteral("mbr_IsOpenCrowds"), QStringLiteral("0")}};
    // A member with an account here is shown as its own personal area shows it: its name, face,
    // brief, backdrop, likes, membership and the follows and fans it keeps.
    if (const QVariantMap account = settings::memberByUid(c.service, uid); !account.isEmpty()) {
        const QVariantMap profile =
            own::memberSeed(c.service, QStringLiteral("mine"), uid, QStringLiteral("profile")).toMap();
        const QVariantMap fields = settings::memberFieldsOf(c.service, uid);
        // The seeded page's shape, with nothing of the demo member's left in it.
        m = painters::seed(c).value(QStringLiteral("own")).toMap();
        const QString name = text(account, "FirstName");
        m.insert(QStringLiteral("mbr_Uid"), uid);
        m.insert(QStringLiteral("mbr_UUID"), QString(QStringLiteral("K") + uid));
        m.insert(QStringLiteral("shareImage"), account.value(QStringLiteral("Face")));
        m.insert(QStringLiteral("shareTitle"), QString(name + QStringLiteral("的主页")));
        m.insert(QStringLiteral("shareDesc"), QString(QStringLiteral("来墨舟关注") + name));
        m.insert(QStringLiteral("IsFen"), QStringLiteral("0"));
        m.insert(QStringLiteral("remarkName"), QVariant());
        m.insert(QStringLiteral("JobTitle"), QString());
        m.insert(QStringLiteral("mbr_SkinAvatarImage"), text(profile, "SkinAvatarImage"));
        m.insert(QStringLiteral("mbr_VIPSkinStyle"), QStringLiteral("0"));
        m.insert(QStringLiteral("mbr_VIPSkinColor"), QString());
        m.insert(QStringLiteral("mbr_MemberType"), QStringLiteral("1"));
        m.insert(QStringLiteral("mbr_MemberSign"), text(fields, "MemberSign"));
        m.insert(QStringLiteral("mbr_IsRealVerification"),
                 text(fields, "IsRealVerification") == QLatin1String("1") ? QStringLiteral("1")
                                                                          : QStringLiteral("0"));
        for (const char* zero : {"mbr_IsOpenTipping", "mbr_MonthlyTotal", "mbr_IsOpenCrowds",
                                 "mbr_PreProgress", "mbr_CrowdsId", "PhotoNum", "GoodsNum", "GoogsReviewNum"})
            m.insert(QString::fromUtf8(zero), QStringLiteral("0"));
        m.insert(QStringLiteral("mbr_FirstName"), account.value(QStringLiteral("FirstName")));
        m.insert(QStringLiteral("mbr_Face"), account.value(QStringLiteral("Face")));
        m.insert(QStringLiteral("mbr_Brief"), account.contains(QStringLiteral("Brief"))
                                                  ? account.value(QStringLiteral("Brief"))
                                                  : profile.value(QStringLiteral("Brief")));
        m.insert(QStringLiteral("mbr_Banner"), text(profile, "SkinCenterImage"));
        if (const QString uuid = text(profile, "UUID"); !uuid.isEmpty())
            m.insert(QStringLiteral("mbr_UUID"), uuid);
        if (const QString up = text(profile, "UpNum"); !up.isEmpty())
            m.insert(QStringLiteral("UpNum"), up);
        m.insert(QStringLiteral("FollowNum"), QString::number(painterFollowsOf(c, uid)));
        m.insert(QStringLiteral("FansNum"), QString::number(painterFansOf(c, uid)));
        const QString vip = membership::vipField(c.service, uid, "VIPState");
        m.insert(QStringLiteral("mbr_VIPState"), vip == QLatin1String("1") ? vip : QStringLiteral("0"));
        m.insert(QStringLiteral("mbr_VIPGrade"), membership::vipGrade(vip, text(profile, "VIPGrade")));
        return m;
    }
    for (const QVariant& v : mine::seededMembers(c)) {
        const QVariantMap s = v.toMap();
        if (text(s, "mbr_id") != uid)
            continue;
        m.insert(QStringLiteral("mbr_FirstName"), s.value(QStringLiteral("mbr_FirstName")));
        m.insert(QStringLiteral("mbr_Face"), s.value(QStringLiteral("mbr_Pic")));
        m.insert(QStringLiteral("FollowNum"), s.value(QStringLiteral("FollowNum")));
        m.insert(QStringLiteral("FansNum"), s.value(QStringLiteral("FansNum")));
        m.insert(QStringLiteral("UpNum"), s.value(QStringLiteral("UpNum")));
        m.insert(QStringLiteral("IsFen"), s.value(QStringLiteral("isMineFens")));
        m.insert(QStringLiteral("mbr_VIPState"), s.value(QStringLiteral("mbr_VIPState")));
        m.insert(QStringLiteral("mbr_VIPGrade"),
                 membership::vipGrade(text(s, "mbr_VIPState"), text(s, "mbr_VIPGrade")));
        m.insert(QStringLiteral("mbr_VIPSkinColor"), s.value(QStringLiteral("mbr_VIPSkinColor")));
        return m;
    }
    for (const char* key : posts::kContent)
        for (const QVariant& v : posts::list(c, key)) {
            const QVariantMap p = v.toMap();
            if (text(p, "mbr_id") != uid)
                continue;
            m.insert(QStringLiteral("mbr_FirstName"), p.value(QStringLiteral("mbr_FirstName")));
            m.insert(QStringLiteral("mbr_Face"), p.value(QStringLiteral("mbr_pic")));
            m.insert(QStringLiteral("mbr_VIPState"), p.value(QStringLiteral("mbr_VIPState")));
            m.insert(QStringLiteral("mbr_VIPGrade"),
                     membership::vipGrade(text(p, "mbr_VIPState"), text(p, "mbr_VIPGrade")));
            return m;
        }
    return m;
}

// How many posts the member's own feed lists.
qsizetype painterPostCount(CommandContext& c, const QString& uid) {
    qsizetype n = 0;
    for (const char* key : {posts::kPosts, posts::kPainterPosts})
        for (const QVariant& v : posts::list(c, key))
            n += text(v.toMap(), "mbr_id") == uid ? 1 : 0;
    return n;
}

// The seeded follow mark of a creator, before "FOLLOWME" turned it over.
QString painterSeededFollow(CommandContext& c, const QVariantMap& seeded, const QString& uid) {
    if (seeded.contains(QStringLiteral("IsFollow")))
        return text(seeded, "IsFollow");
    return members::seededFollow(c, uid);
}

const HandlerRegistration painterSpace("PAINTERSPACE", [](CommandContext& c) {
    // Without a "Uid" the viewer's own page is asked for.
    const QString me = own::viewer(c);
    QString uid = painterParam(c, "Uid");
    if (uid.isEmpty())
        uid = me;
    const bool ownPage = uid == me;
    // The seed's own page is the demo member's, as every reader sees it; a member the seed has no page
    // of has one made from its records.
    const QVariantMap seeded = own::isDemo(uid) ? painters::seed(c).value(QStringLiteral("own")).toMap()
                                                : painters::seededMember(c, uid);
    QVariantMap m = seeded.isEmpty() ? painterKnownMember(c, uid) : seeded;
    m.insert(QStringLiteral("DynamicNum"), QString::number(painterPostCount(c, uid)));
    m.insert(QStringLiteral("IsMyself"), ownPage ? QStringLiteral("1") : QStringLiteral("0"));
    const QString passed =
        c.service.state().value(own::keyOf(c, QString::fromUtf8(painters::kPassedNewer))).toString();
    m.insert(QStringLiteral("MeIsPassNewer"),
             passed == QLatin1String("0") ? QStringLiteral("0") : QStringLiteral("1"));
    if (ownPage) {
        m.insert(QStringLiteral("IsFollow"), QStringLiteral("0"));
        m.insert(QStringLiteral("IsBlack"), QStringLiteral("0"));
        m.insert(QStringLiteral("FollowNum"), QString::number(mine::followedIds(c).size()));
        m.insert(QStringLiteral("FansNum"), QString::number(mine::fanCount(c)));
        const QString cover =
            c.service.state().value(own::keyOf(c, QString::fromUtf8(painters::kCover))).toString();
        if (!cover.isEmpty())
            m.insert(QStringLiteral("mbr_Banner"), cover);
        return CommandReply::ok(m);
    }
    // The fans follow the demo member's mark: one more than seeded once followed, one fewer once left.
    const QString follow = members::follow(c, uid);
    const qint64 fans = text(m, "FansNum").toLongLong() + (follow == QLatin1String("1") ? 1 : 0) -
                        (painterSeededFollow(c, seeded, uid) == QLatin1String("1") ? 1 : 0);
    m.insert(QStringLiteral("IsFollow"), follow);
    m.insert(QStringLiteral("FansNum"), QString::number(std::max<qint64>(0, fans)));
    m.insert(QStringLiteral("IsBlack"),
             painters::blacks(c).contains(uid) ? QStringLiteral("1") : QStringLiteral("0"));
    return CommandReply::ok(m);
});

// Every group of the creator, the hidden ones too: the page leaves those out.
const HandlerRegistration painterGroups("PAINTERGROUPS", [](CommandContext& c) {
    const QString uid = painterParam(c, "Uid");
    return CommandReply::ok(painters::groupsOf(c, uid));
});

// "cateType" "plan" or "goods" keeps that kind of review; "all" or none keeps every one.
const HandlerRegistration painterReviews("SELLERGOODSREVIEWS", [](CommandContext& c) {
    const QString uid = painterParam(c, "MemberId");
    const QString kind = painterParam(c, "cateType");
    QVariantList seeded = painters::seed(c).value(QStringLiteral("reviews")).toMap().value(uid).toList();
    if (uid.isEmpty())
        seeded = c.service.seed(QStringLiteral("orders"))
                     .value(QStringLiteral("answers"))
                     .toMap()
                     .value(c.command)
                     .toMap()
                     .value(QStringLiteral("list"))
                     .toList();
    QVariantList out;
    for (const QVariant& v : seeded) {
        QVariantMap r = v.toMap();
        if (!kind.isEmpty() && kind != QLatin1String("all") && text(r, "cateType") != kind)
            continue;
        r.remove(QStringLiteral("cateType"));
        out.append(r);
    }
    return CommandReply::ok(seeded::page(out, c.params));
});

const HandlerRegistration painterCover("MODIFYMEMBERCOVER", [](CommandContext& c) {
    const QString path = painterParam(c, "cover");
    if (!path.isEmpty())
        c.service.state().insert(own::keyOf(c, QString::fromUtf8(painters::kCover)), path);
    return CommandReply::ok(true);
});

} // namespace
} // namespace local
