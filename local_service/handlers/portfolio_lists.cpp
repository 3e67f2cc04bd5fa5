// The portfolio home's illustrations, the ranking and the comic section. Artworks are read by
// id from the artworks the service keeps, so a like given anywhere shows in every list; the
// comic chapters are kept in the state too, so their likes count.
#include "portfolio_lists.h"

#include "comics.h"
#include "posts_state.h"

#include <QSet>

namespace local {
namespace {

using posts::num;
using posts::text;

constexpr const char* kStoredChapters = "portfolio.chapters";

QVariantMap rankingSeed(CommandContext& c) {
    return c.service.seed(QStringLiteral("portfolio")).value(QStringLiteral("ranking")).toMap();
}

// An artwork as a list item: lists spell two counters with capitals.
QVariantMap workItem(QVariantMap a) {
    a.insert(QStringLiteral("ContactNum"), a.value(QStringLiteral("contactNum")));
    a.insert(QStringLiteral("WishNum"), a.value(QStringLiteral("wishNum")));
    return a;
}

QVariantList worksById(CommandContext& c, const QVariantList& ids) {
    QVariantList out;
    for (const QVariant& id : ids)
        if (const QVariantMap a = posts::find(c, id.toString()); !a.isEmpty())
            out.append(workItem(a));
    return out;
}

QVariantList storedChapters(CommandContext& c) {
    QVariantMap& state = c.service.state();
    const QString key = QString::fromUtf8(kStoredChapters);
    if (!state.contains(key))
        state.insert(key, c.service.seed(QStringLiteral("portfolio")).value(QStringLiteral("chapters")));
    return state.value(key).toList();
}

QVariantList seededComics(CommandContext& c) {
    return c.service.seed(QStringLiteral("portfolio")).value(QStringLiteral("comics")).toList();
}

QSet<QString> followedComics(CommandContext& c) {
    QSet<QString> ids;
    for (const QVariant& v : seededComics(c))
        if (text(v.toMap(), "IsFav") == QLatin1String("1"))
            ids.insert(text(v.toMap(), "GId"));
    return ids;
}

// "fav" keeps the followed comics, "new" puts the latest first, "hot" keeps `hotKey` order.
QVariantList byCategory(QVariantList items, const QString& category, const char* comicKey, const char* hotKey,
                        const QSet<QString>& followed) {
    if (category == QLatin1String("fav")) {
        QVariantList kept;
        for (const QVariant& v : items)
            if (followed.contains(text(v.toMap(), comicKey)))
                kept.append(v);
        return kept;
    }
    if (category == QLatin1String("new"))
        std::stable_sort(items.begin(), items.end(), [](const QVariant& a, const QVariant& b) {
            return text(a.toMap(), "AccTime") > text(b.toMap(), "AccTime");
        });
    else if (hotKey)
        std::stable_sort(items.begin(), items.end(), [hotKey](const QVariant& a, const QVariant& b) {
            return num(a.toMap(), hotKey) > num(b.toMap(), hotKey);
        });
    return items;
}

// The ranked works of a kind and date. Every date ranks the same works in its own order; the
// seed names the dates that answer nothing or a single work.
CommandReply answerRanking(CommandContext& c) {
    const QVariantMap seed = rankingSeed(c);
    const QString date = text(c.params, "date");
    const QString tag = text(c.params, "tagId");
    QVariantList ids = c.command == QLatin1String("TOPICPORTFOLIOTOPS")
                           ? seed.value(QStringLiteral("topics")).toMap().value(tag).toList()
                           : seed.value(text(c.params, "topType")).toList();
    if (seed.value(QStringLiteral("empty")).toList().contains(date))
        ids.clear();
    if (!ids.isEmpty()) {
        const qsizetype shift = qsizetype(date.toLongLong() % ids.size());
        ids = ids.mid(shift) + ids.mid(0, shift);
    }
    if (seed.value(QStringLiteral("single")).toList().contains(date))
        ids = ids.mid(0, 1);
    return CommandReply::ok(worksById(c, ids));
}

const bool kRankingRegistered = seeded::registerAll({"PORTFOLIOTOPS", "TOPICPORTFOLIOTOPS"}, &answerRanking);

const HandlerRegistration comicCollections("MANGAHOME", [](CommandContext& c) {
    const QVariantList items =
        byCategory(seededComics(c), text(c.params, "cateType"), "GId", nullptr, followedComics(c));
    if (items.isEmpty())
        return CommandReply::empty();
    return CommandReply::ok(seeded::page(items, c.params));
});

// The comics keep each chapter's likes and comments; the list shows what they hold now.
QVariantList withComicCounts(CommandContext& c, QVariantList items) {
    for (QVariant& v : items) {
        QVariantMap m = v.toMap();
        const QVariantMap kept = comics::chapter(c, text(m, "id"));
        if (kept.isEmpty())
            continue;
        for (const char* key : {"UpNum", "IsLiked", "ReviewNum"})
            m.insert(QString::fromUtf8(key), kept.value(QString::fromUtf8(key)));
        v = m;
    }
    return items;
}

const HandlerRegistration recentChapters("MANGAHOMELASTMOD", [](CommandContext& c) {
    return CommandReply::ok(byCategory(withComicCounts(c, storedChapters(c)), text(c.params, "cateType"),
                                       "GroupId", "ViewNum", followedComics(c)));
});

} // namespace

CommandReply likeRecentChapter(CommandContext& c, const QString& id) {
    QVariantList items = storedChapters(c);
    for (QVariant& v : items) {
        QVariantMap chapter = v.toMap();
        if (text(chapter, "id") != id)
            continue;
        const bool on = text(chapter, "IsLiked") != QLatin1String("1");
        const qint64 n = std::max<qint64>(0, num(chapter, "UpNum") + (on ? 1 : -1));
        chapter.insert(QStringLiteral("IsLiked"), on ? QStringLiteral("1") : QStringLiteral("0"));
        chapter.insert(QStringLiteral("UpNum"), QString::number(n));
        v = chapter;
        c.service.state().insert(QString::fromUtf8(kStoredChapters), items);
        return CommandReply::ok(QVariantMap{{QStringLiteral("isUp"), on ? 1 : 0},
                                            {QStringLiteral("up_num"), QString::number(n)}});
    }
    // A chapter the service does not hold (an id made up by a test of the command layer) is
    // answered as liked, with nothing kept.
    return CommandReply::ok(
        QVariantMap{{QStringLiteral("isUp"), 1}, {QStringLiteral("up_num"), QStringLiteral("1")}});
}

QString countChapterComment(CommandContext& c, const QString& chapterId) {
    QVariantList items = storedChapters(c);
    for (QVariant& v : items) {
        QVariantMap chapter = v.toMap();
        if (text(chapter, "id") != chapterId)
            continue;
        const QString count = QString::number(num(chapter, "ReviewNum") + 1);
        chapter.insert(QStringLiteral("ReviewNum"), count);
        v = chapter;
        c.service.state().insert(QString::fromUtf8(kStoredChapters), items);
        return count;
    }
    return {};
}

CommandReply homeIllustrations(CommandContext& c) {
    const QString type = text(c.params, "queryType");
    QVariantList out;
    for (const QVariant& v : posts::list(c, posts::kArtworks)) {
        const QVariantMap a = v.toMap();
        if (type == QLatin1String("follow") && text(a, "mbr_IsFollow") != QLatin1String("1"))
            continue;
        out.append(workItem(a));
    }
    if (type == QLatin1String("new"))
        std::stable_sort(out.begin(), out.end(), [](const QVariant& a, const QVariant& b) {
            return text(a.toMap(), "vdate") > text(b.toMap(), "vdate");
        });
    else if (type == QLatin1String("hot"))
        std::stable_sort(out.begin(), out.end(), [](const QVariant& a, const QVariant& b) {
            return num(a.toMap(), "UpNum") > num(b.toMap(), "UpNum");
        });
    if (out.isEmpty())
        return CommandReply::empty();
    QVariant page = seeded::page(out, c.params);
    if (type == QLatin1String("hot") && c.params.value(QStringLiteral("page"), 1).toLongLong() == 1) {
        // The first page of the recommended works starts with the day's top works.
        QVariantMap first = page.toMap();
        first.insert(QStringLiteral("list"),
                     worksById(c, rankingSeed(c).value(QStringLiteral("carousel")).toList()) +
                         first.value(QStringLiteral("list")).toList());
        page = first;
    }
    return CommandReply::ok(page);
}

} // namespace local
