// Lists of published artworks: the works of a set of topics (an artwork's related works) and
// the portfolio home's lists. Items are read from the artworks the service keeps, so a like or
// a favourite given on a detail shows in every list asked for afterwards.
#include "painters_state.h"
#include "portfolio_lists.h"
#include "posts_state.h"

#include <QSet>

namespace local {
namespace {

using posts::text;

// An artwork as a list item: lists spell two counters with capitals.
QVariantMap listItem(QVariantMap a) {
    a.insert(QStringLiteral("ContactNum"), a.value(QStringLiteral("contactNum")));
    a.insert(QStringLiteral("WishNum"), a.value(QStringLiteral("wishNum")));
    return a;
}

// "tagIds" (comma-separated topic ids) keeps the works on any of those topics; without it
// every work is listed. "queryType" "hot" lists the most liked first.
const HandlerRegistration portfolios("PORTFOLIOS", [](CommandContext& c) {
    // A creator's works of one group ("queryType" "member" with "taId" and "groupId").
    if (text(c.params, "queryType") == QLatin1String("member")) {
        QVariantList out;
        for (const QVariant& v : painters::works(c, text(c.params, "taId"), text(c.params, "groupId")))
            out.append(listItem(v.toMap()));
        return CommandReply::ok(posts::page(out, c.params));
    }
    const QStringList wanted = text(c.params, "tagIds").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (wanted.isEmpty() && !text(c.params, "queryType").isEmpty())
        return homeIllustrations(c);
    const QSet<QString> tags(wanted.cbegin(), wanted.cend());
    QVariantList out;
    for (const QVariant& v : posts::list(c, posts::kArtworks)) {
        const QVariantMap a = v.toMap();
        if (!tags.isEmpty()) {
            const QStringList own = text(a, "talkIds").split(QLatin1Char(','), Qt::SkipEmptyParts);
            if (std::none_of(own.cbegin(), own.cend(),
                             [&tags](const QString& t) { return tags.contains(t); }))
                continue;
        }
        out.append(listItem(a));
    }
    if (text(c.params, "queryType") == QLatin1String("hot"))
        std::stable_sort(out.begin(), out.end(), [](const QVariant& a, const QVariant& b) {
            return posts::num(a.toMap(), "UpNum") > posts::num(b.toMap(), "UpNum");
        });
    if (out.isEmpty())
        return CommandReply::empty();
    return CommandReply::ok(posts::page(out, c.params));
});

} // namespace
} // namespace local
