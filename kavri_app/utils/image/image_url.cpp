#include "kavri_app/utils/image/image_url.h"

#include "kavri_app/config/app_settings.h"
#include "kavri_app/utils/value_util.h"

namespace kavri {

QString imageUrl(const QString& stored) {
    if (ValueUtil::isEmptyString(stored))
        return {};
    if (stored.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
        stored.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        return stored;
    QString host = AppSettings::imageHost();
    QString path = stored;
    if (host.endsWith(u'/') && path.startsWith(u'/'))
        path.remove(0, 1);
    else if (!host.endsWith(u'/') && !path.startsWith(u'/'))
        host += u'/';
    return host + path;
}

bool isImageHostUrl(const QString& address) {
    const QUrl url(address);
    const QUrl host(AppSettings::imageHost());
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return false;
    const int defaultPort = url.scheme() == QLatin1String("https") ? 443 : 80;
    return url.scheme() == host.scheme() && url.host().compare(host.host(), Qt::CaseInsensitive) == 0 &&
           url.port(defaultPort) == host.port(host.scheme() == QLatin1String("https") ? 443 : 80);
}

} // namespace kavri
