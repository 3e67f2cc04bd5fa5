#include "kavri_app/models/emoji_url.h"

#include "kavri_app/config/app_settings.h"

#include <QUrl>

namespace kavri {

QString setUrl(const QString& url) {
    // The doubling comes from the server gluing its plain-http host in front of a full address.
    const QUrl host(AppSettings::imageHost());
    QString h = QStringLiteral("http://") + host.host();
    if (host.port() != -1)
        h += QLatin1Char(':') + QString::number(host.port());
    if (url.startsWith(h + h))
        return url.mid(h.size());
    return url;
}

} // namespace kavri
