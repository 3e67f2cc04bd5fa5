#include "kavri_app/pages/home/comic/comic_rules.h"

#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <algorithm>
#include <optional>

namespace kavri::comic {

namespace {
std::optional<qint64> wholeNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || text.trimmed().isEmpty())
        return std::nullopt;
    return n;
}
} // namespace

int compareByChapterNo(const QString& a, const QString& b) {
    const auto x = wholeNumber(a);
    const auto y = wholeNumber(b);
    if (!x && !y)
        return 0;
    if (!x)
        return 1;
    if (!y)
        return -1;
    return *x < *y ? -1 : *x > *y ? 1 : 0;
}

void sortByChapterNo(QList<MangeChapter>& chapters) {
    std::stable_sort(chapters.begin(), chapters.end(), [](const MangeChapter& a, const MangeChapter& b) {
        return compareByChapterNo(ValueUtil::orEmpty(a.ChapterNo), ValueUtil::orEmpty(b.ChapterNo)) < 0;
    });
}

bool isApproved(const MangeChapter& chapter) {
    return ValueUtil::orEmpty(chapter.State) == u"2";
}

QList<MangeChapter> filterApproved(const QList<MangeChapter>& chapters) {
    QList<MangeChapter> out;
    for (const MangeChapter& c : chapters)
        if (isApproved(c))
            out << c;
    return out;
}

bool isLocked(const MangeChapter& chapter) {
    return cards::isLocked(chapter.Tippings);
}

namespace {
DynamicTipping firstTier(const MangeChapter& chapter) {
    return chapter.Tippings && !chapter.Tippings->isEmpty() ? chapter.Tippings->first() : DynamicTipping{};
}
} // namespace

QString unlockRoute(const MangeChapter& chapter, qint64 nowMs) {
    return cards::unlockRoute(ValueUtil::orEmpty(firstTier(chapter).TipId),
                              ValueUtil::orEmpty(chapter.MemberId), QString::number(nowMs));
}

QString unlockLabel(const MangeChapter& chapter) {
    const DynamicTipping tier = firstTier(chapter);
    return cards::tippingText(ValueUtil::orEmpty(tier.Cate), tier.Price);
}

QString positionOf(const std::optional<LocalComicEntity>& state) {
    if (!state || !state->locationID)
        return {};
    const QString id = *state->locationID;
    return id == u"null" ? QString() : id;
}

bool hasPosition(const std::optional<LocalComicEntity>& state) {
    return !positionOf(state).isEmpty();
}

bool isRead(const std::optional<LocalComicEntity>& state, const QString& chapterId) {
    if (!state || !state->chapters)
        return false;
    const auto it = state->chapters->constFind(chapterId);
    return it != state->chapters->cend() && it->isRead;
}

QString readerRoute(const QString& chapterId, qint64 nowMs) {
    return routeText(QStringLiteral("/comic/reader"), {{QStringLiteral("id"), chapterId},
                                                       {QStringLiteral("timeTag"), QString::number(nowMs)}});
}

QString detailRoute(const QString& comicId, qint64 nowMs) {
    return routeText(QStringLiteral("/comic/detail"),
                     {{QStringLiteral("id"), comicId}, {QStringLiteral("timeTag"), QString::number(nowMs)}});
}

QString shortAuthorName(const QString& name) {
    return ValueUtil::truncateString(name, 12);
}

} // namespace kavri::comic
