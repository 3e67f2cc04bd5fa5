/*
 * Builds clock texts from millisecond counts. formatDuration takes its fields from the layout's
 * name, so a style and its text cannot drift apart, while formatThumbnailTime has one fixed
 * layout.
 */
#include "kavri_app/component/widgets/video_trimmer/duration_style.h"

#include <QStringList>
#include <cmath>

namespace kavri {

namespace {
QString twoDigits(qint64 n) {
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}
} // namespace

QString durationStyleName(DurationStyle style) {
    switch (style) {
    case DurationStyle::FORMAT_HH_MM_SS:
        return QStringLiteral("DurationStyle.FORMAT_HH_MM_SS");
    }
    return {};
}

QString formatDuration(qint64 t, DurationStyle style) {
    QStringList fields = durationStyleName(style).section(QLatin1Char('.'), 1).split(QLatin1Char('_'));
    fields.removeFirst(); // "FORMAT"
    const bool hh = fields.contains(QLatin1String("HH"));
    const bool mm = fields.contains(QLatin1String("MM"));
    const bool ss = fields.contains(QLatin1String("SS"));
    const bool msField = fields.contains(QLatin1String("MS"));
    // Minutes wrap at 60 because the hours have a field of their own: 5400000 ms is 90 minutes,
    // shown as 30 after "01:".
    const qint64 minutes = qint64(std::fmod(double(t) / 60000.0, 60.0));
    QString text;
    if (hh)
        text += twoDigits(t / 3600000);
    if (mm)
        text += (hh ? QStringLiteral(":") : QString()) + twoDigits(minutes);
    if (ss)
        text += (mm ? QStringLiteral(":") : QString()) + twoDigits((t % 60000) / 1000);
    if (msField)
        text += (ss ? QStringLiteral(".") : QString()) + twoDigits((t % 1000) / 10);
    return text;
}

QString formatThumbnailTime(qint64 ms) {
    // These are running totals, so the line below takes the larger units out again: 3725000 ms
    // gives h 1, m 62, s 3725, hence 01:02:05.
    const qint64 h = ms / 3600000, m = ms / 60000, s = ms / 1000;
    return twoDigits(h) + QLatin1Char(':') + twoDigits(m - 60 * h) + QLatin1Char(':') + twoDigits(s - 60 * m);
}

} // namespace kavri
