#include "kavri_app/utils/image/image_url.h"

#include "kavri_app/config/app_settings.h"
#include "kavri_app/utils/value_util.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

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

QString bundledAssetAddress(const QString& given) {
    // The same path with a leading slash names the same asset.
    const QString path = given.startsWith(u'/') ? given.mid(1) : given;
    if (path.startsWith(QLatin1String("assets/")))
        return QStringLiteral(":/") + path;
    return {};
}

QString pictureAddress(const QString& given) {
    if (const QString asset = bundledAssetAddress(given); !asset.isEmpty())
        return asset;
    if (given.isEmpty() || given.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) ||
        given.startsWith(QLatin1String("qrc:"), Qt::CaseInsensitive) ||
        given.startsWith(QLatin1String(":/")) ||
        given.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        return given;
    if (QDir::isAbsolutePath(given) && QFileInfo::exists(given))
        return given;
    // A text that names no picture ("null") stays, for the views that show a placeholder for it.
    const QString joined = imageUrl(given);
    return joined.isEmpty() ? given : joined;
}

QString storedImagePath(const QString& address) {
    const QString host = AppSettings::imageHost();
    if (host.isEmpty() || !address.startsWith(host))
        return address;
    QString path = address.mid(host.size());
    if (!host.endsWith(u'/') && path.startsWith(u'/'))
        path.remove(0, 1);
    return path;
}

bool isBlankPictureAddress(const QString& address) {
    const QString a = address.trimmed();
    if (a.isEmpty() || a == QLatin1String("null"))
        return true;
    QString host = AppSettings::imageHost();
    while (host.endsWith(u'/'))
        host.chop(1);
    QString bare = a;
    while (bare.endsWith(u'/'))
        bare.chop(1);
    if (host.isEmpty() || !bare.startsWith(host))
        return false;
    // A missing stored path joined to the host ("…/img/null") names no picture either.
    QString path = bare.mid(host.size());
    while (path.startsWith(u'/'))
        path.remove(0, 1);
    return path.isEmpty() || path == QLatin1String("null") || path == QLatin1String("undefined");
}

bool isImageHostUrl(const QString& address) {
    const QUrl url(address);
    const QUrl host(AppSettings::imageHost());
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return false;
    const int defaultPort = url.scheme() == QLatin1String("https") ? 443 : 80;
    if (url.scheme() != host.scheme() || url.host().compare(host.host(), Qt::CaseInsensitive) != 0 ||
        url.port(defaultPort) != host.port(host.scheme() == QLatin1String("https") ? 443 : 80))
        return false;
    // Only below the host's own path: the same server answers the API and other pages too.
    // Dot segments (also percent-encoded ones) could climb out of it, so none is accepted.
    QString base = host.path(QUrl::FullyDecoded);
    if (!base.endsWith(u'/'))
        base += u'/';
    const QString path = url.path(QUrl::FullyDecoded);
    if (!path.startsWith(base) || path.size() == base.size())
        return false;
    const QStringList segments = path.split(u'/');
    return std::none_of(segments.begin(), segments.end(), [](const QString& segment) {
        return segment == QLatin1String("..") || segment == QLatin1String(".") || segment.contains(u'\\');
    });
}

} // namespace kavri
