#pragma once
// The topics of the topic pages as state: each header as seeded, with the demo member's follows
// and blocks kept beside it, and the goods filed under each super topic. Topics the search seeds
// name open too, with a header made from their list record.
#include "own_state.h"
#include "posts_state.h"

namespace local::topics {

inline constexpr const char* kFollows = "topics.follows"; // topic id -> "1" / "0"
inline constexpr const char* kBlocks = "topics.blocks";   // topic id -> "1" / "0"
inline constexpr const char* kGoods = "topics.goods";     // topic id -> goods ids
inline constexpr const char* kEdits = "topics.edits";     // topic id -> the header keys saved
inline constexpr const char* kApplys = "topics.applys";   // every collaborator application
inline constexpr const char* kMade = "topics.made";       // the headers of topics members' posts named

inline QVariantMap pagesSeed(CommandContext& c) {
    return c.service.seed(QStringLiteral("topic_pages"));
}

// The seeded header of a topic of the topic pages, else one made from the search's topic list
// record; empty when the service knows no such topic.
inline QVariantMap seededHeader(CommandContext& c, const QString& id) {
    for (const QVariant& v : pagesSeed(c).value(QStringLiteral("topics")).toList())
        if (posts::text(v.toMap(), "id") == id)
            return v.toMap();
    for (const QVariant& v : c.service.state().value(QString::fromUtf8(kMade)).toList())
        if (posts::text(v.toMap(), "id") == id)
            return v.toMap();
    for (const QVariant& v :
         c.service.seed(QStringLiteral("search")).value(QStringLiteral("topics")).toList()) {
        const QVariantMap t = v.toMap();
        if (posts::text(t, "id") != id)
            continue;
        return {{QStringLiteral("id"), id},
                {QStringLiteral("mbr_id"), t.value(QStringLiteral("memberId"))},
                {QStringLiteral("mbr_Pic"),
                 QString(QStringLiteral("avatar/") + posts::text(t, "memberId") + QStringLiteral(".png"))},
                {QStringLiteral("mbr_FirstName"), t.value(QStringLiteral("memberName"))},
                {QStringLiteral("tName"), t.value(QStringLiteral("tName"))},
                {QStringLiteral("description"), QString()},
                {QStringLiteral("aid"), QString()},
                {QStringLiteral("viewNum"), t.value(QStringLiteral("viewNum"))},
                {QStringLiteral("isFollow"), t.value(QStringLiteral("isFollow"))},
                {QStringLiteral("isBlack"), QStringLiteral("0")},
                {QStringLiteral("OCid"), QString()},
                {QStringLiteral("IsSuper"), QStringLiteral("0")},
                {QStringLiteral("IsSignIn"), QStringLiteral("0")},
                {QStringLiteral("isself"), QStringLiteral("0")},
                {QStringLiteral("FocusNum"), t.value(QStringLiteral("ContactNum"))},
                {QStringLiteral("ContactNum"), t.value(QStringLiteral("ContactNum"))},
                {QStringLiteral("totalAudit"), QStringLiteral("0")},
                {QStringLiteral("totalGoodsAudit"), QStringLiteral("0")},
                {QStringLiteral("vpic"), t.value(QStringLiteral("vpic"))},
                {QStringLiteral("childs"), QVariantList{}},
                {QStringLiteral("collaborators"), QVariantList{}}};
    }
    return {};
}

// Each member's follows and blocks are its own: the demo member's seeded ones are the headers'
// marks, another member's are those its "member_state" names.
inline QString mark(CommandContext& c, const char* key, const QString& id, const QString& seeded) {
    const QVariantMap marks = c.service.state().value(own::keyOf(c, QString::fromUtf8(key))).toMap();
    const QString value = marks.contains(id) ? marks.value(id).toString() : seeded;
    return value == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
}

inline void setMark(CommandContext& c, const char* key, const QString& id, bool on) {
    const QString k = own::keyOf(c, QString::fromUtf8(key));
    QVariantMap marks = c.service.state().value(k).toMap();
    marks.insert(id, on ? QStringLiteral("1") : QStringLiteral("0"));
    c.service.state().insert(k, marks);
}

// The topic ids the member marked with `key`, whether seeded or set here.
inline QStringList markedIds(CommandContext& c, const char* key) {
    return c.service.state().value(own::keyOf(c, QString::fromUtf8(key))).toMap().keys();
}

inline QString seededMark(CommandContext& c, const QString& id, const char* headerKey, const char* section) {
    const QString uid = own::viewer(c);
    if (own::isDemo(uid))
        return posts::text(seededHeader(c, id), headerKey);
    return own::memberSeed(c.service, QStringLiteral("topic_pages"), uid, QString::fromUtf8(section))
                   .toStringList()
                   .contains(id)
               ? QStringLiteral("1")
               : QStringLiteral("0");
}

// Whether the member follows the topic now (a topic they never touched: as seeded).
inline QString follows(CommandContext& c, const QString& id) {
    return mark(c, kFollows, id, seededMark(c, id, "isFollow", "follows"));
}

inline QString blocks(CommandContext& c, const QString& id) {
    return mark(c, kBlocks, id, seededMark(c, id, "isBlack", "blocks"));
}

// The topics another member follows or blocks by its seed, so its lists show them.
inline QStringList seededMarkedIds(CommandContext& c, const char* section) {
    const QString uid = own::viewer(c);
    if (own::isDemo(uid))
        return {};
    return own::memberSeed(c.service, QStringLiteral("topic_pages"), uid, QString::fromUtf8(section))
        .toStringList();
}

// Whether the member is on the topic's team: the demo member as its header is seeded, another
// member when it owns the topic or is among its collaborators now.
inline bool onTeam(CommandContext& c, const QString& id) {
    const QVariantMap h = seededHeader(c, id);
    const QString uid = own::viewer(c);
    if (own::isDemo(uid))
        return posts::text(h, "isself") == QLatin1String("1");
    if (posts::text(h, "mbr_id") == uid)
        return true;
    const QVariantMap edits = c.service.state().value(QString::fromUtf8(kEdits)).toMap().value(id).toMap();
    const QVariantList team = (edits.contains(QStringLiteral("collaborators")) ? edits : h)
                                  .value(QStringLiteral("collaborators"))
                                  .toList();
    for (const QVariant& v : team)
        if (posts::text(v.toMap(), "MemberId") == uid)
            return true;
    return false;
}

// The goods filed under a topic.
inline QStringList goodsOf(CommandContext& c, const QString& id) {
    const QVariantMap kept = c.service.state().value(QString::fromUtf8(kGoods)).toMap();
    if (kept.contains(id))
        return kept.value(id).toStringList();
    return pagesSeed(c).value(QStringLiteral("topicGoods")).toMap().value(id).toStringList();
}

inline void setGoods(CommandContext& c, const QString& id, const QStringList& goods) {
    QVariantMap kept = c.service.state().value(QString::fromUtf8(kGoods)).toMap();
    kept.insert(id, goods);
    c.service.state().insert(QString::fromUtf8(kGoods), kept);
}

// The collaborator applications of every topic, as seeded and then decided or sent here.
inline QVariantList applications(CommandContext& c) {
    const QVariant kept = c.service.state().value(QString::fromUtf8(kApplys));
    return kept.isValid() ? kept.toList() : pagesSeed(c).value(QStringLiteral("collaboratorApplys")).toList();
}

inline void setApplications(CommandContext& c, const QVariantList& all) {
    c.service.state().insert(QString::fromUtf8(kApplys), all);
}

// The goods applications of a topic still waiting for its owner (defined with the clock-in
// handlers, which keep them).
QString goodsWaiting(CommandContext& c, const QString& id);

inline bool filedUnder(const QVariantMap& item, const QString& topicId) {
    return posts::text(item, "talkIds").split(QLatin1Char(','), Qt::SkipEmptyParts).contains(topicId);
}

// The topic a post names by `name`: the topic of that name the service knows, else a new one the
// post's author starts, as the composer lets a member name a topic of its own. The new topic's header
// is the seeded kind's, with nothing filed, followed or managed yet but by its author.
inline QString topicNamed(CommandContext& c, const QString& name, const QString& author) {
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return {};
    for (const QVariant& v : pagesSeed(c).value(QStringLiteral("topics")).toList())
        if (posts::text(v.toMap(), "tName") == wanted)
            return posts::text(v.toMap(), "id");
    for (const QVariant& v :
         c.service.seed(QStringLiteral("search")).value(QStringLiteral("topics")).toList())
        if (posts::text(v.toMap(), "tName") == wanted)
            return posts::text(v.toMap(), "id");
    QVariantList made = c.service.state().value(QString::fromUtf8(kMade)).toList();
    for (const QVariant& v : made)
        if (posts::text(v.toMap(), "tName") == wanted)
            return posts::text(v.toMap(), "id");
    const QString id = QString::number(3900 + made.size());
    const QVariantMap who = settings::memberByUid(c.service, author);
    QVariantMap h = pagesSeed(c).value(QStringLiteral("topics")).toList().value(0).toMap();
    h.insert(QStringLiteral("id"), id);
    h.insert(QStringLiteral("mbr_id"), author);
    h.insert(QStringLiteral("mbr_Pic"), who.value(QStringLiteral("Face")));
    h.insert(QStringLiteral("mbr_FirstName"), who.value(QStringLiteral("FirstName")));
    h.insert(QStringLiteral("tName"), wanted);
    h.insert(QStringLiteral("description"), QString());
    h.insert(QStringLiteral("aid"), QString());
    for (const char* zero : {"viewNum", "FocusNum", "ContactNum", "totalAudit", "totalGoodsAudit", "count"})
        h.insert(QString::fromUtf8(zero), QStringLiteral("0"));
    for (const char* off : {"isFollow", "isBlack", "IsSuper", "IsSignIn"})
        h.insert(QString::fromUtf8(off), QStringLiteral("0"));
    h.insert(QStringLiteral("OCid"), QString());
    // The demo member's own mark of the team is the header's (onTeam); another author is on it by id.
    h.insert(QStringLiteral("isself"), own::isDemo(author) ? QStringLiteral("1") : QStringLiteral("0"));
    // Its banner is named as the seeded topics' are, so the image host draws one for it.
    const QString banner = QStringLiteral("topic/banner_") + id;
    h.insert(QStringLiteral("vpic"),
             QVariantList{QVariantMap{{QStringLiteral("vpic"), QString(banner + QStringLiteral(".png"))},
                                      {QStringLiteral("ztpic"), QString(banner + QStringLiteral("_s.png"))},
                                      {QStringLiteral("uri"), QString()}}});
    h.insert(QStringLiteral("childs"), QVariantList{});
    h.insert(QStringLiteral("collaborators"), QVariantList{});
    h.insert(QStringLiteral("lastFollows"), QVariantList{});
    made.append(h);
    c.service.state().insert(QString::fromUtf8(kMade), made);
    return id;
}

} // namespace local::topics
