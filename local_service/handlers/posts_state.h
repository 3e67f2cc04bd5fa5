#pragma once
// The posts, scheduled posts and comments that the post handlers keep in the service's
// state: copied from the seeds on first use and changed by the commands, until a reset.
#include "../service.h"
#include "membership_state.h"
#include "own_state.h"
#include "seeded.h"
#include "settings_state.h"

#include <QDateTime>

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace local::posts {

inline constexpr const char* kPosts = "posts.items";
inline constexpr const char* kTiming = "posts.timing";
inline constexpr const char* kComments = "posts.comments";
// Published artworks answer the same detail, like, favourite, follow, delete and comment
// commands as posts, so they live beside them.
inline constexpr const char* kArtworks = "artwork.items";
// The demo member's works that the publishing pages edit (scheduled, private, with tiers and OCs).
inline constexpr const char* kOwnWorks = "publish.works";
// The demo member's posts no seeded list shows, which the composer edits (of every mode and
// setting, scheduled and private ones among them), and new ones only their author sees.
inline constexpr const char* kOwnPosts = "posts.own";
// The posts and works filed under the topics' pages and the entries of activities: liked,
// favourited, commented on and deleted through the same commands as posts. The topic posts
// ("topicPost" "1") show in their topics' feeds, not in the home feed.
inline constexpr const char* kTopicContent = "topics.content";
// The posts and works of the creators' home pages: liked, commented on and deleted like every post,
// listed in their creators' own feeds and works groups only.
inline constexpr const char* kPainterPosts = "painters.posts";
inline constexpr const char* kPainterWorks = "painters.works";
// The progress updates of crowdfunding campaigns, listed on their campaigns' pages only.
inline constexpr const char* kCrowdUpdates = "crowds.updates";
inline constexpr std::initializer_list<const char*> kContent = {kPosts,        kTiming,       kArtworks,
                                                                kOwnWorks,     kOwnPosts,     kTopicContent,
                                                                kPainterPosts, kPainterWorks, kCrowdUpdates};

// The campaigns' updates as posts, made from the crowdfunding seed (crowd_updates.cpp).
QVariantList crowdUpdatePosts(LocalService& service);

inline QString text(const QVariantMap& m, const char* key) {
    const QVariant v = m.value(QString::fromUtf8(key));
    return v.isNull() ? QString() : v.toString();
}

inline qint64 num(const QVariantMap& m, const char* key) {
    return text(m, key).toLongLong();
}

// The marks of members other than the demo account, one map each: {uid: {post id: true}}. The
// records' own "up_on", "wish_on" and "IsJoinRaffle" are the demo account's marks (seeded with
// what it did); another member sees only its own, and the counts beside them are everyone's.
inline constexpr const char* kOtherLikes = "posts.otherLikes";
inline constexpr const char* kOtherWishes = "posts.otherWishes";
inline constexpr const char* kOtherRaffles = "posts.otherRaffles";

// The member whose marks a request sees, when it is not the demo account.
inline QString otherViewer(CommandContext& c) {
    const QString uid = settings::sessionUid(c);
    return uid.isEmpty() || uid == QLatin1String("10001") ? QString() : uid;
}

inline bool markedByOther(CommandContext& c, const char* marks, const QString& uid, const QString& id) {
    return c.service.state().value(QString::fromUtf8(marks)).toMap().value(uid).toMap().value(id).toBool();
}

inline void setMarkedByOther(CommandContext& c, const char* marks, const QString& uid, const QString& id,
                             bool on) {
    QVariantMap all = c.service.state().value(QString::fromUtf8(marks)).toMap();
    QVariantMap own = all.value(uid).toMap();
    if (on)
        own.insert(id, true);
    else
        own.remove(id);
    all.insert(uid, own);
    c.service.state().insert(QString::fromUtf8(marks), all);
}

inline bool likedByOther(CommandContext& c, const QString& uid, const QString& id) {
    return markedByOther(c, kOtherLikes, uid, id);
}

inline void setLikedByOther(CommandContext& c, const QString& uid, const QString& id, bool on) {
    setMarkedByOther(c, kOtherLikes, uid, id, on);
}

// Whom a member follows: {member id: "1" or "0"} under this key (own::keyOf), turned over by
// "FOLLOWME". The records' own "mbr_IsFollow" is the demo account's mark.
inline constexpr const char* kFollows = "members.follows";

// The marks of the member `uid` (not the demo account) for the authors it has followed or left,
// each turned over from where its own seeded entry starts it.
struct OtherFollows {
    QVariantMap marks;
    QStringList seeded;

    OtherFollows(CommandContext& c, const QString& uid)
        : marks(c.service.state().value(own::keyOf(QString::fromUtf8(kFollows), uid)).toMap()),
          seeded(own::memberSeed(c.service, QStringLiteral("mine"), uid, QStringLiteral("follows"))
                     .toStringList()) {}

    bool follows(const QString& author) const {
        return marks.contains(author) ? marks.value(author).toString() == QLatin1String("1")
                                      : seeded.contains(author);
    }
};

// The members the demo account follows as seeded: the one list every seeded mark of it is set
// from as the seeds are read (seed_shapes.cpp), on posts, works, creators and search alike.
inline QStringList demoSeededFollows(LocalService& service) {
    return service.seed(QStringLiteral("mine")).value(QStringLiteral("follows")).toStringList();
}

inline QString demoSeededFollow(LocalService& service, const QString& author) {
    return demoSeededFollows(service).contains(author) ? QStringLiteral("1") : QStringLiteral("0");
}

inline QString demoSeededFollow(CommandContext& c, const QString& author) {
    return demoSeededFollow(c.service, author);
}

// Whether the demo account follows `author`: its own mark once it has followed or left the
// author, else the seeded one; so a post another member makes carries the demo account's mark.
inline QString demoFollow(LocalService& service, const QString& author) {
    const QVariantMap marks = service.state().value(QString::fromUtf8(kFollows)).toMap();
    if (marks.contains(author))
        return marks.value(author).toString() == QLatin1String("1") ? QStringLiteral("1")
                                                                    : QStringLiteral("0");
    return demoSeededFollow(service, author);
}

inline QString demoFollow(CommandContext& c, const QString& author) {
    return demoFollow(c.service, author);
}

// Every key a post carries, each with the value a post has where it says nothing of it: no vote,
// no raffle, no characters, no tiers, no campaign, no goods. One shape for the seeded posts of every
// list (completed with it as the seeds are read, seed_shapes.cpp) and for those members make
// (newPost), so a new post has each key a seeded one has, with a value of the same kind.
inline const QVariantMap& postShape() {
    static const QVariantMap shape = [] {
        QVariantMap p;
        for (const char* zero : {"wishNum", "UpNum", "zfNum", "IsTop", "ParentId", "Stock", "member_group_id",
                                 "AttrId", "IsConsignment", "PollType", "VoteNum", "IsMineVote", "IsEndVote",
                                 "EndDayTime", "IsRaffle", "IsJoinRaffle", "IsReviewed", "TippingTotal"})
            p.insert(QString::fromUtf8(zero), QStringLiteral("0"));
        for (const char* empty : {"Name_cn",         "BriefDescription_cn",
                                  "PicPath",         "PriceLeft",
                                  "PriceRight",      "shopModel",
                                  "shopCate",        "shopCatetype",
                                  "TagsColor",       "TagsBgColor",
                                  "TagsBorderColor", "ParentGroup",
                                  "shareTitle",      "shareImage",
                                  "talkIds",         "wish_on",
                                  "up_on",           "Aid",
                                  "gameTitle",       "gameState",
                                  "gameBanner",      "ModifyTime",
                                  "coverUrl",        "EndDayTimeTitle",
                                  "crowdsTitle",     "crowdsBanner",
                                  "ProId",           "id",
                                  "GroupId",         "MemberId",
                                  "mbr_id",          "mbr_pic",
                                  "mbr_FirstName"})
            p.insert(QString::fromUtf8(empty), QString());
        // A post without a vote, raffle, characters or tiers has none of them: no list, not an empty
        // one, which the composer would take for a post with characters it could not name.
        for (const char* none :
             {"SourceMemberAvatar", "SourceMemberName", "openDown", "mbr_VIPSkinColor", "mbr_SkinAvatarImage",
              "mbr_SkinBorderImage", "GoodsTitle", "GoodsBanner", "videoDuration", "videoHV", "VideoUrl",
              "PubTime", "PubTimeTitle", "PollOptions", "Raffles", "DynamicOCs", "Tippings"})
            p.insert(QString::fromUtf8(none), QVariant());
        for (const char* list : {"vpic", "aites", "talks"})
            p.insert(QString::fromUtf8(list), QVariantList());
        p.insert(QStringLiteral("Price_0"), QStringLiteral("0.00"));
        p.insert(QStringLiteral("ViewNum"), 0);
        p.insert(QStringLiteral("contactNum"), 0);
        p.insert(QStringLiteral("mbr_IsFollow"), QStringLiteral("0"));
        p.insert(QStringLiteral("mbr_MemberType"), QStringLiteral("1"));
        p.insert(QStringLiteral("mbr_VIPState"), QStringLiteral("0"));
        p.insert(QStringLiteral("mbr_IsOpenDown"), QStringLiteral("1"));
        p.insert(QStringLiteral("isMyself"), QStringLiteral("0"));
        p.insert(QStringLiteral("ViewType"), QStringLiteral("1"));
        p.insert(QStringLiteral("shareDesc"), QStringLiteral("来墨舟看看这条动态"));
        p.insert(QStringLiteral("vdate"), QStringLiteral("刚刚"));
        p.insert(QStringLiteral("isVideo"), QStringLiteral("0"));
        return p;
    }();
    return shape;
}

// A section of a post (its vote's options, raffle, characters, tiers) as the post carries it: a
// post with none of them carries none, as the seeded ones do, not an empty list.
inline QVariant section(const QVariantList& items) {
    return items.isEmpty() ? QVariant() : QVariant(items);
}

// The post with every key of the shape it lacks, as the shape gives it; what it says stays.
inline QVariantMap shapedPost(QVariantMap p) {
    return seeded::completed(std::move(p), postShape());
}

// A published work (an artwork, a work of the publishing pages) is a post of the kind "photo" with
// its title, review state, edit time and picture count besides.
inline const QVariantMap& workShape() {
    static const QVariantMap shape = [] {
        QVariantMap w = postShape();
        w.insert(QStringLiteral("Title"), QString());
        w.insert(QStringLiteral("State"), QStringLiteral("1"));
        w.insert(QStringLiteral("EditTime"), QString());
        w.insert(QStringLiteral("PicNum"), QStringLiteral("0"));
        return w;
    }();
    return shape;
}

inline QVariantMap shapedWork(QVariantMap w) {
    return seeded::completed(std::move(w), workShape());
}

// A new post of `author`, signed with the author's name, face and membership, in the one shape of
// posts. The commands that make posts (the composer, a shared goods item, a work) start from it and
// fill in what they say.
inline QVariantMap newPost(CommandContext& c, const QString& author, const QString& id,
                           const QString& group) {
    LocalService& service = c.service;
    const QVariantMap member = settings::memberByUid(service, author);
    QVariantMap p = postShape();
    p.insert(QStringLiteral("ProId"), id);
    p.insert(QStringLiteral("id"), id);
    p.insert(QStringLiteral("GroupId"), group);
    p.insert(QStringLiteral("MemberId"), author);
    p.insert(QStringLiteral("mbr_id"), author);
    p.insert(QStringLiteral("mbr_pic"), seeded::text(member, QStringLiteral("Face")));
    p.insert(QStringLiteral("mbr_FirstName"), seeded::text(member, QStringLiteral("FirstName")));
    // The stored mark is the demo account's own, as on every record; another reader gets its own.
    p.insert(QStringLiteral("mbr_IsFollow"),
             author == own::kDemoMember ? QStringLiteral("0") : demoFollow(c, author));
    p.insert(QStringLiteral("mbr_VIPState"), membership::vipField(service, author, "VIPState"));
    // Whose own post it is follows the reader (list() below); the stored mark is the demo member's.
    p.insert(QStringLiteral("isMyself"),
             author == own::kDemoMember ? QStringLiteral("1") : QStringLiteral("0"));
    return p;
}

// The votes of members other than the demo account: {uid: {post id: [option ids]}}. The records'
// own "IsMineVote" and "IsMineChoose" are the demo account's marks; another member sees its own.
inline constexpr const char* kOtherVotes = "posts.otherVotes";

inline QStringList votedByOther(CommandContext& c, const QString& uid, const QString& id) {
    const QVariantMap own =
        c.service.state().value(QString::fromUtf8(kOtherVotes)).toMap().value(uid).toMap();
    return own.contains(id) ? own.value(id).toStringList() : QStringList();
}

inline bool hasVotedAsOther(CommandContext& c, const QString& uid, const QString& id) {
    return c.service.state().value(QString::fromUtf8(kOtherVotes)).toMap().value(uid).toMap().contains(id);
}

inline void setVotedByOther(CommandContext& c, const QString& uid, const QString& id,
                            const QStringList& options) {
    QVariantMap all = c.service.state().value(QString::fromUtf8(kOtherVotes)).toMap();
    QVariantMap own = all.value(uid).toMap();
    own.insert(id, options);
    all.insert(uid, own);
    c.service.state().insert(QString::fromUtf8(kOtherVotes), all);
}

// The list under `key` as stored, made from the seeds the first time it is asked for.
inline QVariantList storedList(CommandContext& c, const char* key) {
    QVariantMap& state = c.service.state();
    const QString name = QString::fromUtf8(key);
    if (!state.contains(name)) {
        const QVariantMap seed = c.service.seed(QStringLiteral("posts"));
        QVariantList items;
        if (name == QString::fromUtf8(kPosts)) {
            // The seeded feed page first, then the further posts of every kind and those the search seeds.
            items = c.service.seed(QStringLiteral("feed")).value(QStringLiteral("items")).toList();
            items += seed.value(QStringLiteral("posts")).toList();
            items += c.service.seed(QStringLiteral("search")).value(QStringLiteral("posts")).toList();
        } else if (name == QString::fromUtf8(kTiming)) {
            items = seed.value(QStringLiteral("timing")).toList();
        } else if (name == QString::fromUtf8(kOwnPosts)) {
            items = c.service.seed(QStringLiteral("composer")).value(QStringLiteral("own")).toList();
        } else if (name == QString::fromUtf8(kArtworks)) {
            items = c.service.seed(QStringLiteral("artwork")).value(QStringLiteral("artworks")).toList();
        } else if (name == QString::fromUtf8(kOwnWorks)) {
            items = c.service.seed(QStringLiteral("publishing")).value(QStringLiteral("works")).toList();
        } else if (name == QString::fromUtf8(kTopicContent)) {
            items = c.service.seed(QStringLiteral("topic_pages")).value(QStringLiteral("posts")).toList();
            items += c.service.seed(QStringLiteral("topic_pages")).value(QStringLiteral("works")).toList();
            items +=
                c.service.seed(QStringLiteral("activity_pages")).value(QStringLiteral("entries")).toList();
        } else if (name == QString::fromUtf8(kPainterPosts)) {
            items = c.service.seed(QStringLiteral("painters")).value(QStringLiteral("posts")).toList();
        } else if (name == QString::fromUtf8(kPainterWorks)) {
            items = c.service.seed(QStringLiteral("painters")).value(QStringLiteral("works")).toList();
        } else if (name == QString::fromUtf8(kCrowdUpdates)) {
            items = crowdUpdatePosts(c.service);
        }
        state.insert(name, items);
    }
    return state.value(name).toList();
}

// The list under `key` as the request's member sees it: with its own likes, votes and follows.
inline QVariantList list(CommandContext& c, const char* key) {
    QVariantList items = storedList(c, key);
    const QString viewer = otherViewer(c);
    if (viewer.isEmpty())
        return items;
    const OtherFollows follows(c, viewer);
    for (QVariant& v : items) {
        QVariantMap p = v.toMap();
        const QString id = text(p, "ProId");
        p.insert(QStringLiteral("up_on"), likedByOther(c, viewer, id) ? QStringLiteral("on") : QString());
        p.insert(QStringLiteral("wish_on"),
                 markedByOther(c, kOtherWishes, viewer, id) ? QStringLiteral("on") : QString());
        if (p.contains(QStringLiteral("IsJoinRaffle")))
            p.insert(QStringLiteral("IsJoinRaffle"),
                     markedByOther(c, kOtherRaffles, viewer, id) ? QStringLiteral("1") : QStringLiteral("0"));
        if (p.contains(QStringLiteral("mbr_IsFollow")))
            p.insert(QStringLiteral("mbr_IsFollow"),
                     follows.follows(text(p, "mbr_id")) ? QStringLiteral("1") : QStringLiteral("0"));
        p.insert(QStringLiteral("isMyself"), text(p, "mbr_id") == viewer && !viewer.isEmpty()
                                                 ? QStringLiteral("1")
                                                 : QStringLiteral("0"));
        if (p.contains(QStringLiteral("IsMineVote"))) {
            const QStringList chosen = votedByOther(c, viewer, id);
            p.insert(QStringLiteral("IsMineVote"),
                     hasVotedAsOther(c, viewer, id) ? QStringLiteral("1") : QStringLiteral("0"));
            QVariantList options = p.value(QStringLiteral("PollOptions")).toList();
            for (QVariant& o : options) {
                QVariantMap m = o.toMap();
                m.insert(QStringLiteral("IsMineChoose"),
                         chosen.contains(text(m, "id")) ? QStringLiteral("1") : QStringLiteral("0"));
                o = m;
            }
            // A post without a vote keeps carrying none.
            if (!options.isEmpty())
                p.insert(QStringLiteral("PollOptions"), options);
        }
        v = p;
    }
    return items;
}

// Stores the list; what another member read of it keeps the demo account's marks.
inline void store(CommandContext& c, const char* key, QVariantList items) {
    if (!otherViewer(c).isEmpty()) {
        // The marks a reader sees are its own; the stored ones stay the demo account's.
        QHash<QString, QVariantMap> kept;
        for (const QVariant& v : storedList(c, key))
            kept.insert(text(v.toMap(), "ProId"), v.toMap());
        for (QVariant& v : items) {
            QVariantMap p = v.toMap();
            if (const auto k = kept.constFind(text(p, "ProId")); k != kept.cend()) {
                for (const char* mark : {"up_on", "wish_on", "isMyself", "mbr_IsFollow", "IsJoinRaffle"}) {
                    const QString name = QString::fromUtf8(mark);
                    if (k->contains(name))
                        p.insert(name, k->value(name));
                    else
                        p.remove(name);
                }
                if (k->contains(QStringLiteral("IsMineVote"))) {
                    p.insert(QStringLiteral("IsMineVote"), k->value(QStringLiteral("IsMineVote")));
                    QHash<QString, QVariant> choice;
                    for (const QVariant& o : k->value(QStringLiteral("PollOptions")).toList())
                        choice.insert(text(o.toMap(), "id"), o.toMap().value(QStringLiteral("IsMineChoose")));
                    QVariantList options = p.value(QStringLiteral("PollOptions")).toList();
                    for (QVariant& o : options) {
                        QVariantMap m = o.toMap();
                        m.insert(QStringLiteral("IsMineChoose"),
                                 choice.value(text(m, "id"), QStringLiteral("0")));
                        o = m;
                    }
                    if (!options.isEmpty())
                        p.insert(QStringLiteral("PollOptions"), options);
                }
            }
            v = p;
        }
    }
    c.service.state().insert(QString::fromUtf8(key), items);
}

// The post or artwork with this id; empty when there is none.
inline QVariantMap find(CommandContext& c, const QString& id) {
    if (!id.isEmpty())
        for (const char* key : kContent)
            for (const QVariant& v : list(c, key))
                if (text(v.toMap(), "ProId") == id)
                    return v.toMap();
    return {};
}

// Applies `edit` to the post with this id (in the feed, among the scheduled posts, else among
// the artworks); false when there is none.
inline bool change(CommandContext& c, const QString& id, const std::function<void(QVariantMap&)>& edit) {
    if (id.isEmpty())
        return false;
    for (const char* key : kContent) {
        QVariantList items = storedList(c, key);
        for (QVariant& v : items) {
            QVariantMap p = v.toMap();
            if (text(p, "ProId") != id)
                continue;
            edit(p);
            v = p;
            store(c, key, items);
            return true;
        }
    }
    return false;
}

// One page of the items, numbered as the client asked ("page", "page_count").
using seeded::page;

} // namespace local::posts
