// Comic details and chapters. A comic is its seeded series record plus its author; its chapters
// come from the comics seed with their pages, states and tiers. A favourite, a like, a comment
// and a deletion change what later answers show, so the pages can be driven end to end.
#include "comics.h"

#include "favorites.h"
#include "portfolio_lists.h"
#include "posts_state.h"

namespace local {
namespace {

using posts::num;
using posts::text;

// The two kept collections: a map of series by "GId" and a list of chapters in seed order. Both
// are copied from the seeds on first read and live in the service state from then on. Reads hand
// out copies, so a change lasts only once storeSeries or storeChapters has put the whole
// collection back.
const QString kComicsKey = QStringLiteral("comics.series");
const QString kChaptersKey = QStringLiteral("comics.chapters");
const QString kDemoMember = QStringLiteral("10001");
// Each member's favourites of series and likes of chapters: the stored "IsFaved" and "IsLiked" are the
// demo member's, the counts everyone's.
const QString kComicFavourites = QStringLiteral("comics.favourites");
const QString kChapterLikes = QStringLiteral("comics.chapterLikes");

// The stored "IsFaved" is the demo member's, so a record goes through here before it is answered;
// otherwise another member would see that mark as their own.
QVariantMap seriesSeenBy(CommandContext& c, const QVariantMap& comic) {
    return own::withMark(c, kComicFavourites, text(comic, "GId"), comic, QStringLiteral("IsFaved"));
}

QVariantMap comicsSeed(CommandContext& c) {
    return c.service.seed(QStringLiteral("comics"));
}

// Series by id: the portfolio seed's record with the author and counts of the comics seed.
QVariantMap series(CommandContext& c) {
    QVariantMap& state = c.service.state();
    // The test is for the key, not for content: when the last series is deleted an empty map stays
    // in the state, and the seeded series do not come back.
    if (!state.contains(kComicsKey)) {
        const QVariantMap details = comicsSeed(c).value(QStringLiteral("details")).toMap();
        QVariantMap all;
        for (const QVariant& v :
             c.service.seed(QStringLiteral("portfolio")).value(QStringLiteral("comics")).toList()) {
            QVariantMap m = v.toMap();
            const QString id = text(m, "GId");
            // Where both seeds have a field, the comics seed's details replace the portfolio's
            // value. The id was read before this merge, so the map stays keyed by the portfolio's
            // "GId".
            m.insert(details.value(id).toMap());
            // Set after the merge, so it follows the merged "IsFav": "1" gives "1", and anything
            // else, a missing field included, gives "0".
            m.insert(QStringLiteral("IsFaved"),
                     text(m, "IsFav") == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"));
            all.insert(id, m);
        }
        state.insert(kComicsKey, all);
    }
    return state.value(kComicsKey).toMap();
}

// Replaces the whole map, so pass the full result of series() with the change made in it, never a
// single comic.
void storeSeries(CommandContext& c, const QVariantMap& all) {
    c.service.state().insert(kComicsKey, all);
}

QVariantList chapters(CommandContext& c) {
    QVariantMap& state = c.service.state();
    if (!state.contains(kChaptersKey))
        state.insert(kChaptersKey, comicsSeed(c).value(QStringLiteral("chapters")));
    return state.value(kChaptersKey).toList();
}

void storeChapters(CommandContext& c, const QVariantList& all) {
    c.service.state().insert(kChaptersKey, all);
}

// The chapter as the series lists it (no pages, no counters of the reader).
QVariantMap listed(QVariantMap chapter) {
    // The chapter came in by value, so dropping fields here leaves the kept record whole.
    for (const char* key : {"Images", "UpNum", "IsLiked", "ReviewNum"})
        chapter.remove(QString::fromUtf8(key));
    return chapter;
}

// Keeps the order of the stored list. With approvedOnly set, only chapters whose "State" is "2"
// pass.
QVariantList chaptersOf(CommandContext& c, const QString& comicId, bool approvedOnly) {
    QVariantList out;
    for (const QVariant& v : chapters(c)) {
        const QVariantMap m = v.toMap();
        if (text(m, "GroupId") != comicId)
            continue;
        if (approvedOnly && text(m, "State") != QLatin1String("2"))
            continue;
        out.append(listed(m));
    }
    return out;
}

// Only the first tier decides: a chapter without tiers is open, and so is one whose first tier has
// an "IsUnlock" other than "0".
bool isLocked(const QVariantMap& chapter) {
    const QVariantList tiers = chapter.value(QStringLiteral("Tippings")).toList();
    return !tiers.isEmpty() && text(tiers.first().toMap(), "IsUnlock") == QLatin1String("0");
}

// A session other than the demo one gets an empty string, which differs from any filled-in
// "MemberId", so the deletions below refuse it for such records.
QString viewer(CommandContext& c) {
    return c.sessionId == LocalService::demoSession() ? kDemoMember : QString();
}

const HandlerRegistration detail("MANGADETAIL", [](CommandContext& c) {
    const QVariantMap comic = series(c).value(text(c.params, "gid")).toMap();
    if (comic.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("漫画不存在或已删除"));
    QVariantMap answer = seriesSeenBy(c, comic);
    answer.remove(QStringLiteral("IsFav"));
    // The total counts approved chapters only, while the list below carries the other states too:
    // chapters in states "2", "2" and "1" give a total of "2" beside three entries.
    answer.insert(QStringLiteral("EPTotal"), QString::number(chaptersOf(c, text(comic, "GId"), true).size()));
    answer.insert(QStringLiteral("chapters"), chaptersOf(c, text(comic, "GId"), false));
    return CommandReply::ok(answer);
});

const HandlerRegistration chapterDetail("DETAILCHAPTER", [](CommandContext& c) {
    QVariantMap chapter = comics::chapter(c, text(c.params, "cid"));
    if (chapter.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("章节不存在或已删除"));
    const QVariantMap comic = seriesSeenBy(c, series(c).value(text(chapter, "GroupId")).toMap());
    // Deleting a series leaves its chapters in the kept list, so a chapter can be found whose
    // series is gone; it is answered as missing too.
    if (comic.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("章节不存在或已删除"));
    chapter = own::withMark(c, kChapterLikes, text(chapter, "id"), chapter, QStringLiteral("IsLiked"));
    // A locked chapter shows its first pages only, under the veil.
    if (isLocked(chapter))
        chapter.insert(QStringLiteral("Images"), chapter.value(QStringLiteral("Images")).toList().mid(0, 2));
    // The tiers go only after isLocked has read them. Removed earlier, every chapter would count
    // as open and show all its pages.
    chapter.remove(QStringLiteral("Tippings"));
    // Taken from the series as this member sees it, so "IsFaved" here is the caller's own mark.
    QVariantMap info;
    for (const char* key : {"Name", "Image", "IsFaved", "mbr_Face", "mbr_FirstName"})
        info.insert(QString::fromUtf8(key), comic.value(QString::fromUtf8(key)));
    chapter.insert(QStringLiteral("GroupInfo"), info);
    chapter.insert(QStringLiteral("chapters"), chaptersOf(c, text(comic, "GId"), true));
    return CommandReply::ok(chapter);
});

const HandlerRegistration favourite("DOFAVMANGA", [](CommandContext& c) {
    QVariantMap all = series(c);
    const QString id = text(c.params, "gid");
    if (!all.contains(id))
        return CommandReply::fail(-1, QStringLiteral("漫画不存在或已删除"));
    QVariantMap comic = all.value(id).toMap();
    const bool on = own::toggleMark(c, kComicFavourites, id, comic, QStringLiteral("IsFaved"));
    // The toggle comes first because its result gives the direction: "12" becomes "13" when the
    // mark is set and "11" when it is cleared. The floor keeps a count of "0" from going negative.
    comic.insert(QStringLiteral("FavNum"),
                 QString::number(std::max<qint64>(0, num(comic, "FavNum") + (on ? 1 : -1))));
    all.insert(id, comic);
    storeSeries(c, all);
    return CommandReply::ok(
        QVariantMap{{QStringLiteral("isWish"), on ? QStringLiteral("1") : QStringLiteral("0")}});
});

const HandlerRegistration likeChapter("LIKECHAPTER", [](CommandContext& c) {
    const QString id = text(c.params, "cid");
    QVariantList all = chapters(c);
    for (QVariant& v : all) {
        QVariantMap m = v.toMap();
        // A deleted chapter is passed over like an unknown id, so both end at the recent list
        // below the loop.
        if (text(m, "id") != id || text(m, "Del") == QLatin1String("1"))
            continue;
        const bool on = own::toggleMark(c, kChapterLikes, id, m, QStringLiteral("IsLiked"));
        const qint64 n = std::max<qint64>(0, num(m, "UpNum") + (on ? 1 : -1));
        m.insert(QStringLiteral("UpNum"), QString::number(n));
        v = m;
        storeChapters(c, all);
        // "isUp" is a number here while "up_num" is text; the series favourite above answers its
        // "isWish" as text.
        return CommandReply::ok(QVariantMap{{QStringLiteral("isUp"), on ? 1 : 0},
                                            {QStringLiteral("up_num"), QString::number(n)}});
    }
    // The chapters of the home page's recently updated list keep their likes there.
    return likeRecentChapter(c, id);
});

// Only the author deletes a chapter; the series then lists it no more.
const HandlerRegistration removeChapter("DELETECHAPTER", [](CommandContext& c) {
    const QString id = text(c.params, "cid");
    QVariantList all = chapters(c);
    for (QVariant& v : all) {
        QVariantMap m = v.toMap();
        if (text(m, "id") != id || text(m, "Del") == QLatin1String("1"))
            continue;
        if (text(m, "MemberId") != viewer(c))
            return CommandReply::fail(-1, QStringLiteral("只能删除自己的章节"));
        // The record is marked, not taken out. A second deletion of the same id skips it and
        // answers that the chapter does not exist.
        m.insert(QStringLiteral("Del"), QStringLiteral("1"));
        v = m;
        storeChapters(c, all);
        return CommandReply::ok(true);
    }
    return CommandReply::fail(-1, QStringLiteral("章节不存在或已删除"));
});

// "manga" deletes the author's comic with its chapters; a folder goes from the member's folders.
const HandlerRegistration removeSeries("DELETEGROUPS", [](CommandContext& c) {
    // Any type other than "manga", a missing one included, is treated as a folder.
    if (text(c.params, "type") != QLatin1String("manga"))
        return favorites::deleteGroup(c);
    QVariantMap all = series(c);
    const QString id = text(c.params, "gid");
    if (!all.contains(id))
        return CommandReply::fail(-1, QStringLiteral("漫画不存在或已删除"));
    if (text(all.value(id).toMap(), "MemberId") != viewer(c))
        return CommandReply::fail(-1, QStringLiteral("只能删除自己的漫画"));
    all.remove(id);
    storeSeries(c, all);
    return CommandReply::ok(QVariantMap{});
});

} // namespace

// Gives the full kept record, with the tiers and all pages even of a locked chapter; the cut to
// two pages is made in the "DETAILCHAPTER" handler.
QVariantMap comics::chapter(CommandContext& c, const QString& chapterId) {
    for (const QVariant& v : chapters(c)) {
        const QVariantMap m = v.toMap();
        if (text(m, "id") == chapterId)
            return text(m, "Del") == QLatin1String("1") ? QVariantMap() : m;
    }
    return {};
}

// Only the counter changes here, "4" to "5" for example; the comment itself is not stored. An
// unknown id returns an empty string and leaves the state as it was.
QString comics::countComment(CommandContext& c, const QString& chapterId) {
    QVariantList all = chapters(c);
    for (QVariant& v : all) {
        QVariantMap m = v.toMap();
        if (text(m, "id") != chapterId)
            continue;
        const QString count = QString::number(num(m, "ReviewNum") + 1);
        m.insert(QStringLiteral("ReviewNum"), count);
        v = m;
        storeChapters(c, all);
        return count;
    }
    return {};
}

} // namespace local
