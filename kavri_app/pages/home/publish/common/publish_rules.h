#pragma once
// Rules the publishing forms share: chosen tags and the tag history, the size text of the
// download row, a scheduled release built from date parts, and the sponsor tier as sent.
#include "kavri_app/models/dynamic_tipping.h"
#include "kavri_app/platform/clock.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace kavri::publish_rules {

inline constexpr int kMaxTags = 10;
inline constexpr int kHistoryKept = 14;

// Appends the tag, or answers the toast that refuses it ("" for an empty tag, which is ignored
// without a word).
std::optional<QString> addTag(QStringList& tags, const QString& tag, int max = kMaxTags);
// The history followed by each chosen tag not in it yet, its last 14 entries.
QStringList mergedHistory(QStringList history, const QStringList& chosen);

// "1023B", "1.00K", "1.00M", "1.00G".
QString fileSizeText(qint64 bytes);

struct ReleaseTime {
    QString seconds; // Unix seconds as decimal text
    QString label;   // "3月5日 09:07"
};
// The local date-time of the parts; a year of 0 is the clock's current year, and parts past
// their range carry over as a calendar does (month 13 is January of the next year).
ReleaseTime releaseTime(int year, int month, int day, int hour, int minute, const Clock& clock);
// The label of a date-time text "yyyy-MM-dd HH:mm:ss" in local time; none when it does not parse.
std::optional<QString> releaseLabel(const QString& text);

// "Cate:TipId" while a tier with an id is held and the work is not private; null otherwise.
QVariant tippingsValue(const std::optional<DynamicTipping>& tier, const QString& viewType);

// Comma-joined ids of OCs, "" for none.
QString joinedIds(const QStringList& ids);

} // namespace kavri::publish_rules
