/*
 * Compares version numbers and decides what an advertisement link does: launch something outside,
 * open a route of the program, or nothing. Both link methods test the app prefixes on the raw text
 * first, then the style parameter, then the scheme, so a branch changed in one needs the matching
 * change in the other. A link without a scheme that no earlier branch took ends in openRoute,
 * which checks its parameters and rebuilds the text through routeText.
 */
#include "kavri_app/utils/other_utils.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/platform/url_launcher.h"
#include "kavri_app/utils/route_builder.h"

#include <QDebug>
#include <QUrl>
#include <QUrlQuery>

namespace kavri {

namespace {

// Empty pieces are kept by split and fail the conversion, so "1..2", "1.2." and an empty text
// throw just as "1.2b" does.
QList<qint64> versionParts(const QString& text) {
    QList<qint64> parts;
    for (const QString& p : text.split(QLatin1Char('.'))) {
        bool ok = false;
        const qint64 n = p.toLongLong(&ok, 10);
        if (!ok)
            throw Error(QStringLiteral("版本号无法比较: ") + text);
        parts << n;
    }
    return parts;
}

// Opens an in-app route text, rebuilt by the route builder so nothing in it can add a
// parameter, with a fresh time tag. Refused unless it names a route of the table.
void openRoute(const QUrl& url) {
    // Parameters are decoded before the check, so it judges the characters themselves and not
    // their escapes. One refused parameter drops the whole link, and nothing is opened.
    RouteQuery query;
    for (const auto& [k, v] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (!isOutsideParameter(k, v)) {
            qWarning().noquote() << QStringLiteral("广告链接的参数无效: ") + k.left(40);
            return;
        }
        query.append({k, v});
    }
    query.append({QStringLiteral("timeTag"), currentTimeTag()});
    const QString path = url.path(QUrl::FullyDecoded);
    // The slash test comes first, so a relative path is logged without ever reaching the
    // navigator.
    if (!path.startsWith(QLatin1Char('/')) || !navigation().toNamed(routeText(path, query)))
        qWarning().noquote() << QStringLiteral("广告链接指向未知页面: ") + path.left(80);
}

} // namespace

bool OtherUtils::isUpgrade(const QString& newVersion, const QString& newBuild, const QString& version,
                           const QString& build) {
    // The build goes in as the last part: 1.10 build 3 against 1.9 build 7 compares 1,10,3 with
    // 1,9,7 and is settled at 10 > 9, before the builds are reached.
    const QList<qint64> a = versionParts(newVersion + QLatin1Char('.') + newBuild);
    const QList<qint64> b = versionParts(version + QLatin1Char('.') + build);
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
        const qint64 x = i < a.size() ? a.at(i) : 0;
        const qint64 y = i < b.size() ? b.at(i) : 0;
        if (x != y)
            return x > y;
    }
    // Every part was equal: the same version and build is no upgrade.
    return false;
}

bool OtherUtils::opensAdvertisement(const QString& link) {
    if (link.isEmpty())
        return false;
    // No launch check is needed here, because jumpAdvertisement falls back to the web form when
    // the app is absent.
    if (link.startsWith(QLatin1String("taobao://")))
        return true;
    if (link.startsWith(QLatin1String("bilibili://")) || link.startsWith(QLatin1String("xhsdiscover://")) ||
        link.startsWith(QLatin1String("weixin://")))
        return urlLauncher().canLaunch(link);
    const QUrl url(link);
    if (QUrlQuery(url).queryItemValue(QStringLiteral("style")) == QLatin1String("arguments"))
        return true;
    const QString scheme = url.scheme().toLower();
    return scheme.isEmpty() || scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

void OtherUtils::jumpAdvertisement(const QString& link, const QString&, bool) {
    if (link.isEmpty())
        return;
    if (link.startsWith(QLatin1String("taobao://"))) {
        QString target = link;
        if (!urlLauncher().canLaunch(target))
            target.replace(0, 6, QStringLiteral("https")); // the same address on the web
        launchExternal(target);
        return;
    }
    if (link.startsWith(QLatin1String("bilibili://")) || link.startsWith(QLatin1String("xhsdiscover://"))) {
        // The program names no outside web host, so without the app there is nothing to open.
        if (urlLauncher().canLaunch(link))
            launchExternal(link);
        else
            qWarning().noquote() << QStringLiteral("未安装可打开该链接的应用: ") +
                                        link.section(QLatin1Char(':'), 0, 0);
        return;
    }
    if (link.startsWith(QLatin1String("weixin://"))) {
        if (urlLauncher().canLaunch(link))
            launchExternal(link);
        return;
    }
    const QUrl url(link);
    const QUrlQuery query(url);
    if (query.queryItemValue(QStringLiteral("style")) == QLatin1String("arguments")) {
        const QString id = query.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded);
        // isOutsideId refuses an empty text, so emptiness is tested first: a link without an id
        // still opens its page, with an empty id.
        if (!id.isEmpty() && !isOutsideId(id)) {
            qWarning().noquote() << QStringLiteral("广告链接的编号无效");
            return;
        }
        if (!navigation().toNamed(
                url.path(QUrl::FullyDecoded),
                {{QStringLiteral("id"), id}, {QStringLiteral("timeTag"), currentTimeTag()}}))
            qWarning().noquote() << QStringLiteral("广告链接指向未知页面: ") + url.path().left(80);
        return;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        launchExternal(link);
        return;
    }
    if (!scheme.isEmpty()) {
        launchExternal(link); // refused and logged: not a scheme the system is asked to open
        return;
    }
    openRoute(url);
}

} // namespace kavri
