// The search: hot keywords, the counts of each kind for a keyword, and the lists of topics,
// characters, creators and users narrowed to it (activities and goods are the activity pages' and
// the marketplace's own lists). Items come from the search seeds and from what the other areas seed for the
// same commands; follows come from the members' state, so a creator followed anywhere shows followed here.
#include "activities_state.h"
#include "market_state.h"
#include "members_state.h"
#include "oc_tags.h"

#include <QRegularExpression>

#include <algorithm>

namespace local {
namespace {

using posts::text;

QVariantList seedList(CommandContext& c, const char* area, const char* key) {
    return c.service.seed(QString::fromUtf8(area)).value(QString::fromUtf8(key)).toList();
}

// The list of a seeded page answer of another area.
QVariantList answeredList(CommandContext& c, const char* area, const char* command) {
    return c.service.seed(QString::fromUtf8(area))
        .value(QStringLiteral("answers"))
        .toMap()
        .value(QString::fromUtf8(command))
        .toMap()
        .value(QStringLiteral("list"))
        .toList();
}

// Items whose named texts hold the keyword (every item for an empty keyword).
QVariantList matching(const QVariantList& items, const QString& keyword,
                      std::initializer_list<const char*> keys) {
    if (keyword.isEmpty())
        return items;
    QVariantList out;
    for (const QVariant& v : items) {
        const QVariantMap m = v.toMap();
        for (const char* key : keys)
            if (text(m, key).contains(keyword)) {
                out.append(v);
                break;
            }
    }
    return out;
}

CommandReply pageOrEmpty(const QVariantList& items, const QVariantMap& params) {
    if (items.isEmpty())
        return CommandReply::empty();
    return CommandReply::ok(posts::page(items, params));
}

QVariantList activities(CommandContext& c, const QString& keyword) {
    return activities::listed(c, {{QStringLiteral("keyword"), keyword}});
}

QVariantList topics(CommandContext& c, const QString& keyword) {
    return matching(seedList(c, "search", "topics"), keyword, {"tName"});
}

// The characters members made here first, then the seeded ones.
QVariantList characters(CommandContext& c, const QString& keyword) {
    const QVariantList seeded = answeredList(c, "content", "SEARCHOC") + seedList(c, "search", "characters");
    return matching(oc::madeCharacters(c, seeded.value(0).toMap()) + seeded, keyword, {"OCName"});
}

// Creators (type "") or users (type "member"), each with its current follow mark.
QVariantList members(CommandContext& c, const QString& type, const QString& keyword) {
    const QString kind =
        type == QLatin1String("member") ? QStringLiteral("member") : QStringLiteral("painter");
    QVariantList out;
    for (const QVariant& v : matching(seedList(c, "search", "members"), keyword, {"mbr_FirstName"})) {
        QVariantMap m = v.toMap();
        if (text(m, "kind") != kind)
            continue;
        m.remove(QStringLiteral("kind"));
        m.insert(QStringLiteral("isFollow"), members::follow(c, text(m, "mbr_id")));
        out.append(m);
    }
    return out;
}

QVariantList goods(CommandContext& c, const QString& keyword) {
    return matching(market::catalogue(c), keyword, {"Title", "Description", "Tags", "CateTag"});
}

qsizetype postCount(CommandContext& c, const QString& keyword) {
    return matching(posts::list(c, posts::kPosts), keyword, {"Name_cn", "BriefDescription_cn"}).size();
}

const HandlerRegistration hot("HOTKEYWORDS", [](CommandContext& c) {
    return CommandReply::ok(seedList(c, "search", "hot_keywords"));
});

const HandlerRegistration totals("QUICKSEARCHTOTAL", [](CommandContext& c) {
    const QString keyword = text(c.params, "keyword");
    const auto n = [](qsizetype count) { return QString::number(count); };
    return CommandReply::ok(QVariantMap{
        {QStringLiteral("totalDynamic"), n(postCount(c, keyword))},
        {QStringLiteral("totalActivities"), n(activities(c, keyword).size())},
        {QStringLiteral("totalTopic"), n(topics(c, keyword).size())},
        {QStringLiteral("totalMember"), n(members(c, QString(), keyword).size())},
        {QStringLiteral("totalUser"), n(members(c, QStringLiteral("member"), keyword).size())},
        {QStringLiteral("totalGoods"), n(goods(c, keyword).size())},
        {QStringLiteral("totalOC"), n(characters(c, keyword).size())},
    });
});

const HandlerRegistration talks("TALKTOP", [](CommandContext& c) {
    return pageOrEmpty(topics(c, text(c.params, "kw")), c.params);
});

const HandlerRegistration ocs("SEARCHOC", [](CommandContext& c) {
    return pageOrEmpty(characters(c, text(c.params, "keyword")), c.params);
});

// Members are found by their user id as well (the collaborator search types one); a keyword of
// digits alone matches ids from their start.
QVariantList membersById(CommandContext& c, const QString& type, const QString& keyword) {
    QVariantList out = members(c, type, keyword);
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(keyword).hasMatch())
        return out;
    for (const QVariant& v : members(c, type, QString())) {
        const QVariantMap m = v.toMap();
        if (text(m, "mbr_id").startsWith(keyword) && !out.contains(v))
            out.append(v);
    }
    return out;
}

// The home page's creator lists ask by "sort": "hot" most fans first, "follow" the followed
// creators only, "new" the latest to join (the seed lists the oldest first). A search (with "kw")
// keeps the seed's order.
const HandlerRegistration painters("MEMBERSWITHPAINTER", [](CommandContext& c) {
    QVariantList list = membersById(c, text(c.params, "type"), text(c.params, "kw"));
    const QString sort = c.params.contains(QStringLiteral("kw")) ? QString() : text(c.params, "sort");
    if (sort == QLatin1String("hot"))
        std::stable_sort(list.begin(), list.end(), [](const QVariant& a, const QVariant& b) {
            return text(a.toMap(), "FansNum").toLongLong() > text(b.toMap(), "FansNum").toLongLong();
        });
    else if (sort == QLatin1String("follow"))
        list.erase(std::remove_if(
                       list.begin(), list.end(),
                       [](const QVariant& v) { return text(v.toMap(), "isFollow") != QLatin1String("1"); }),
                   list.end());
    else if (sort == QLatin1String("new"))
        std::reverse(list.begin(), list.end());
    return pageOrEmpty(list, c.params);
});

} // namespace
} // namespace local
