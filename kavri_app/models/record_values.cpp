/*
 * Reads numbers, times and image addresses from the plain values that records carry.
 */
#include "kavri_app/models/record_values.h"

#include "kavri_app/config/app_settings.h"

#include <QTimeZone>

namespace kavri::records {

qint64 wholeNumber(const std::optional<QString>& t, const QString& unset, qint64 fallback) {
    bool ok = false;
    // With unset "0" and fallback -1, no value gives 0 while "abc" gives -1.
    const qint64 n = (t ? *t : unset).toLongLong(&ok, 10);
    return ok ? n : fallback;
}

QDateTime localFromUnixSeconds(qint64 seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::systemTimeZone());
}

QString imageUrl(const QString& path) {
    const QString host = AppSettings::imageHost();
    return path.startsWith(host) ? path : host + path;
}

} // namespace kavri::records
