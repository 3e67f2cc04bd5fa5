// The post feeds, the post detail and what members do to posts. The posts live in the
// service's state (copied from the seeds on first use), so a like is counted, a favourite
// kept, a pin moved, a vote tallied and a deleted post gone for every later request.
#include "members_state.h"
#include "notices_state.h"
#include "posts_state.h"

#include <algorithm>

namespace local {
namespace {

using posts::num;
using posts::text;

// The items a feed shows for its filters: "orderby" new (as seeded), hot (most liked first),
// follow (authors the viewer follows) or timing (the member's scheduled posts); "keyword",
// "memberId" and "talkId" narrow it.
QVariantList feedItems(CommandContext& c) {
    const QString orderBy = text(c.params, "orderby");
    const bool timing = orderBy == QLatin1String("timing");
    const QVariantList items = timing ? posts::list(c, posts::kTiming) : posts::list(c, posts::kPosts);
    const QString keyword = text(c.params, "keyword");
    const QString memberId = text(c.params, "memberId");
    const QString talkId = text(c.params, "talkId");
    QVariantList source = items;
    // A creator's own feed also lists the posts seeded for the creators' pages.
    if (!memberId.isEmpty() && !timing)
        source += posts::list(c, posts::kPainterPosts);
    // A topic's feed also lists the posts seeded for the topic pages.
    if (!talkId.isEmpty())
        for (const QVariant& v : posts::list(c, posts::kTopicContent))
            if (text(v.toMap(), "topicPost") == QLatin1String("1"))
                source.append(v);
    QVariantList out;
    for (const QVariant& v : source) {
        const QVariantMap item = v.toMap();
        if (orderBy == QLatin1String("follow") && text(item, "mbr_IsFollow") != QLatin1String("1"))
            continue;
        if (!keyword.isEmpty() && !text(item, "Name_cn").contains(keyword) &&
            !text(item, "BriefDescription_cn").contains(keyword))
            continue;
        if (!memberId.isEmpty() && text(item, "mbr_id") != memberId)
            continue;
        if (!talkId.isEmpty() && !text(item, "talkIds").split(QLatin1Char(',')).contains(talkId))
            continue;
        out.append(item);
    }
    // A creator's feed shows the creator's pinned posts first.
    if (!memberId.isEmpty())
        std::stable_sort(out.begin(), out.end(), [](const QVariant& a, const QVariant& b) {
            return text(a.toMap(), "IsTop") == QLatin1String("1") &&
                   text(b.toMap(), "IsTop") != QLatin1String("1");
        });
    if (orderBy == QLatin1String("hot"))
        std::stable_sort(out.begin(), out.end(), [](const QVariant& a, const QVariant& b) {
            return num(a.toMap(), "UpNum") > num(b.toMap(), "UpNum");
        });
    return out;
}

const HandlerRegistration feed("GETCOMMUNITYSA", [](CommandContext& c) {
    const QVariantList items = feedItems(c);
    if (items.isEmpty())
        return CommandReply::empty();
    return CommandReply::ok(posts::page(items, c.params));
});

const HandlerRegistration communityInfo("GETCOMMUNITYINFO", [](CommandContext& c) {
    const QVariantMap found = posts::find(c, text(c.params, "ProId"));
    if (!found.isEmpty())
        return CommandReply::ok(found);
    return CommandReply::fail(-1, QStringLiteral("动态不存在或已删除"));
});

// A post the service does not hold (an id made up by a test of the command layer) is
// answered as done, with nothing kept.
CommandReply missing() {
    return CommandReply::ok(QVariantMap{});
}

const HandlerRegistration like("PRODUCTSUP", [](CommandContext& c) {
    QVariantMap answer;
    QVariantMap liked;
    const QString id = text(c.params, "proid");
    const QString other = posts::otherViewer(c);
    const bool found = posts::change(c, id, [&](QVariantMap& p) {
        // Each member turns its own mark over; the count is everyone's.
        const bool on =
            other.isEmpty() ? text(p, "up_on") != QLatin1String("on") : !posts::likedByOther(c, other, id);
        if (other.isEmpty())
            p.insert(QStringLiteral("up_on"), on ? QStringLiteral("on") : QString());
        else
            posts::setLikedByOther(c, other, id, on);
        const qint64 n = std::max<qint64>(0, num(p, "UpNum") + (on ? 1 : -1));
        p.insert(QStringLiteral("UpNum"), QString::number(n));
        answer = {{QStringLiteral("isUp"), on ? QStringLiteral("1") : QStringLiteral("0")},
                  {QStringLiteral("up_num"), QString::number(n)}};
        if (on)
            liked = p;
    });
    if (!liked.isEmpty()) {
        // The row opens what was liked: a work its work page, an activity entry its entry, a post
        // its post, as the seeded rows of each kind do; a work is named by its title, a post by
        // what it says.
        const QString kind = text(liked, "GroupId");
        const bool work = kind == QLatin1String("photo") || kind == QLatin1String("portfolio");
        const QString group = kind == QLatin1String("games") ? kind
                              : work                         ? QStringLiteral("photo")
                                                             : QStringLiteral("object");
        QString said = text(liked, group == QLatin1String("object") ? "BriefDescription_cn" : "Name_cn");
        if (said.isEmpty())
            said = text(liked, group == QLatin1String("object") ? "Name_cn" : "BriefDescription_cn");
        notices::actOn(c.service, text(liked, "mbr_id"), notices::kLikes,
                       {settings::sessionUid(c), group, id, QStringLiteral("赞了你的作品"), said, {}, {}, {}},
                       group == QLatin1String("games") ? text(liked, "Aid") : QString());
    }
    return found ? CommandReply::ok(answer)
                 : CommandReply::ok(QVariantMap{{QStringLiteral("isUp"), QStringLiteral("1")}});
});

const HandlerRegistration postWish("PRODUCTSWISH", [](CommandContext& c) {
    QVariantMap answer;
    const QString id = text(c.params, "ProId");
    const QString other = posts::otherViewer(c);
    const bool found = posts::change(c, id, [&](QVariantMap& p) {
        // Each member turns its own favourite over; the count is everyone's.
        const bool on = other.isEmpty() ? text(p, "wish_on") != QLatin1String("on")
                                        : !posts::markedByOther(c, posts::kOtherWishes, other, id);
        if (other.isEmpty())
            p.insert(QStringLiteral("wish_on"), on ? QStringLiteral("on") : QString());
        else
            posts::setMarkedByOther(c, posts::kOtherWishes, other, id, on);
        p.insert(QStringLiteral("wishNum"),
                 QString::number(std::max<qint64>(0, num(p, "wishNum") + (on ? 1 : -1))));
        answer = {{QStringLiteral("isWish"), on ? QStringLiteral("1") : QStringLiteral("0")}};
        if (on)
            answer.insert(QStringLiteral("wid"), QString(QStringLiteral("5") + id));
    });
    // Goods and artworks favourited through the same command are not kept here.
    if (!found)
        return CommandReply::ok(QVariantMap{{QStringLiteral("isWish"), QStringLiteral("1")},
                                            {QStringLiteral("wid"), QStringLiteral("501")}});
    return CommandReply::ok(answer);
});

const HandlerRegistration top("TOPDYNAMIC", [](CommandContext& c) {
    const QString value = text(c.params, "IsTop");
    const bool found = posts::change(c, text(c.params, "ProId"),
                                     [&value](QVariantMap& p) { p.insert(QStringLiteral("IsTop"), value); });
    return found ? CommandReply::ok(QVariantMap{}) : missing();
});

const HandlerRegistration visible("VISIBLEDYNAMIC", [](CommandContext& c) {
    const QString value = text(c.params, "ViewType");
    posts::change(c, text(c.params, "ProId"), [&value](QVariantMap& p) {
        if (!value.isEmpty())
            p.insert(QStringLiteral("ViewType"), value);
    });
    return CommandReply::ok(QVariantMap{});
});

// Only the author may delete a post; anything else is refused, as the real service does.
const HandlerRegistration remove("DELCOMMUNITY", [](CommandContext& c) {
    const QString id = text(c.params, "ProId");
    for (const char* key : posts::kContent) {
        QVariantList items = posts::list(c, key);
        for (qsizetype i = 0; i < items.size(); ++i) {
            const QVariantMap p = items.at(i).toMap();
            if (text(p, "ProId") != id)
                continue;
            if (text(p, "isMyself") != QLatin1String("1"))
                return CommandReply::fail(-1, QStringLiteral("只能删除自己的动态"));
            items.removeAt(i);
            posts::store(c, key, items);
            return CommandReply::ok(QVariantMap{}, QStringLiteral("删除成功"));
        }
    }
    return missing();
});

// The member's scheduled posts waiting: as many as the "timing" feed lists.
const HandlerRegistration timingTotal("TOTALTIMINGDYNAMIC", [](CommandContext& c) {
    return CommandReply::ok(
        QVariantMap{{QStringLiteral("total"), qint64(posts::list(c, posts::kTiming).size())}});
});

// A scheduled post released now goes to the head of the feed.
const HandlerRegistration publish("PUBDYNAMIC", [](CommandContext& c) {
    const QString id = text(c.params, "id");
    QVariantList timing = posts::list(c, posts::kTiming);
    for (qsizetype i = 0; i < timing.size(); ++i) {
        QVariantMap p = timing.at(i).toMap();
        if (text(p, "ProId") != id)
            continue;
        timing.removeAt(i);
        posts::store(c, posts::kTiming, timing);
        p.insert(QStringLiteral("PubTime"), QVariant());
        p.insert(QStringLiteral("PubTimeTitle"), QVariant());
        p.insert(QStringLiteral("vdate"), QStringLiteral("刚刚"));
        QVariantList items = posts::list(c, posts::kPosts);
        items.prepend(p);
        posts::store(c, posts::kPosts, items);
        return CommandReply::ok(QVariantMap{}, QStringLiteral("发布成功"));
    }
    return missing();
});

const HandlerRegistration vote("VOTEDYNAMIC", [](CommandContext& c) {
    // The ids come joined with "," (or, from older callers, as a list).
    const QVariant ids = c.params.value(QStringLiteral("OptionIds"));
    const QStringList chosen = ids.metaType().id() == QMetaType::QVariantList
                                   ? ids.toStringList()
                                   : text(c.params, "OptionIds").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (chosen.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请选择投票选项"));
    bool already = false;
    // The demo account's vote is marked on the record; another member's is kept as its own.
    const QString viewer = posts::otherViewer(c);
    const QString id = text(c.params, "ProId");
    const bool found = posts::change(c, id, [&](QVariantMap& p) {
        if (viewer.isEmpty() ? text(p, "IsMineVote") == QLatin1String("1")
                             : posts::hasVotedAsOther(c, viewer, id)) {
            already = true;
            return;
        }
        QVariantList options = p.value(QStringLiteral("PollOptions")).toList();
        qint64 total = num(p, "VoteNum") + 1;
        for (QVariant& o : options) {
            QVariantMap m = o.toMap();
            if (chosen.contains(text(m, "id"))) {
                m.insert(QStringLiteral("VoteTotal"), QString::number(num(m, "VoteTotal") + 1));
                if (viewer.isEmpty())
                    m.insert(QStringLiteral("IsMineChoose"), QStringLiteral("1"));
            }
            o = m;
        }
        for (QVariant& o : options) {
            QVariantMap m = o.toMap();
            m.insert(QStringLiteral("VotePre"),
                     QString(QString::number(num(m, "VoteTotal") * 100 / std::max<qint64>(1, total)) +
                             QLatin1Char('%')));
            o = m;
        }
        p.insert(QStringLiteral("PollOptions"), options);
        p.insert(QStringLiteral("VoteNum"), QString::number(total));
        if (viewer.isEmpty())
            p.insert(QStringLiteral("IsMineVote"), QStringLiteral("1"));
    });
    if (!found)
        return missing();
    if (already)
        return CommandReply::fail(-1, QStringLiteral("已经投过票了"));
    if (!viewer.isEmpty())
        posts::setVotedByOther(c, viewer, id, chosen);
    return CommandReply::ok(QVariantMap{});
});

// Each member enters a raffle once, as its own entry; the number of entrants is everyone's.
const HandlerRegistration raffle("DORAFFLEDYNAMIC", [](CommandContext& c) {
    bool already = false;
    const QString id = text(c.params, "ProId");
    const QString other = posts::otherViewer(c);
    const bool found = posts::change(c, id, [&](QVariantMap& p) {
        if (other.isEmpty() ? text(p, "IsJoinRaffle") == QLatin1String("1")
                            : posts::markedByOther(c, posts::kOtherRaffles, other, id)) {
            already = true;
            return;
        }
        if (other.isEmpty())
            p.insert(QStringLiteral("IsJoinRaffle"), QStringLiteral("1"));
        else
            posts::setMarkedByOther(c, posts::kOtherRaffles, other, id, true);
        QVariantList raffles = p.value(QStringLiteral("Raffles")).toList();
        if (!raffles.isEmpty()) {
            QVariantMap r = raffles.first().toMap();
            r.insert(QStringLiteral("JoinNum"), QString::number(num(r, "JoinNum") + 1));
            raffles[0] = r;
            p.insert(QStringLiteral("Raffles"), raffles);
        }
    });
    if (!found)
        return missing();
    if (already)
        return CommandReply::fail(-1, QStringLiteral("已经参加过抽奖了"));
    return CommandReply::ok(QVariantMap{});
});

// Following a member marks every post and artwork of that member followed, leaving it marks them
// all not followed: the seeds agree on each author's mark (seed_shapes.cpp), and a record made later
// starts from the demo member's follow as it then stands (posts::newPost).
const HandlerRegistration follow("FOLLOWME", [](CommandContext& c) {
    if (const QString member = text(c.params, "MemberId"); !member.isEmpty())
        if (members::toggleFollow(c, member) == QLatin1String("1"))
            notices::followed(c.service, member, settings::sessionUid(c));
    return CommandReply::ok(QVariantMap{});
});

// The sponsors of the seeded tier; another tier has none.
const HandlerRegistration sponsors("PAGESPONSORSTIPPING", [](CommandContext& c) {
    const QString tier = text(c.params, "tid");
    if (!tier.isEmpty() && tier != QLatin1String("7001"))
        return CommandReply::empty();
    return CommandReply::ok(posts::page(
        c.service.seed(QStringLiteral("posts")).value(QStringLiteral("sponsors")).toList(), c.params));
});

} // namespace
} // namespace local
