// The topic pages: the header of each topic with the demo member's follow and block, the works
// filed under a topic (the page's first page leads with the two most liked, which the client
// shows as a carousel), taking a post out of a topic or goods off it, and the followed topics.
#include "oc_tags.h"
#include "topics_state.h"

#include <algorithm>
#include <optional>

namespace local {
namespace {

using posts::text;

constexpr qsizetype kTopicCarouselWorks = 2;

QString topicParamOf(CommandContext& c, const char* key) {
    return text(c.params, key);
}

// Everything filed under the topic that the works tab lists, as seeded.
QVariantList topicWorksOf(CommandContext& c, const QString& topicId) {
    QVariantList out;
    for (const QVariant& v : posts::list(c, posts::kTopicContent)) {
        const QVariantMap w = v.toMap();
        if (topics::filedUnder(w, topicId) && text(w, "ViewType") != QLatin1String("5") &&
            text(w, "topicPost") != QLatin1String("1"))
            out.append(w);
    }
    return out;
}

QVariantMap topicHeaderNow(CommandContext& c, const QString& id) {
    QVariantMap h = topics::seededHeader(c, id);
    if (h.isEmpty())
        return h;
    const QVariantMap edits =
        c.service.state().value(QLatin1String(topics::kEdits)).toMap().value(id).toMap();
    for (auto it = edits.cbegin(); it != edits.cend(); ++it)
        h.insert(it.key(), it.value());
    const QString seededFollow =
        text(h, "isFollow") == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    const QString follow = topics::follows(c, id);
    h.insert(QStringLiteral("isFollow"), follow);
    h.insert(QStringLiteral("isBlack"), topics::blocks(c, id));
    const qint64 focus = text(h, "FocusNum").toLongLong() + (follow == seededFollow ? 0
                                                             : follow == u"1"       ? 1
                                                                                    : -1);
    h.insert(QStringLiteral("FocusNum"), QString::number(std::max<qint64>(0, focus)));
    h.insert(QStringLiteral("count"), QString::number(topicWorksOf(c, id).size()));
    return h;
}

// A topic command on a topic the service knows; the answer of a refusal otherwise.
std::optional<CommandReply> refusedTopicCommand(CommandContext& c, const QString& id) {
    if (id.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 tid"));
    if (topics::seededHeader(c, id).isEmpty())
        return CommandReply::fail(-1, QStringLiteral("话题不存在"));
    return std::nullopt;
}

// A header asked for without an id answers the first seeded topic, as the seeded answer did.
const HandlerRegistration topicHeader("TALKHEADER", [](CommandContext& c) {
    QString id = topicParamOf(c, "id");
    if (id.isEmpty())
        id = text(topics::pagesSeed(c).value(QStringLiteral("topics")).toList().value(0).toMap(), "id");
    const QVariantMap h = topicHeaderNow(c, id);
    if (h.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("话题不存在"));
    return CommandReply::ok(h);
});

const HandlerRegistration topicFollow("DOFOLLOWTIPIC", [](CommandContext& c) {
    const QString id = topicParamOf(c, "tid");
    const bool ocTag = !id.isEmpty() && oc::isOcTag(c, id);
    if (ocTag)
        oc::followOcTag(c, id, true);
    const auto refused = refusedTopicCommand(c, id);
    if (refused && !ocTag)
        return *refused;
    topics::setMark(c, topics::kFollows, id, true);
    return CommandReply::ok(QVariantMap{{QStringLiteral("isFollow"), QStringLiteral("1")}});
});

const HandlerRegistration topicUnfollow("CANCELFOLLOWTIPIC", [](CommandContext& c) {
    const QString id = topicParamOf(c, "tid");
    const bool ocTag = !id.isEmpty() && oc::isOcTag(c, id);
    if (ocTag)
        oc::followOcTag(c, id, false);
    const auto refused = refusedTopicCommand(c, id);
    if (refused && !ocTag)
        return *refused;
    topics::setMark(c, topics::kFollows, id, false);
    return CommandReply::ok(QVariantMap{{QStringLiteral("isFollow"), QStringLiteral("0")}});
});

// A blocked topic is no longer followed either.
const HandlerRegistration topicBlock("DOBLACKTIPIC", [](CommandContext& c) {
    const QString id = topicParamOf(c, "tid");
    if (const auto refused = refusedTopicCommand(c, id))
        return *refused;
    topics::setMark(c, topics::kBlocks, id, true);
    topics::setMark(c, topics::kFollows, id, false);
    return CommandReply::ok(QVariantMap{});
});

const HandlerRegistration topicUnblock("CANCELBLACKTIPIC", [](CommandContext& c) {
    const QString id = topicParamOf(c, "tid");
    if (const auto refused = refusedTopicCommand(c, id))
        return *refused;
    topics::setMark(c, topics::kBlocks, id, false);
    return CommandReply::ok(QVariantMap{});
});

// The followed topics as the seeded strip lists them, less those unfollowed or blocked since,
// then every other topic followed here.
const HandlerRegistration topicFollowedList("MINEFOLLOWTOPICS", [](CommandContext& c) {
    QVariantList out;
    QStringList listed;
    const auto keep = [&](QVariantMap item) {
        const QString id = text(item, "id");
        if (listed.contains(id) || topics::follows(c, id) != QLatin1String("1") ||
            topics::blocks(c, id) == QLatin1String("1"))
            return;
        if (const QVariantMap h = topics::seededHeader(c, id); !h.isEmpty())
            item.insert(QStringLiteral("tName"), h.value(QStringLiteral("tName")));
        item.insert(QStringLiteral("isFollow"), QStringLiteral("1"));
        listed << id;
        out.append(item);
    };
    for (const QVariant& v :
         c.service.seed(QStringLiteral("posts")).value(QStringLiteral("follow_topics")).toList())
        keep(v.toMap());
    const auto asListItem = [](const QVariantMap& h) {
        return QVariantMap{{QStringLiteral("id"), h.value(QStringLiteral("id"))},
                           {QStringLiteral("memberId"), h.value(QStringLiteral("mbr_id"))},
                           {QStringLiteral("tName"), h.value(QStringLiteral("tName"))},
                           {QStringLiteral("create_time"), QStringLiteral("2026-11-01 10:00:00")},
                           {QStringLiteral("ProId"), QStringLiteral("0")},
                           {QStringLiteral("GroupId"), QStringLiteral("talk")},
                           {QStringLiteral("ContactNum"), h.value(QStringLiteral("ContactNum"))},
                           {QStringLiteral("viewNum"), h.value(QStringLiteral("viewNum"))},
                           {QStringLiteral("memberName"), h.value(QStringLiteral("mbr_FirstName"))},
                           {QStringLiteral("newDynamicCount"), QStringLiteral("0")},
                           {QStringLiteral("vpic"), h.value(QStringLiteral("vpic"))}};
    };
    for (const QVariant& v : topics::pagesSeed(c).value(QStringLiteral("topics")).toList())
        keep(asListItem(v.toMap()));
    const QVariantMap marks = c.service.state().value(QLatin1String(topics::kFollows)).toMap();
    for (auto it = marks.cbegin(); it != marks.cend(); ++it)
        if (const QVariantMap h = topics::seededHeader(c, it.key()); !h.isEmpty())
            keep(asListItem(h));
    return CommandReply::ok(out);
});

// The topic's works: page 1 leads with the two most liked (a carousel in the client), and its
// "row_count" counts only the works after them.
const HandlerRegistration topicWorkList("TOPICPORTFOLIOS", [](CommandContext& c) {
    const QVariantList all = topicWorksOf(c, topicParamOf(c, "tagId"));
    if (all.isEmpty())
        return CommandReply::empty();
    QVariantMap page = posts::page(all, c.params).toMap();
    if (page.value(QStringLiteral("page")).toLongLong() == 1 && all.size() > kTopicCarouselWorks) {
        QVariantList liked = all;
        std::stable_sort(liked.begin(), liked.end(), [](const QVariant& a, const QVariant& b) {
            return posts::num(a.toMap(), "UpNum") > posts::num(b.toMap(), "UpNum");
        });
        const QVariantList regular = page.value(QStringLiteral("list")).toList();
        page.insert(QStringLiteral("list"), liked.mid(0, kTopicCarouselWorks) + regular);
        page.insert(QStringLiteral("row_count"), QString::number(regular.size()));
    } else {
        page.insert(QStringLiteral("row_count"), QString::number(all.size()));
    }
    return CommandReply::ok(page);
});

// Only the team of a super or OC topic takes posts out of it; the post stays, without the topic.
const HandlerRegistration topicRemovePost("DELETETIPICDYNAMIC", [](CommandContext& c) {
    const QString tid = topicParamOf(c, "tid");
    if (const auto refused = refusedTopicCommand(c, tid))
        return *refused;
    const QVariantMap h = topics::seededHeader(c, tid);
    const bool kindAllows = text(h, "IsSuper") == QLatin1String("1") || !text(h, "OCid").isEmpty();
    if (!kindAllows || text(h, "isself") != QLatin1String("1"))
        return CommandReply::fail(-1, QStringLiteral("没有权限移除该动态"));
    const bool found = posts::change(c, text(c.params, "id"), [&tid](QVariantMap& p) {
        QStringList ids = text(p, "talkIds").split(QLatin1Char(','), Qt::SkipEmptyParts);
        ids.removeAll(tid);
        p.insert(QStringLiteral("talkIds"), ids.join(QLatin1Char(',')));
        QVariantList talks = p.value(QStringLiteral("talks")).toList();
        talks.removeIf([&tid](const QVariant& t) { return text(t.toMap(), "id") == tid; });
        p.insert(QStringLiteral("talks"), talks);
    });
    if (!found)
        return CommandReply::fail(-1, QStringLiteral("动态不存在或已删除"));
    return CommandReply::ok(QVariantMap{}, QStringLiteral("移除成功"));
});

const HandlerRegistration topicRemoveGoods("TIPICDELETEGOODS", [](CommandContext& c) {
    const QString tid = topicParamOf(c, "tid");
    if (const auto refused = refusedTopicCommand(c, tid))
        return *refused;
    if (text(topics::seededHeader(c, tid), "isself") != QLatin1String("1"))
        return CommandReply::fail(-1, QStringLiteral("没有权限删除该商品"));
    QStringList goods = topics::goodsOf(c, tid);
    if (!goods.removeAll(text(c.params, "gid")))
        return CommandReply::fail(-1, QStringLiteral("商品不在该话题中"));
    topics::setGoods(c, tid, goods);
    return CommandReply::ok(QVariantMap{}, QStringLiteral("删除成功"));
});

// A member the service knows by id, as a topic's collaborator record; empty when unknown.
QVariantMap collaboratorRecord(CommandContext& c, const QString& memberId, const QVariantList& current) {
    for (const QVariant& v : current)
        if (text(v.toMap(), "MemberId") == memberId)
            return v.toMap();
    for (const QVariant& v :
         c.service.seed(QStringLiteral("search")).value(QStringLiteral("members")).toList()) {
        const QVariantMap m = v.toMap();
        if (text(m, "mbr_id") == memberId)
            return {{QStringLiteral("MemberId"), memberId},
                    {QStringLiteral("MemberFace"), m.value(QStringLiteral("mbr_Pic"))},
                    {QStringLiteral("MemberFirstName"), m.value(QStringLiteral("mbr_FirstName"))}};
    }
    return {};
}

// The manager's (or a collaborator's) edits of cover, description, sub-topics and collaborators;
// what TALKHEADER answers from then on. Ids the service does not know are refused whole.
const HandlerRegistration topicSave("SAVETIPIC", [](CommandContext& c) {
    const QString tid = topicParamOf(c, "tid");
    if (const auto refused = refusedTopicCommand(c, tid))
        return *refused;
    const QVariantMap h = topicHeaderNow(c, tid);
    if (text(h, "isself") != QLatin1String("1"))
        return CommandReply::fail(-1, QStringLiteral("没有权限编辑该话题"));
    QVariantList children;
    for (const QString& id : text(c.params, "childTids").split(u',', Qt::SkipEmptyParts)) {
        const QVariantMap child = topics::seededHeader(c, id);
        if (child.isEmpty() || id == tid)
            return CommandReply::fail(-1, QStringLiteral("子话题不存在"));
        children.append(QVariantMap{{QStringLiteral("id"), id},
                                    {QStringLiteral("tName"), child.value(QStringLiteral("tName"))}});
    }
    const QStringList memberIds = text(c.params, "coadjutors").split(u',', Qt::SkipEmptyParts);
    if (memberIds.size() > 5)
        return CommandReply::fail(-1, QStringLiteral("最多添加5名协作者"));
    QVariantList collaborators;
    for (const QString& id : memberIds) {
        const QVariantMap m = collaboratorRecord(c, id, h.value(QStringLiteral("collaborators")).toList());
        if (m.isEmpty())
            return CommandReply::fail(-1, QStringLiteral("用户不存在"));
        collaborators.append(m);
    }
    QVariantList vpic = h.value(QStringLiteral("vpic")).toList();
    QVariantMap first = vpic.value(0).toMap();
    first.insert(QStringLiteral("vpic"), text(c.params, "image"));
    if (vpic.isEmpty())
        vpic.append(first);
    else
        vpic[0] = first;
    QVariantMap all = c.service.state().value(QLatin1String(topics::kEdits)).toMap();
    all.insert(tid, QVariantMap{{QStringLiteral("description"), text(c.params, "description")},
                                {QStringLiteral("vpic"), vpic},
                                {QStringLiteral("childs"), children},
                                {QStringLiteral("collaborators"), collaborators}});
    c.service.state().insert(QLatin1String(topics::kEdits), all);
    return CommandReply::ok(QVariantMap{}, QStringLiteral("保存成功"));
});

} // namespace
} // namespace local
