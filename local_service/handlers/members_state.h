#pragma once
// Whom the demo member follows: one mark per member in the service's state, read by the
// creator lists and the posts, turned over by "FOLLOWME".
#include "own_state.h"
#include "posts_state.h"

namespace local::members {

using posts::kFollows;

// The seeded mark of a member: for the demo member from the searchable members, else from one of
// their posts or artworks; another member follows those its own seeded entry names.
inline QString seededFollow(CommandContext& c, const QString& id) {
    if (const QString me = own::viewer(c); !own::isDemo(me))
        return posts::OtherFollows(c, me).seeded.contains(id) ? QStringLiteral("1") : QStringLiteral("0");
    return posts::demoSeededFollow(c, id);
}

inline QString follow(CommandContext& c, const QString& id) {
    const QVariantMap marks = c.service.state().value(own::keyOf(c, QString::fromUtf8(kFollows))).toMap();
    return marks.contains(id) ? marks.value(id).toString() : seededFollow(c, id);
}

// Turns the mark over and answers the new one ("1" followed).
inline QString toggleFollow(CommandContext& c, const QString& id) {
    const QString now = follow(c, id) == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    const QString key = own::keyOf(c, QString::fromUtf8(kFollows));
    QVariantMap marks = c.service.state().value(key).toMap();
    marks.insert(id, now);
    c.service.state().insert(key, marks);
    return now;
}

} // namespace local::members
