// The post feeds and the post detail, from the seeded feed page.
#include "../service.h"

#include <algorithm>

namespace local {
namespace {

QString text(const QVariantMap& m, const char* key) {
    const QVariant v = m.value(QLatin1String(key));
    return v.isNull() ? QString() : v.toString();
}

// The items a feed shows for its filters: "orderby" new (as seeded), hot (most liked first)
// or follow (authors the viewer follows); "keyword", "memberId" and "talkId" narrow it.
QVariantList feedItems(const CommandContext& c) {
    QVariantList items = c.service.seed(QStringLiteral("feed")).value(QStringLiteral("items")).toList();
    const QString orderBy = text(c.params, "orderby");
    const QString keyword = text(c.params, "keyword");
    const QString memberId = text(c.params, "memberId");
    const QString talkId = text(c.params, "talkId");
    QVariantList out;
    for (const QVariant& v : items) {
        const QVariantMap item = v.toMap();
        if (orderBy == QLatin1String("follow") && text(item, "mbr_IsFollow") != QLatin1String("1"))
            continue;
        if (!keyword.isEmpty() && !text(item, "Name_cn").contains(keyword) &&
            !text(item, "BriefDescription_cn").contains(keyword))
            continue;
        if (!memberId.isEmpty() && text(item, "mbr_id") != memberId)
            continue;
        if (!talkId.isEmpty() && !text(item, "talkIds").split(QLatin1Char(',')).contains(talkId))
            continue;
        out.append(item);
    }
    if (orderBy == QLatin1String("hot"))
        std::stable_sort(out.begin(), out.end(), [](const QVariant& a, const QVariant& b) {
            return text(a.toMap(), "UpNum").toLongLong() > text(b.toMap(), "UpNum").toLongLong();
        });
    return out;
}

const HandlerRegistration feed("GETCOMMUNITYSA", [](CommandContext& c) {
    const QVariantList items = feedItems(c);
    if (items.isEmpty())
        return CommandReply::empty();
    const qint64 page = std::max<qint64>(1, c.params.value(QStringLiteral("page"), 1).toLongLong());
    const qint64 size = std::max<qint64>(1, c.params.value(QStringLiteral("page_count"), 10).toLongLong());
    const qint64 total = items.size();
    const qint64 pages = (total + size - 1) / size;
    QVariantMap data;
    data.insert(QStringLiteral("row_count"), total);
    data.insert(QStringLiteral("page"), page);
    data.insert(QStringLiteral("total_pages"), pages);
    data.insert(QStringLiteral("list"), items.mid((page - 1) * size, size));
    return CommandReply::ok(data);
});

const HandlerRegistration detail("GETCOMMUNITYINFO", [](CommandContext& c) {
    const QString id = text(c.params, "ProId");
    for (const QVariant& v : c.service.seed(QStringLiteral("feed")).value(QStringLiteral("items")).toList())
        if (text(v.toMap(), "ProId") == id)
            return CommandReply::ok(v);
    return CommandReply::fail(-1, QStringLiteral("动态不存在或已删除"));
});

} // namespace
} // namespace local
