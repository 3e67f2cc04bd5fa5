#pragma once
// Whom the demo member follows: one mark per member in the service's state, read by the
// creator lists and the posts, turned over by "FOLLOWME".
#include "posts_state.h"

namespace local::members {

inline constexpr const char* kFollows = "members.follows";

// The seeded mark of a member: from the searchable members, else from one of their posts or artworks.
inline QString seededFollow(CommandContext& c, const QString& id) {
    for (const QVariant& v :
         c.service.seed(QStringLiteral("search")).value(QStringLiteral("members")).toList())
        if (posts::text(v.toMap(), "mbr_id") == id)
            return posts::text(v.toMap(), "isFollow") == QLatin1String("1") ? QStringLiteral("1")
                                                                            : QStringLiteral("0");
    for (const char* key : posts::kContent)
        for (const QVariant& v : posts::list(c, key))
            if (posts::text(v.toMap(), "mbr_id") == id)
                return posts::text(v.toMap(), "mbr_IsFollow") == QLatin1String("1") ? QStringLiteral("1")
                                                                                    : QStringLiteral("0");
    return QStringLiteral("0");
}

inline QString follow(CommandContext& c, const QString& id) {
    const QVariantMap marks = c.service.state().value(QString::fromUtf8(kFollows)).toMap();
    return marks.contains(id) ? marks.value(id).toString() : seededFollow(c, id);
}

// Turns the mark over and answers the new one ("1" followed).
inline QString toggleFollow(CommandContext& c, const QString& id) {
    const QString now = follow(c, id) == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    QVariantMap marks = c.service.state().value(QString::fromUtf8(kFollows)).toMap();
    marks.insert(id, now);
    c.service.state().insert(QString::fromUtf8(kFollows), marks);
    return now;
}

} // namespace local::members
