#pragma once
// The marketplace catalogue and what the demo member did with it: the goods of every list
// (the market seed first, then those the order and search seeds name), favourites, likes,
// restock notices and the goods looked at, newest first.
#include "seeded.h"

namespace local::market {

inline constexpr const char* kWishes = "factoryWishes"; // shared with the factory's products
inline constexpr const char* kLikes = "market.likes";
inline constexpr const char* kRestock = "market.restock";
inline constexpr const char* kViewed = "market.viewed";
inline constexpr const char* kTopped = "market.topped";

inline QVariantMap seed(CommandContext& c) {
    return c.service.seed(QStringLiteral("market"));
}

inline QVariantList catalogue(CommandContext& c) {
    QVariantList all = seed(c).value(QStringLiteral("goods")).toList();
    all += c.service.seed(QStringLiteral("commerce"))
               .value(QStringLiteral("answers"))
               .toMap()
               .value(QStringLiteral("ALLGOODS"))
               .toMap()
               .value(QStringLiteral("list"))
               .toList();
    all += c.service.seed(QStringLiteral("search")).value(QStringLiteral("goods")).toList();
    return all;
}

inline QVariantMap goodsById(CommandContext& c, const QString& id) {
    for (const QVariant& v : catalogue(c))
        if (seeded::text(v.toMap(), QStringLiteral("id")) == id)
            return v.toMap();
    return {};
}

// A member's mark on a goods item: what they did here, else what the seed says.
inline QString mark(CommandContext& c, const char* key, const QString& id, const QString& seededValue) {
    const QVariantMap marks = c.service.state().value(QLatin1String(key)).toMap();
    if (!marks.contains(id))
        return seededValue == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    return marks.value(id).toBool() ? QStringLiteral("1") : QStringLiteral("0");
}

inline void setMark(CommandContext& c, const char* key, const QString& id, bool on) {
    QVariantMap marks = c.service.state().value(QLatin1String(key)).toMap();
    marks.insert(id, on);
    c.service.state().insert(QLatin1String(key), marks);
}

inline QString seededDetailValue(CommandContext& c, const QString& id, const char* key) {
    const QVariantMap details = seed(c).value(QStringLiteral("details")).toMap();
    const QVariantMap own = details.value(id).toMap();
    const QString k = QLatin1String(key);
    return own.contains(k) ? seeded::text(own, k)
                           : seeded::text(seed(c).value(QStringLiteral("detailDefaults")).toMap(), k);
}

} // namespace local::market
