#pragma once
// What the comic detail, the chapter catalogue and the reader agree on: the chapter order, which
// chapters open, which are locked and where a locked one leads, and what the stored reading
// state says.
#include "kavri_app/models/local_comic_entity.h"
#include "kavri_app/models/manga_detail_model.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace kavri::comic {

// -1, 0 or 1: numbered chapters by number, then those whose "ChapterNo" is no whole number.
int compareByChapterNo(const QString& a, const QString& b);
// In place, stable, so chapters that compare equal keep the server's order.
void sortByChapterNo(QList<MangeChapter>& chapters);
// The chapters in state "2", in the same order.
QList<MangeChapter> filterApproved(const QList<MangeChapter>& chapters);
bool isApproved(const MangeChapter& chapter);
// The first tier is one the signed-in user has not unlocked.
bool isLocked(const MangeChapter& chapter);
// Where a locked chapter leads: the creator's tipping page for the tier "0", else the checkout
// of its tier.
QString unlockRoute(const MangeChapter& chapter, qint64 nowMs);
// "发电解锁 ¥9.9/月", "发电解锁 ¥9.9" or "发电解锁", from the first tier.
QString unlockLabel(const MangeChapter& chapter);

// An author's name on the chapter's card: one longer than 12 characters shows its first 11 and
// "...".
QString shortAuthorName(const QString& name);

// A stored "locationID" that names a chapter (not missing, empty or "null").
bool hasPosition(const std::optional<LocalComicEntity>& state);
QString positionOf(const std::optional<LocalComicEntity>& state);
bool isRead(const std::optional<LocalComicEntity>& state, const QString& chapterId);

// The route text of the reader and of the detail, with the time tag that keeps copies apart.
QString readerRoute(const QString& chapterId, qint64 nowMs);
QString detailRoute(const QString& comicId, qint64 nowMs);

} // namespace kavri::comic
