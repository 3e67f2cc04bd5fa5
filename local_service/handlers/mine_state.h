#pragma once
// The demo member's follows and fans, and the factory products kept among the favourites: read by
// the member's own record (its counters), the follow lists and the factory's favourite switch.
#include "members_state.h"

#include <QStringList>

namespace local::mine {

inline constexpr const char* kFactoryFavourites = "mine.factoryFavourites";

// The searchable members, in their seeded order.
inline QVariantList seededMembers(CommandContext& c) {
    return c.service.seed(QStringLiteral("search")).value(QStringLiteral("members")).toList();
}

// Who follows the demo member: those the seed marks as following back, and every fourth member
// besides, so the fans list runs over two pages. Another member's fans are those its own seeded
// entry names.
inline bool isFan(CommandContext& c, const QVariantMap& member) {
    const QString id = posts::text(member, "mbr_id");
    if (const QString me = own::viewer(c); !own::isDemo(me))
        return own::memberSeed(c.service, QStringLiteral("mine"), me, QStringLiteral("fans"))
            .toStringList()
            .contains(id);
    return posts::text(member, "isMineFens") == QLatin1String("1") || id.toLongLong() % 4 == 3;
}

// The member ids the member follows: the searchable members first, then the others its seeded
// follows name (the demo member's the very list its posts' marks are set from), then any other
// member followed through "FOLLOWME".
inline QStringList followedIds(CommandContext& c) {
    QStringList ids;
    for (const QVariant& v : seededMembers(c)) {
        const QString id = posts::text(v.toMap(), "mbr_id");
        if (members::follow(c, id) == QLatin1String("1"))
            ids << id;
    }
    const QString me = own::viewer(c);
    const QStringList marked =
        own::isDemo(me) ? posts::demoSeededFollows(c.service)
                        : own::memberSeed(c.service, QStringLiteral("mine"), me, QStringLiteral("follows"))
                              .toStringList();
    for (const QString& id : marked)
        if (members::follow(c, id) == QLatin1String("1") && !ids.contains(id))
            ids << id;
    const QVariantMap marks =
        c.service.state().value(own::keyOf(c, QString::fromUtf8(members::kFollows))).toMap();
    for (auto it = marks.cbegin(); it != marks.cend(); ++it)
        if (it.value().toString() == QLatin1String("1") && !ids.contains(it.key()))
            ids << it.key();
    return ids;
}

inline int fanCount(CommandContext& c) {
    int n = 0;
    for (const QVariant& v : seededMembers(c))
        n += isFan(c, v.toMap()) ? 1 : 0;
    return n;
}

// The member's factory favourites, each {"wid", "id"}; made from the seed on first use: the seeded
// ones are the demo member's, another member starts with those its own seeded entry names.
inline QVariantList factoryFavourites(CommandContext& c) {
    QVariantMap& state = c.service.state();
    const QString key = own::keyOf(c, QString::fromUtf8(kFactoryFavourites));
    if (!state.contains(key)) {
        const QString uid = own::viewer(c);
        const QVariantList seeded =
            own::isDemo(uid)
                ? c.service.seed(QStringLiteral("mine")).value(QStringLiteral("factory_favourites")).toList()
                : own::memberSeed(c.service, QStringLiteral("mine"), uid,
                                  QStringLiteral("factory_favourites"))
                      .toList();
        QVariantList out;
        int n = 0;
        for (const QVariant& id : seeded)
            out << QVariantMap{{QStringLiteral("wid"), QString(QStringLiteral("fw") + QString::number(++n))},
                               {QStringLiteral("id"), id.toString()}};
        state.insert(key, out);
    }
    return state.value(key).toList();
}

inline void storeFactoryFavourites(CommandContext& c, const QVariantList& all) {
    c.service.state().insert(own::keyOf(c, QString::fromUtf8(kFactoryFavourites)), all);
}

// Removes the favourite of that "wid"; false when there is none.
inline bool removeFactoryFavourite(CommandContext& c, const QString& wid) {
    QVariantList all = factoryFavourites(c);
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (posts::text(all.at(i).toMap(), "wid") != wid)
            continue;
        all.removeAt(i);
        storeFactoryFavourites(c, all);
        return true;
    }
    return false;
}

} // namespace local::mine
