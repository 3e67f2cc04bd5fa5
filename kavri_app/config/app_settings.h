#pragma once
// The service addresses: build settings, each overridable by an environment variable for
// development and tests. Plain http and ws are accepted only for loopback hosts.
#include <QString>
#include <QUrl>

namespace kavri {

class AppSettings {
public:
    static QString apiBaseUrl();     // KAVRI_API_BASE
    static QString pushUrl();        // KAVRI_PUSH_URL
    static QString imageHost();      // KAVRI_IMAGE_HOST
    static QString shareHost();      // KAVRI_SHARE_HOST
    static QString webBaseAddress(); // KAVRI_WEB_BASE
    static QString appVersion();     // e.g. "1.0.0"
    static QString buildNumber();    // e.g. "1"

    // https/wss anywhere; http/ws only on a loopback host.
    static bool isAllowedServiceUrl(const QUrl& url);
};

} // namespace kavri
