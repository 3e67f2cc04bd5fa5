/*
 * Writes route texts and judges ids and parameters that come from outside. The two checks return
 * true for an acceptable value and expect it decoded; routeText does the encoding afterwards, so
 * checking its output instead would meet escapes and refuse them.
 */
#include "kavri_app/utils/route_builder.h"

#include "kavri_app/platform/clock.h"

#include <QRegularExpression>
#include <QUrl>

namespace kavri {

// Only keys and values are encoded, so a value "a&b" is written "a%26b"; the path is copied as
// given.
QString routeText(const QString& path, const RouteQuery& query) {
    QString text = path;
    QChar sep = QLatin1Char('?');
    for (const auto& [key, value] : query) {
        text += sep + QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('=') +
                QString::fromLatin1(QUrl::toPercentEncoding(value));
        sep = QLatin1Char('&');
    }
    return text;
}

bool isOutsideId(const QString& id) {
    if (id.isEmpty())
        return false;
    for (QChar c : id) {
        const char16_t u = c.unicode();
        const bool ok = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                        u == '_' || u == '-';
        if (!ok)
            return false;
    }
    return true;
}

bool isOutsideParameter(const QString& key, const QString& value) {
    // The suffix tests respect case: "pid" and "ocId" count as id keys, and so does "paid", while
    // "ID" counts only as the whole key.
    const bool idKey = key.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0 ||
                       key.endsWith(QLatin1String("id")) || key.endsWith(QLatin1String("Id"));
    if (idKey && !value.isEmpty() && !isOutsideId(value))
        return false;
    // Two dots are refused only before a slash or backslash or at the end, so "a..b" passes;
    // "100%" passes too, but "%2e" does not.
    static const QRegularExpression refused(
        QStringLiteral("\\.\\.([/\\\\]|$)|[\\x00-\\x1f\\x7f]|%[0-9A-Fa-f]{2}"));
    return !refused.match(value).hasMatch();
}

QString currentTimeTag() {
    return QString::number(clock().nowMs());
}

} // namespace kavri
