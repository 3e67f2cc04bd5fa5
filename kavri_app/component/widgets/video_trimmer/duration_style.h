#pragma once
// Clock texts of the trim strips' labels.
#include <QString>

namespace kavri {

// A layout's name lists its fields after "FORMAT": HH hours, MM minutes, SS seconds, MS
// hundredths of a second.
enum class DurationStyle { FORMAT_HH_MM_SS };

QString durationStyleName(DurationStyle style); // "DurationStyle.FORMAT_HH_MM_SS"

// Each field with at least two digits; hours are never wrapped.
QString formatDuration(qint64 ms, DurationStyle style = DurationStyle::FORMAT_HH_MM_SS);

// hh:mm:ss of a thumbnail's time, for the generation log.
QString formatThumbnailTime(qint64 ms);

} // namespace kavri
