/*
 * Turns form input into the texts and values that a publishing form shows or sends. The functions
 * keep no state: the caller passes in its lists, its clock and its tier, and only addTag() changes
 * an argument of the caller's. WorkFormLogic uses them for tags, picture sizes, release times and
 * its save parameters.
 */
#include "kavri_app/pages/home/publish/common/publish_rules.h"

#include "kavri_app/json/json.h"

#include <QTimeZone>

namespace kavri::publish_rules {

std::optional<QString> addTag(QStringList& tags, const QString& tag, int max) {
    if (tag.isEmpty())
        return QString();
    // Tested before the limit, so repeating a tag in a full list reports the duplicate and not the
    // limit.
    if (tags.contains(tag))
        return QStringLiteral("相同的标签只能添加一次");
    if (tags.size() >= max)
        return QStringLiteral("已达到标签添加上限");
    tags.append(tag);
    return std::nullopt;
}

QStringList mergedHistory(QStringList history, const QStringList& chosen) {
    for (const QString& tag : chosen)
        if (!history.contains(tag))
            history.append(tag);
    // The oldest entries stand in front and are dropped first: 12 kept tags plus 4 new ones make
    // 16, and the first 2 go. A tag already in the history keeps its old place.
    if (history.size() > kHistoryKept)
        history = history.mid(history.size() - kHistoryKept);
    return history;
}

QString fileSizeText(qint64 bytes) {
    constexpr double kKiB = 1024.0;
    constexpr double kMiB = kKiB * 1024.0;
    constexpr double kGiB = kMiB * 1024.0;
    if (bytes < 1024)
        return QString::number(bytes) + QLatin1Char('B');
    // The unit is chosen from the whole byte count, then the quotient gets two decimals: 1536
    // gives "1.50K".
    if (bytes < qint64(kMiB))
        return QString::number(bytes / kKiB, 'f', 2) + QLatin1Char('K');
    if (bytes < qint64(kGiB))
        return QString::number(bytes / kMiB, 'f', 2) + QLatin1Char('M');
    return QString::number(bytes / kGiB, 'f', 2) + QLatin1Char('G');
}

namespace {

QString labelOf(const QDateTime& at) {
    return QString::number(at.date().month()) + QStringLiteral("月") + QString::number(at.date().day()) +
           QStringLiteral("日 ") + at.time().toString(QStringLiteral("HH:mm"));
}

} // namespace

ReleaseTime releaseTime(int year, int month, int day, int hour, int minute, const Clock& clock) {
    const int y = year == 0 ? clock.now().toTimeZone(QTimeZone::systemTimeZone()).date().year() : year;
    // Months are added while the day is still 1, so no short month can clamp the date; the days
    // follow. Month 2, day 30 of 2025 goes from 1 January to 1 February, then 29 days on to 2
    // March.
    const QDate date = QDate(y, 1, 1).addMonths(month - 1).addDays(day - 1);
    const QDateTime at = QDateTime(date, QTime(0, 0), QTimeZone::systemTimeZone())
                             .addSecs(qint64(hour) * 3600 + qint64(minute) * 60);
    return {QString::number(at.toSecsSinceEpoch()), labelOf(at)};
}

std::optional<QString> releaseLabel(const QString& text) {
    const QDateTime at = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!at.isValid())
        return std::nullopt;
    return labelOf(at);
}

QVariant tippingsValue(const std::optional<DynamicTipping>& tier, const QString& viewType) {
    if (!tier || !tier->TipId || viewType == QLatin1String("5"))
        return json::null();
    return tier->entityToString();
}

QString joinedIds(const QStringList& ids) {
    return ids.join(QLatin1Char(','));
}

} // namespace kavri::publish_rules
