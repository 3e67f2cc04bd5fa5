/*
 * Each address getter takes its environment variable when that is set and allowed, and the
 * built-in value otherwise. An override is checked through isAllowedServiceUrl(), whose answer is
 * remembered per thread; built-in values are used unchecked.
 */
#include "kavri_app/config/app_settings.h"

#include "kavri_app/config/build_settings.h"

#include <QDebug>
#include <QHash>
#include <QHostAddress>

namespace kavri {

namespace {

// An address is parsed and checked once per value and thread: the image host is asked for
// every picture a card shows.
bool allowedOnce(const QString& value) {
    thread_local QHash<QString, bool> checked;
    const auto it = checked.constFind(value);
    if (it != checked.constEnd())
        return it.value();
    const bool allowed = AppSettings::isAllowedServiceUrl(QUrl(value));
    // With 65 values held, the table is emptied before the next goes in, so changing addresses
    // cannot grow it without end.
    if (checked.size() > 64)
        checked.clear();
    checked.insert(value, allowed);
    return allowed;
}

QString setting(const char* env, const char* builtIn) {
    const QString fromEnv = qEnvironmentVariable(env);
    if (!fromEnv.isEmpty()) {
        if (allowedOnce(fromEnv))
            return fromEnv;
        // The log names the variable but not its value, and the call goes on with the built-in
        // address.
        qWarning().noquote() << QStringLiteral("地址设置不被接受，使用内置地址: ") + QString::fromLatin1(env);
    }
    return QString::fromUtf8(builtIn);
}

} // namespace

bool AppSettings::isAllowedServiceUrl(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("https") || scheme == QLatin1String("wss"))
        return true;
    if (scheme != QLatin1String("http") && scheme != QLatin1String("ws"))
        return false;
    const QString host = url.host();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

QString AppSettings::apiBaseUrl() {
    return setting("KAVRI_API_BASE", KAVRI_DEFAULT_API_BASE);
}
QString AppSettings::pushUrl() {
    return setting("KAVRI_PUSH_URL", KAVRI_DEFAULT_PUSH_URL);
}
QString AppSettings::imageHost() {
    return setting("KAVRI_IMAGE_HOST", KAVRI_DEFAULT_IMAGE_HOST);
}
QString AppSettings::shareHost() {
    return setting("KAVRI_SHARE_HOST", KAVRI_DEFAULT_SHARE_HOST);
}
QString AppSettings::webBaseAddress() {
    return setting("KAVRI_WEB_BASE", KAVRI_DEFAULT_WEB_BASE);
}
QString AppSettings::appVersion() {
    return QStringLiteral(KAVRI_VERSION);
}
QString AppSettings::buildNumber() {
    return QStringLiteral(KAVRI_BUILD_NUMBER);
}

} // namespace kavri
