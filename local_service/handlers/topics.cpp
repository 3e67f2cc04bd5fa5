// The topic pages: the header of each topic with the demo member's follow and block, the works
// filed under a topic (the page's first page leads with the two most liked, which the client
// shows as a carousel), taking a post out of a topic or goods off it, and the followed topics.
#include "members_state.h"
#include "oc_tags.h"
#include "topics_state.h"

#include <QDateTime>
#include <algorithm>
#include <optional>

namespace local {
namespace {

using posts::text;

// Serves both as the threshold and as the slice length in TOPICPORTFOLIOS: a topic needs more
// works than this before its first page gets a lead.
constexpr qsizetype kTopicCarouselWorks = 2;

QString topicParamOf(CommandContext& c, const char* key) {
    return text(c.params, key);
}

// Everything filed under the topic that the works tab lists, as seeded.
QVariantList topicWorksOf(CommandContext& c, const QString& topicId) {
    // The header's "count" is the size of this list, so a filter changed here moves both the works
    // tab and the number shown for it. Membership comes from the comma-separated "talkIds" and
    // compares whole ids: a work with "3001,3002" is filed under 3002 but not under 300.
    QVariantList out;
    for (const QVariant& v : posts::list(c, posts::kTopicContent)) {
        const QVariantMap w = v.toMap();
        if (topics::filedUnder(w, topicId) && text(w, "ViewType") != QLatin1String("5") &&
            text(w, "topicPost") != QLatin1String("1"))
            out.append(w);
    }
    return out;
}

// Rebuilds the header on every call in layers: the seeded record, then the saved edits, then the
// values worked out from state. The computed keys come last so that they win over anything in the
// layers below. An unknown topic gives an empty map, which callers must tell apart from a real
// header.
QVariantMap topicHeaderNow(CommandContext& c, const QString& id) {
    QVariantMap h = topics::seededHeader(c, id);
    if (h.isEmpty())
        return h;
    const QVariantMap edits =
        c.service.state().value(QString::fromUtf8(topics::kEdits)).toMap().value(id).toMap();
    // The edits written in this file hold "description", "vpic", "childs" and "collaborators"; a
    // topic with no saved edits gives an empty map and the loop does nothing.
    for (auto it = edits.cbegin(); it != edits.cend(); ++it)
        h.insert(it.key(), it.value());
    // Has to be read before "isFollow" is overwritten below, since the follower count depends on
    // the difference between the seeded mark and the present one.
    const QString seededFollow =
        text(h, "isFollow") == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    const QString follow = topics::follows(c, id);
    h.insert(QStringLiteral("isFollow"), follow);
    h.insert(QStringLiteral("isBlack"), topics::blocks(c, id));
    h.insert(QStringLiteral("isself"), topics::onTeam(c, id) ? QStringLiteral("1") : QStringLiteral("0"));
    // The seeded count already reflects the seeded mark, so only a change from it moves the
    // number. With "FocusNum" 120 and a seeded "0", following gives 121 and unfollowing again
    // gives 120; with a seeded "1", unfollowing gives 119.
    const qint64 focus = text(h, "FocusNum").toLongLong() + (follow == seededFollow ? 0
                                                             : follow == u"1"       ? 1
                                                                                    : -1);
    // The floor covers a header seeded with no followers but marked as followed: unfollowing it
    // would otherwise show -1.
    h.insert(QStringLiteral("FocusNum"), QString::number(std::max<qint64>(0, focus)));
    h.insert(QStringLiteral("count"), QString::number(topicWorksOf(c, id).size()));
    // The applications waiting for the team: the seeded count, moved by every application sent or
    // decided since.
    const auto waitingIn = [&id](const QVariantList& all) {
        // State "1" is an application still waiting. The comparison adds 0 or 1 for each record,
        // so the result is the number waiting for this one topic.
        qsizetype n = 0;
        for (const QVariant& v : all)
            n += text(v.toMap(), "Tid") == id && text(v.toMap(), "State") == QLatin1String("1");
        return n;
    };
    // The difference is signed. With a seeded "totalAudit" of 5 and two seeded applications
    // waiting, deciding one of them gives 1 - 2 = -1 and the header shows 4. Until something is
    // stored, applications() returns the seeded list itself and the difference is 0.
    const qsizetype moved =
        waitingIn(topics::applications(c)) -
        waitingIn(topics::pagesSeed(c).value(QStringLiteral("collaboratorApplys")).toList());
    h.insert(QStringLiteral("totalAudit"),
             QString::number(std::max<qint64>(0, text(h, "totalAudit").toLongLong() + moved)));
    h.insert(QStringLiteral("totalGoodsAudit"), topics::goodsWaiting(c, id));
    return h;
}

// A topic command on a topic the service knows; the answer of a refusal otherwise.
std::optional<CommandReply> refusedTopicCommand(CommandContext& c, const QString& id) {
    // Callers test the optional and return its content at once; nullopt means go on. The lookup
    // through seededHeader also finds topics that were started by a post and topics known from the
    // search list, so commands work on those as well as on the topic pages' own.
    if (id.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 tid"));
    if (topics::seededHeader(c, id).isEmpty())
        return CommandReply::fail(-1, QStringLiteral("话题不存在"));
    return std::nullopt;
}

// A header asked for without an id names no topic: it is refused, so a chip that lost its topic's id
// never opens another topic.
const HandlerRegistration topicHeader("TALKHEADER", [](CommandContext& c) {
    const QString id = topicParamOf(c, "id");
    if (id.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("话题不存在"));
    const QVariantMap h = topicHeaderNow(c, id);
    if (h.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("话题不存在"));
    return CommandReply::ok(h);
});

// Follows an ordinary topic, an OC tag, or an id that is both. The OC side is told first, and the
// usual refusal counts only when the id is no OC tag, because a tag need not have a topic header.
// In either case the mark is also stored under kFollows, which is where follows() looks.
const HandlerRegistration topicFollow("DOFOLLOWTIPIC", [](CommandContext& c) {
    const QString id = topicParamOf(c, "tid");
    // The empty check comes first so that isOcTag is not asked about a missing id; such a request
    // then falls through to the refusal for the missing parameter.
    const bool ocTag = !id.isEmpty() && oc::isOcTag(c, id);
    if (ocTag)
        oc::followOcTag(c, id, true);
    const auto refused = refusedTopicCommand(c, id);
    if (refused && !ocTag)
        return *refused;
    topics::setMark(c, topics::kFollows, id, true);
    return CommandReply::ok(QVariantMap{{QStringLiteral("isFollow"), QStringLiteral("1")}});
});

// Mirrors DOFOLLOWTIPIC, with the same exception for OC tags that have no topic header.
const HandlerRegistration topicUnfollow("CANCELFOLLOWTIPIC", [](CommandContext& c) {
    const QString id = topicParamOf(c, "tid");
    const bool ocTag = !id.isEmpty() && oc::isOcTag(c, id);
    if (ocTag)
        oc::followOcTag(c, id, false);
    const auto refused = refusedTopicCommand(c, id);
    if (refused && !ocTag)
        return *refused;
    // Stores "0" instead of dropping the entry. mark() falls back to the seeded value when the id
    // is absent, so a removed entry would bring a seeded follow back.
    topics::setMark(c, topics::kFollows, id, false);
    return CommandReply::ok(QVariantMap{{QStringLiteral("isFollow"), QStringLiteral("0")}});
});

// A blocked topic is no longer followed either.
const HandlerRegistration topicBlock("DOBLACKTIPIC", [](CommandContext& c) {
    const QString id = topicParamOf(c, "tid");
    if (const auto refused = refusedTopicCommand(c, id))
        return *refused;
    topics::setMark(c, topics::kBlocks, id, true);
    // An explicit "0" is written here too, so a follow that came from the seed is ended by the
    // block as well.
    topics::setMark(c, topics::kFollows, id, false);
    return CommandReply::ok(QVariantMap{});
});

const HandlerRegistration topicUnblock("CANCELBLACKTIPIC", [](CommandContext& c) {
    const QString id = topicParamOf(c, "tid");
    if (const auto refused = refusedTopicCommand(c, id))
        return *refused;
    // Only the block is lifted. The follow that DOBLACKTIPIC cleared stays cleared, and the member
    // has to follow the topic again.
    topics::setMark(c, topics::kBlocks, id, false);
    return CommandReply::ok(QVariantMap{});
});

// The followed topics as the seeded strip lists them, less those unfollowed or blocked since,
// then every other topic followed here.
const HandlerRegistration topicFollowedList("MINEFOLLOWTOPICS", [](CommandContext& c) {
    // Four sources run through keep() in turn: the seeded strip, the topic pages, the search's
    // topics and the ids marked by the member. The order decides both the position in the answer
    // and which record is used, because the first one kept for an id wins.
    QVariantList out;
    QStringList listed;
    const auto keep = [&](QVariantMap item) {
        const QString id = text(item, "id");
        // Follow and block are checked against the present marks, not against the record passed
        // in, so callers may hand over any candidate without filtering it first.
        if (listed.contains(id) || topics::follows(c, id) != QLatin1String("1") ||
            topics::blocks(c, id) == QLatin1String("1"))
            return;
        // A record whose id has no header is still listed, under the name it came with; otherwise
        // the header's name replaces it.
        if (const QVariantMap h = topics::seededHeader(c, id); !h.isEmpty())
            item.insert(QStringLiteral("tName"), h.value(QStringLiteral("tName")));
        item.insert(QStringLiteral("isFollow"), QStringLiteral("1"));
        listed << id;
        out.append(item);
    };
    for (const QVariant& v :
         c.service.seed(QStringLiteral("posts")).value(QStringLiteral("follow_topics")).toList())
        keep(v.toMap());
    // Turns header keys into those of the strip, such as "mbr_id" into "memberId" and
    // "mbr_FirstName" into "memberName". topicListItemOf below builds the same keys, so a key
    // added to one belongs in the other if the topic lists are to stay alike.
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
    // These are offered whether followed or not; keep() drops those that are not followed and
    // those the strip has already listed.
    for (const QVariant& v : topics::pagesSeed(c).value(QStringLiteral("topics")).toList())
        keep(asListItem(v.toMap()));
    // The search's topics the member follows, with nothing new in them (the feed's strip counts
    // the badges of the seeded ones).
    const QStringList newCounts{QStringLiteral("0"), QString()};
    // Counts the search topics actually listed, so the values of newCounts alternate along the
    // visible entries: the first kept takes index 0, the second index 1, the third index 0 again.
    // A topic that keep() drops does not use up a turn.
    int searched = 0;
    for (const QVariant& v :
         c.service.seed(QStringLiteral("search")).value(QStringLiteral("topics")).toList()) {
        QVariantMap item = asListItem(topics::seededHeader(c, text(v.toMap(), "id")));
        item.insert(QStringLiteral("newDynamicCount"), newCounts.at(searched % newCounts.size()));
        // keep() returns nothing, so growth of the list is the sign that the item was accepted.
        const qsizetype before = out.size();
        keep(item);
        searched += out.size() > before ? 1 : 0;
    }
    // markedIds returns every id that was ever marked, including those now at "0"; keep() sorts
    // these out. Ids without a header, as an OC tag may be, are skipped because there is nothing
    // to build an item from. Topics started by a post reach the list through this loop.
    for (const QString& id : topics::seededMarkedIds(c, "follows") + topics::markedIds(c, topics::kFollows))
        if (const QVariantMap h = topics::seededHeader(c, id); !h.isEmpty())
            keep(asListItem(h));
    return CommandReply::ok(out);
});

// Takes the badge count from the caller: the blocked list passes "0" throughout, while the managed
// list varies it.
QVariantMap topicListItemOf(const QVariantMap& h, const QString& newCount) {
    return QVariantMap{{QStringLiteral("id"), h.value(QStringLiteral("id"))},
                       {QStringLiteral("memberId"), h.value(QStringLiteral("mbr_id"))},
                       {QStringLiteral("tName"), h.value(QStringLiteral("tName"))},
                       {QStringLiteral("create_time"), QStringLiteral("2026-11-01 10:00:00")},
                       {QStringLiteral("ProId"), QStringLiteral("0")},
                       {QStringLiteral("GroupId"), QStringLiteral("talk")},
                       {QStringLiteral("ContactNum"), h.value(QStringLiteral("ContactNum"))},
                       {QStringLiteral("viewNum"), h.value(QStringLiteral("viewNum"))},
                       {QStringLiteral("memberName"), h.value(QStringLiteral("mbr_FirstName"))},
                       {QStringLiteral("newDynamicCount"), newCount},
                       {QStringLiteral("vpic"), h.value(QStringLiteral("vpic"))}};
}

// The topics the member blocked: the seeded ones still blocked, then those blocked here.
const HandlerRegistration topicBlockedList("MYUNFOLLOWTALKS", [](CommandContext& c) {
    QVariantList out;
    QStringList listed;
    // Takes an id instead of a record, as the item is built wholly from the header. Without a
    // header there is nothing to show, so the id is dropped even if it is marked as blocked.
    const auto keep = [&](const QString& id) {
        const QVariantMap h = topics::seededHeader(c, id);
        if (h.isEmpty() || listed.contains(id) || topics::blocks(c, id) != QLatin1String("1"))
            return;
        listed << id;
        out.append(topicListItemOf(h, QStringLiteral("0")));
    };
    for (const QVariant& v : topics::pagesSeed(c).value(QStringLiteral("topics")).toList())
        keep(text(v.toMap(), "id"));
    // The marks include topics unblocked since, which are stored as "0"; the check in keep()
    // removes them, along with the ids already listed by the loop above.
    for (const QString& id : topics::seededMarkedIds(c, "blocks") + topics::markedIds(c, topics::kBlocks))
        keep(id);
    return CommandReply::ok(out);
});

// The topics the member's team runs, with what is new in each.
const HandlerRegistration topicManagedList("MINEMANAGERTOPICS", [](CommandContext& c) {
    QVariantList out;
    int n = 0;
    for (const QVariant& v : topics::pagesSeed(c).value(QStringLiteral("topics")).toList()) {
        const QVariantMap h = v.toMap();
        if (!topics::onTeam(c, text(h, "id")))
            continue;
        // n advances only for topics that passed the team check, so the listed topics read "2",
        // "0", "2", and so on, however many others lie between them.
        out.append(topicListItemOf(h, n++ % 2 == 0 ? QStringLiteral("2") : QStringLiteral("0")));
    }
    return CommandReply::ok(out);
});

// The topic's works: page 1 leads with the two most liked (a carousel in the client), and its
// "row_count" counts only the works after them.
const HandlerRegistration topicWorkList("TOPICPORTFOLIOS", [](CommandContext& c) {
    // The whole filtered list is needed before paging, because the most liked works are picked
    // from all the works of the topic and not from those of the page asked for.
    const QVariantList all = topicWorksOf(c, topicParamOf(c, "tagId"));
    if (all.isEmpty())
        return CommandReply::empty();
    QVariantMap page = posts::page(all, c.params).toMap();
    // Later pages get no lead, and neither does a topic with one or two works, where the lead
    // would merely show the whole topic twice.
    if (page.value(QStringLiteral("page")).toLongLong() == 1 && all.size() > kTopicCarouselWorks) {
        // Sorting works on a copy, so the regular list keeps the order posts::page gave it. The
        // stable sort leaves works with equal "UpNum" in their listed order, which keeps the lead
        // the same from one request to the next.
        QVariantList liked = all;
        std::stable_sort(liked.begin(), liked.end(), [](const QVariant& a, const QVariant& b) {
            return posts::num(a.toMap(), "UpNum") > posts::num(b.toMap(), "UpNum");
        });
        const QVariantList regular = page.value(QStringLiteral("list")).toList();
        // The lead is added to the page and its works are not taken out of the regular part, so a
        // liked work can appear in both. A first page of 10 works is sent as 12 entries with
        // "row_count" "10", which lets a reader tell the two parts apart.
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
    // Both conditions are needed: the right kind of topic and a place on its team. Headers made
    // from the search list, or for a topic started by a post, carry "IsSuper" "0" and an empty
    // "OCid", so this command refuses them whoever asks.
    const bool kindAllows = text(h, "IsSuper") == QLatin1String("1") || !text(h, "OCid").isEmpty();
    if (!kindAllows || !topics::onTeam(c, tid))
        return CommandReply::fail(-1, QStringLiteral("没有权限移除该动态"));
    // A post names its topics twice, as ids in "talkIds" and as records in "talks", and both have
    // to change together. filedUnder() reads "talkIds", so that edit takes the post out of the
    // works tab and the count; the other keeps the post's own topic records in step. Taking 3001
    // out of "3001,3002" leaves "3002".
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

// Unlike the removal of posts, this asks for no particular kind of topic; being on the team is
// enough.
const HandlerRegistration topicRemoveGoods("TIPICDELETEGOODS", [](CommandContext& c) {
    const QString tid = topicParamOf(c, "tid");
    if (const auto refused = refusedTopicCommand(c, tid))
        return *refused;
    if (!topics::onTeam(c, tid))
        return CommandReply::fail(-1, QStringLiteral("没有权限删除该商品"));
    QStringList goods = topics::goodsOf(c, tid);
    // removeAll returns how many entries it took out, so 0 means the goods were not filed here,
    // and nothing is stored in that case.
    if (!goods.removeAll(text(c.params, "gid")))
        return CommandReply::fail(-1, QStringLiteral("商品不在该话题中"));
    // The remaining list is stored even when it is empty. goodsOf() goes by the presence of the
    // topic's entry, so the seeded goods do not return after the last one is removed.
    topics::setGoods(c, tid, goods);
    return CommandReply::ok(QVariantMap{}, QStringLiteral("删除成功"));
});

// A member the service knows by id, as a topic's collaborator record; empty when unknown.
QVariantMap collaboratorRecord(CommandContext& c, const QString& memberId, const QVariantList& current) {
    // The current collaborators are searched first, so a member already on the team keeps the
    // record it has. This matters for someone who joined through an application and may not be
    // among the search's members.
    for (const QVariant& v : current)
        if (text(v.toMap(), "MemberId") == memberId)
            return v.toMap();
    // The search names its fields differently, so a hit is rebuilt with the keys a collaborator
    // record uses.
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
    // Taken with earlier edits applied, because the present collaborators and pictures below must
    // include what was saved before.
    const QVariantMap h = topicHeaderNow(c, tid);
    if (!topics::onTeam(c, tid))
        return CommandReply::fail(-1, QStringLiteral("没有权限编辑该话题"));
    // Every list is checked and built before state is touched. A bad id anywhere returns early, so
    // no part of the request is saved.
    QVariantList children;
    // Empty parts are skipped: "3001,,3002" names two sub-topics, and an empty parameter names
    // none, which clears the list. A topic may not be its own sub-topic and gets the same refusal
    // as an unknown id.
    for (const QString& id : text(c.params, "childTids").split(u',', Qt::SkipEmptyParts)) {
        const QVariantMap child = topics::seededHeader(c, id);
        if (child.isEmpty() || id == tid)
            return CommandReply::fail(-1, QStringLiteral("子话题不存在"));
        children.append(QVariantMap{{QStringLiteral("id"), id},
                                    {QStringLiteral("tName"), child.value(QStringLiteral("tName"))}});
    }
    // The parameter is the complete new team and not an addition to it, so collaborators left out
    // of it are dropped. The limit of five does not include the owner.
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
    // Only the "vpic" key of the first picture changes; its other keys and any further pictures
    // are kept. For a topic without pictures, value(0) gives an empty map, which then becomes the
    // first entry.
    QVariantList vpic = h.value(QStringLiteral("vpic")).toList();
    QVariantMap first = vpic.value(0).toMap();
    first.insert(QStringLiteral("vpic"), text(c.params, "image"));
    if (vpic.isEmpty())
        vpic.append(first);
    else
        vpic[0] = first;
    QVariantMap all = c.service.state().value(QString::fromUtf8(topics::kEdits)).toMap();
    // Replaces the topic's whole entry, so a header key added to the edits later has to be written
    // here too or each save will lose it. The map is a copy and takes effect once it is inserted
    // back into state.
    all.insert(tid, QVariantMap{{QStringLiteral("description"), text(c.params, "description")},
                                {QStringLiteral("vpic"), vpic},
                                {QStringLiteral("childs"), children},
                                {QStringLiteral("collaborators"), collaborators}});
    c.service.state().insert(QString::fromUtf8(topics::kEdits), all);
    return CommandReply::ok(QVariantMap{}, QStringLiteral("保存成功"));
});

// The saved collaborators of a topic replace what its header answers.
void storeCollaborators(CommandContext& c, const QString& tid, const QVariantList& collaborators) {
    // Changes one key within the topic's entry and keeps a saved description, pictures and
    // sub-topics, in contrast to SAVETIPIC, which writes the entry anew. Both map levels are
    // copies, so each has to be put back into the one above it.
    QVariantMap all = c.service.state().value(QString::fromUtf8(topics::kEdits)).toMap();
    QVariantMap edits = all.value(tid).toMap();
    edits.insert(QStringLiteral("collaborators"), collaborators);
    all.insert(tid, edits);
    c.service.state().insert(QString::fromUtf8(topics::kEdits), all);
}

// Looks at collaborators alone. The owner is held in the header's "mbr_id", so callers that mean
// the whole team compare that id as well.
bool listsMember(const QVariantList& collaborators, const QString& memberId) {
    return std::any_of(collaborators.cbegin(), collaborators.cend(),
                       [&memberId](const QVariant& v) { return text(v.toMap(), "MemberId") == memberId; });
}

// A team command on a topic the demo member manages; the refusal otherwise.
std::optional<CommandReply> refusedTeamCommand(CommandContext& c, const QString& tid) {
    // The topic is checked before the team, so an unknown id is answered as such and not as a lack
    // of rights.
    if (const auto refused = refusedTopicCommand(c, tid))
        return refused;
    if (!topics::onTeam(c, tid))
        return CommandReply::fail(-1, QStringLiteral("只有管理员可以管理协作者"));
    return std::nullopt;
}

// The team: the manager (the topic's owner) first, then the collaborators, and every application
// of the topic in whatever state; "isMineSelf" marks a member who is on the team already.
const HandlerRegistration topicTeam("MANAGERMEMBERS", [](CommandContext& c) {
    // Asked without an id, the first seeded topic answers, as TALKHEADER does.
    QString tid = topicParamOf(c, "id");
    if (tid.isEmpty())
        tid = text(topics::pagesSeed(c).value(QStringLiteral("topics")).toList().value(0).toMap(), "id");
    if (const auto refused = refusedTopicCommand(c, tid))
        return *refused;
    const QVariantMap h = topicHeaderNow(c, tid);
    // Gives the owner and the collaborators the same row shape; they differ in the row id and in
    // "IsManager".
    const auto member = [&tid](const QVariantMap& m, const QString& rowId, bool manager) {
        return QVariantMap{{QStringLiteral("id"), rowId},
                           {QStringLiteral("Tid"), tid},
                           {QStringLiteral("OCid"), QStringLiteral("0")},
                           {QStringLiteral("MemberId"), m.value(QStringLiteral("MemberId"))},
                           {QStringLiteral("IsManager"), manager ? QStringLiteral("1") : QStringLiteral("0")},
                           {QStringLiteral("AccTime"), QStringLiteral("2026-01-01 00:00:00")},
                           {QStringLiteral("MemberFace"), m.value(QStringLiteral("MemberFace"))},
                           {QStringLiteral("MemberFirstName"), m.value(QStringLiteral("MemberFirstName"))}};
    };
    const QVariantList collaborators = h.value(QStringLiteral("collaborators")).toList();
    QVariantList team;
    // Row ids start at 2 because "1" belongs to the manager: three collaborators get 2, 3 and 4.
    // They follow the position in the list, so they shift when a collaborator leaves and do not
    // identify a member.
    for (qsizetype i = 0; i < collaborators.size(); ++i)
        team.append(member(collaborators[i].toMap(), QString::number(i + 2), false));
    team.insert(qMin<qsizetype>(1, team.size()),
                member({{QStringLiteral("MemberId"), h.value(QStringLiteral("mbr_id"))},
                        {QStringLiteral("MemberFace"), h.value(QStringLiteral("mbr_Pic"))},
                        {QStringLiteral("MemberFirstName"), h.value(QStringLiteral("mbr_FirstName"))}},
                       QStringLiteral("1"), true));
    QVariantList applys;
    // Counted directly from the applications listed in this answer, while the header's
    // "totalAudit" is a seeded number moved by later changes.
    qsizetype waiting = 0;
    for (const QVariant& v : topics::applications(c))
        if (text(v.toMap(), "Tid") == tid) {
            applys.append(v);
            waiting += text(v.toMap(), "State") == QLatin1String("1");
        }
    const QString me = own::viewer(c);
    // Compares the viewer with the owner and the present collaborators. This differs from
    // topics::onTeam, which for the demo member reads the seeded "isself".
    const bool onTeam = text(h, "mbr_id") == me || listsMember(collaborators, me);
    return CommandReply::ok(
        QVariantMap{{QStringLiteral("collaborators"), team},
                    {QStringLiteral("isMineSelf"), onTeam ? QStringLiteral("1") : QStringLiteral("0")},
                    {QStringLiteral("applys"), applys},
                    {QStringLiteral("totalAudit"), QString::number(waiting)}});
});

// Passing or refusing a waiting application; a passed applicant joins the team while it has room.
const HandlerRegistration topicAudit("MANAGEAUDITCOLLABORATOR", [](CommandContext& c) {
    const QString tid = topicParamOf(c, "id");
    if (const auto refused = refusedTeamCommand(c, tid))
        return *refused;
    const QString state = text(c.params, "state");
    // "2" passes and "3" refuses an application. "1", the waiting state, is not accepted, so a
    // decision cannot be used to put an application back.
    if (state != QLatin1String("2") && state != QLatin1String("3"))
        return CommandReply::fail(-1, QStringLiteral("审核状态错误"));
    QVariantList all = topics::applications(c);
    // Iterates by reference because the decided record is written back into this list, which is
    // then stored as a whole.
    for (QVariant& v : all) {
        QVariantMap a = v.toMap();
        // The application has to match by id and by topic. The rights were checked for this topic
        // only, so an application to another one must not be decided through it.
        if (text(a, "id") != text(c.params, "aid") || text(a, "Tid") != tid)
            continue;
        if (text(a, "State") != QLatin1String("1"))
            return CommandReply::fail(-1, QStringLiteral("该申请已处理"));
        if (state == QLatin1String("2")) {
            QVariantList team = topicHeaderNow(c, tid).value(QStringLiteral("collaborators")).toList();
            // Checked before anything is stored: with four collaborators the applicant becomes the
            // fifth, with five the command is refused and the application stays waiting.
            if (team.size() >= 5)
                return CommandReply::fail(-1, QStringLiteral("最多添加5名协作者"));
            // The applicant may have been added directly while the application was waiting; the
            // application is then passed without a second record. The new record is built from the
            // application itself, so the applicant need not be among the search's members.
            if (!listsMember(team, text(a, "ApplyMemberId")))
                team.append(QVariantMap{
                    {QStringLiteral("MemberId"), a.value(QStringLiteral("ApplyMemberId"))},
                    {QStringLiteral("MemberFace"), a.value(QStringLiteral("MemberFace"))},
                    {QStringLiteral("MemberFirstName"), a.value(QStringLiteral("MemberFirstName"))}});
            storeCollaborators(c, tid, team);
        }
        a.insert(QStringLiteral("State"), state);
        // a is a copy of the record, so without this assignment the list would be stored with the
        // old state.
        v = a;
        topics::setApplications(c, all);
        return CommandReply::ok(QVariantMap{});
    }
    return CommandReply::fail(-1, QStringLiteral("申请不存在"));
});

const HandlerRegistration topicAddCollaborator("MANAGERADDCOLLABORATOR", [](CommandContext& c) {
    const QString tid = topicParamOf(c, "id");
    if (const auto refused = refusedTeamCommand(c, tid))
        return *refused;
    const QString uid = text(c.params, "uid");
    const QVariantMap h = topicHeaderNow(c, tid);
    QVariantList team = h.value(QStringLiteral("collaborators")).toList();
    // The owner is compared separately because the collaborators' list does not hold them.
    if (uid == text(h, "mbr_id") || listsMember(team, uid))
        return CommandReply::fail(-1, QStringLiteral("该用户已是团队成员"));
    if (team.size() >= 5)
        return CommandReply::fail(-1, QStringLiteral("最多添加5名协作者"));
    // No current collaborators are passed, since the check above has already ruled them out; the
    // member must therefore be found among the search's members.
    const QVariantMap m = collaboratorRecord(c, uid, {});
    if (m.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("用户不存在"));
    team.append(m);
    storeCollaborators(c, tid, team);
    return CommandReply::ok(QVariantMap{});
});

const HandlerRegistration topicRemoveCollaborator("MANAGEREMOVECOLLABORATOR", [](CommandContext& c) {
    const QString tid = topicParamOf(c, "id");
    if (const auto refused = refusedTeamCommand(c, tid))
        return *refused;
    const QString uid = text(c.params, "uid");
    QVariantList team = topicHeaderNow(c, tid).value(QStringLiteral("collaborators")).toList();
    // The owner is not in this list either, so an attempt to remove them ends here.
    if (!listsMember(team, uid))
        return CommandReply::fail(-1, QStringLiteral("该用户不是协作者"));
    team.removeIf([&uid](const QVariant& v) { return text(v.toMap(), "MemberId") == uid; });
    // Removing the last collaborator stores an empty list, and that list still counts as saved:
    // the seeded collaborators do not reappear in the header or in onTeam.
    storeCollaborators(c, tid, team);
    return CommandReply::ok(QVariantMap{});
});

// The demo member's applications, each with its topic's name, newest last; the topic asked about
// heads the panel.
const HandlerRegistration topicApplyPanel("APPLYCOLLABORATORPLANE", [](CommandContext& c) {
    const QString tid = topicParamOf(c, "id");
    QVariantList mine;
    // Collects the viewer's applications to all topics, whatever their state. The id asked about
    // affects only the head of the answer, and an unknown one is not refused but leaves the name
    // blank.
    for (const QVariant& v : topics::applications(c)) {
        QVariantMap a = v.toMap();
        if (text(a, "ApplyMemberId") != own::viewer(c))
            continue;
        // Added to the copy being sent, so the stored application is left as it was.
        a.insert(QStringLiteral("tName"),
                 topics::seededHeader(c, text(a, "Tid")).value(QStringLiteral("tName")));
        mine.append(a);
    }
    return CommandReply::ok(
        QVariantMap{{QStringLiteral("id"), tid},
                    {QStringLiteral("tName"), topics::seededHeader(c, tid).value(QStringLiteral("tName"))},
                    {QStringLiteral("talkApplys"), mine}});
});

// A reason for the manager to review, as it was typed; the team's own members and a member
// with an application under review are refused.
const HandlerRegistration topicApply("APPLYCOLLABORATORSAVE", [](CommandContext& c) {
    const QString tid = topicParamOf(c, "id");
    if (const auto refused = refusedTopicCommand(c, tid))
        return *refused;
    const QString remark = text(c.params, "remark");
    // Only a wholly empty reason is refused here; the text is not trimmed before it is stored.
    if (remark.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请输入申请理由"));
    const QString me = own::viewer(c);
    const QVariantMap h = topicHeaderNow(c, tid);
    if (text(h, "mbr_id") == me || listsMember(h.value(QStringLiteral("collaborators")).toList(), me))
        return CommandReply::fail(-1, QStringLiteral("你已是该话题的团队成员"));
    QVariantList all = topics::applications(c);
    // Ids are numbered across all topics, one above the highest in use: after 7 and 12 the next is
    // 13, and an empty list starts at 1. Taking the highest, not the length, avoids a clash when
    // the seeded ids have gaps.
    qint64 next = 1;
    for (const QVariant& v : std::as_const(all)) {
        const QVariantMap a = v.toMap();
        next = std::max(next, text(a, "id").toLongLong() + 1);
        // Only a waiting application stands in the way. Someone who was refused, or who passed and
        // was later removed from the team, can apply again and gets a new record.
        if (text(a, "Tid") == tid && text(a, "ApplyMemberId") == me && text(a, "State") == QLatin1String("1"))
            return CommandReply::fail(-1, QStringLiteral("申请审核中，请耐心等待"));
    }
    // Read once, so all four time fields of the new record agree.
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Face and name are stored with the application, and MANAGEAUDITCOLLABORATOR copies them into
    // the collaborator record when it passes.
    all.append(QVariantMap{{QStringLiteral("id"), QString::number(next)},
                           {QStringLiteral("Tid"), tid},
                           {QStringLiteral("OCid"), QStringLiteral("0")},
                           {QStringLiteral("ApplyMemberId"), me},
                           {QStringLiteral("State"), QStringLiteral("1")},
                           {QStringLiteral("Remark"), remark},
                           {QStringLiteral("AccTime"), now},
                           {QStringLiteral("ModifyTime"), now},
                           {QStringLiteral("MemberFace"), own::isDemo(me) ? QStringLiteral("avatar/10001.png")
                                                                          : own::faceOf(c.service, me)},
                           {QStringLiteral("MemberFirstName"), own::nameOf(c.service, me)},
                           {QStringLiteral("AccTimeTitle"), now},
                           {QStringLiteral("ModifyTimeTitle"), now}});
    topics::setApplications(c, all);
    return CommandReply::ok(QVariantMap{});
});

// The members who followed a topic last: a known topic's share of the seeded members, varied by
// its id, with the demo member's follows as they are now; nothing for a topic the service lacks.
const HandlerRegistration topicLastFollowers("LASTFOLLOWMEMBERS", [](CommandContext& c) {
    const QString tid = topicParamOf(c, "id");
    // An unknown or missing topic gets a successful empty list here, not the refusal the topic
    // commands give.
    if (topics::seededHeader(c, tid).isEmpty())
        return CommandReply::ok(QVariantList{});
    const QVariantList seeded =
        c.service.seed(QStringLiteral("search")).value(QStringLiteral("members")).toList();
    QVariantList out;
    // The guard avoids a remainder by zero when no members are seeded. An id that is not a number
    // converts to 0 and starts at the first member.
    const qsizetype start = seeded.isEmpty() ? 0 : tid.toLongLong() % seeded.size();
    // Picks at most eight members in steps of three, wrapping at the end. With 20 members and
    // topic 3005 the start is 5 and the positions are 5, 8, 11, 14, 17, 0, 3 and 6. The same topic
    // gives the same members on each call.
    for (qsizetype i = 0; i < std::min<qsizetype>(8, seeded.size()); ++i) {
        QVariantMap m = seeded[(start + i * 3) % seeded.size()].toMap();
        m.remove(QStringLiteral("kind"));
        // Overwrites whatever mark the seeded record had with the present one, so the list agrees
        // with follows made since.
        m.insert(QStringLiteral("isFollow"), members::follow(c, text(m, "mbr_id")));
        out.append(m);
    }
    return CommandReply::ok(out);
});

} // namespace
} // namespace local
