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

// A creator's works of one group, in the seeded order (every group when `group` is empty).
inline QVariantList works(CommandContext& c, const QString& uid, const QString& group) {
    QVariantList out;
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
