#pragma once
// The creators' home pages: their header records, works groups, works, comics, characters and
// reviews, seeded in "painters", and what the demo member changed of them (follows through the
// members' marks, the black list, the own cover). Read by the creator handlers and by the OC,
// artwork and comic handlers for a creator's own lists.
#include "members_state.h"
#include "settings_state.h"

#include <QStringList>

namespace local::painters {

inline constexpr const char* kDemoMember = "10001";
inline constexpr const char* kCover = "painters.cover"; // the member's cover path, each its own
inline constexpr const char* kPassedNewer = "mine.passedNewer";

inline QVariantMap seed(CommandContext& c) {
    return c.service.seed(QStringLiteral("painters"));
}

// The seeded header of a creator, or empty when the seed has none.
inline QVariantMap seededMember(CommandContext& c, const QString& uid) {
    for (const QVariant& v : seed(c).value(QStringLiteral("members")).toList())
        if (posts::text(v.toMap(), "mbr_Uid") == uid)
            return v.toMap();
    return {};
}

// The demo member's black list, the one the settings' black list pages show.
inline QStringList blacks(CommandContext& c) {
    return settings::blockedIds(c.service, QStringLiteral("black"));
}

// The works a member published here, newest first, each with the id of the group of its creator
// it shows under ("worksGroup"): the group it was filed in, else the creator's first group.
inline QVariantList madeWorks(CommandContext& c, const QString& uid, const QString& firstGroup) {
    QStringList seededIds;
    for (const QVariant& v :
         c.service.seed(QStringLiteral("artwork")).value(QStringLiteral("artworks")).toList())
        seededIds << posts::text(v.toMap(), "ProId");
    QVariantList out;
    for (const QVariant& v : posts::list(c, posts::kArtworks)) {
        QVariantMap w = v.toMap();
        if (posts::text(w, "mbr_id") != uid || seededIds.contains(posts::text(w, "ProId")))
            continue;
        const QString filed = posts::text(w, "member_group_id");
        w.insert(QStringLiteral("worksGroup"),
                 filed.isEmpty() || filed == QLatin1String("0") ? firstGroup : filed);
        out.append(w);
    }
    return out;
}

// The group a creator without seeded groups shows its works under.
inline QString defaultGroupOf(const QString& uid) {
    return QString(QStringLiteral("9") + uid);
}

// A creator's groups of works: the seeded ones, each counting the works published into it here; a
// creator without seeded groups has one default group once it published a work.
inline QVariantList groupsOf(CommandContext& c, const QString& uid) {
    QVariantList groups = seed(c).value(QStringLiteral("groups")).toMap().value(uid).toList();
    const QString first = groups.isEmpty() ? defaultGroupOf(uid) : posts::text(groups.first().toMap(), "GId");
    const QVariantList made = madeWorks(c, uid, first);
    if (made.isEmpty())
        return groups;
    if (groups.isEmpty()) {
        const QString cover = posts::text(made.first().toMap(), "coverUrl");
        groups.append(QVariantMap{{QStringLiteral("GId"), first},
                                  {QStringLiteral("Name"), QStringLiteral("默认作品集")},
                                  {QStringLiteral("Total"), QStringLiteral("0")},
                                  {QStringLiteral("Brief"), QString()},
                                  {QStringLiteral("Image"), cover},
                                  {QStringLiteral("ImageUri"), cover},
                                  {QStringLiteral("IsFold"), QStringLiteral("0")},
                                  {QStringLiteral("IsHide"), QStringLiteral("0")}});
    }
    for (QVariant& g : groups) {
        QVariantMap m = g.toMap();
        qint64 n = 0;
        for (const QVariant& w : made)
            n += posts::text(w.toMap(), "worksGroup") == posts::text(m, "GId") ? 1 : 0;
        m.insert(QStringLiteral("Total"), QString::number(posts::text(m, "Total").toLongLong() + n));
        g = m;
    }
    return groups;
}

// A creator's works of one group, the ones published here first, then the seeded ones in their
// order (every group when `group` is empty).
inline QVariantList works(CommandContext& c, const QString& uid, const QString& group) {
    QVariantList out;
    const QVariantList groups = seed(c).value(QStringLiteral("groups")).toMap().value(uid).toList();
    const QString first = groups.isEmpty() ? defaultGroupOf(uid) : posts::text(groups.first().toMap(), "GId");
    for (const QVariant& v : madeWorks(c, uid, first))
        if (group.isEmpty() || posts::text(v.toMap(), "worksGroup") == group)
            out.append(v);
    for (const QVariant& v : posts::list(c, posts::kPainterWorks)) {
        const QVariantMap w = v.toMap();
        if (posts::text(w, "mbr_id") != uid)
            continue;
        if (!group.isEmpty() && posts::text(w, "worksGroup") != group)
            continue;
        out.append(w);
    }
    return out;
}

// A creator's comics; none seeded: nothing (the caller answers as before).
inline std::optional<QVariantList> comics(CommandContext& c, const QString& uid) {
    const QVariantMap all = seed(c).value(QStringLiteral("comics")).toMap();
    if (!all.contains(uid))
        return std::nullopt;
    return all.value(uid).toList();
}

// A creator's characters and kits as OWNEROC answers them; an unknown creator has none.
inline QVariantMap ownerOc(CommandContext& c, const QString& uid) {
    const QVariantMap all = seed(c).value(QStringLiteral("ocs")).toMap();
    if (all.contains(uid))
        return all.value(uid).toMap();
    return {{QStringLiteral("character"), QVariantList()},
            {QStringLiteral("total"), QStringLiteral("0")},
            {QStringLiteral("ocCardTotal"), QStringLiteral("0")},
            {QStringLiteral("kits"), QVariantList()}};
}

} // namespace local::painters
