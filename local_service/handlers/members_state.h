#pragma once
// Whom the demo member follows: one mark per member in the service's state, read by the
// creator lists and the posts, turned over by "FOLLOWME".
#include "own_state.h"
#include "posts_state.h"

namespace local::members {

using posts::kFollows;

// The seeded mark of a member: the demo member follows those its seeded list names, another member
// those its own seeded entry names.
inline QString seededFollow(CommandContext& c, const QString& id) {
    if (const QString me = own::viewer(c); !own::isDemo(me))
        return posts::OtherFollows(c, me).seeded.contains(id) ? QStringLiteral("1") : QStringLiteral("0");
    return posts::demoSeededFollow(c, id);
}

inline QString follow(CommandContext& c, const QString& id) {
    const QVariantMap marks = c.service.state().value(own::keyOf(c, QString::fromUtf8(kFollows))).toMap();
    return marks.contains(id) ? marks.value(id).toString() : seededFollow(c, id);
}

// Sets the member's mark of `id` ("1" followed).
inline void setFollow(CommandContext& c, const QString& id, bool on) {
    const QString key = own::keyOf(c, QString::fromUtf8(kFollows));
    QVariantMap marks = c.service.state().value(key).toMap();
    marks.insert(id, on ? QStringLiteral("1") : QStringLiteral("0"));
    c.service.state().insert(key, marks);
}

// Sets the member's mark of `id` and, for the demo member, whose marks the stored records carry,
// the mark on every post and artwork of `id`: all of them followed, or none.
inline void followEverywhere(CommandContext& c, const QString& id, bool on) {
    setFollow(c, id, on);
    if (!own::isDemo(own::viewer(c)))
        return;
    const QString now = on ? QStringLiteral("1") : QStringLiteral("0");
    for (const char* key : posts::kContent) {
        QVariantList items = posts::storedList(c, key);
        bool changed = false;
        for (QVariant& v : items) {
            QVariantMap p = v.toMap();
            if (posts::text(p, "mbr_id") == id && posts::text(p, "mbr_IsFollow") != now) {
                p.insert(QStringLiteral("mbr_IsFollow"), now);
                v = p;
                changed = true;
            }
        }
        if (changed)
            posts::store(c, key, items);
    }
}

// Turns the member's follow of `id` over, on every record of `id`, and answers the new mark.
inline QString toggleFollow(CommandContext& c, const QString& id) {
    const bool now = follow(c, id) != QLatin1String("1");
    followEverywhere(c, id, now);
    return now ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace local::members
