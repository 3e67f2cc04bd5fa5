#pragma once
// Starts the local service on free loopback ports for one test and points the app at it
// through the address settings.
#include <QNetworkAccessManager>
#include <QProcess>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

namespace kavri::testing {

class LocalService {
public:
    LocalService(); // starts it; ASSERTs inside tests fail the test when it cannot start
    ~LocalService();

    bool isRunning() const { return _httpPort != 0; }
    quint16 httpPort() const { return _httpPort; }
    quint16 pushPort() const { return _pushPort; }
    QString baseUrl() const;
    QString pushUrl() const;
    QString imageHost() const;

    // Calls a control endpoint ("/_test/...") and waits for its JSON answer.
    QVariant control(const QString& path, const QVariantMap& body = {});
    QVariantList requests(); // everything recorded since the last reset
    QVariantList requestsFor(const QString& command);
    void fault(const QVariantMap& fault);         // see Fault in the service
    QVariantMap push(const QVariantMap& command); // {"action": "send" | "close" | "drop" | "mode", ...}
    void reset();

    // Sets KAVRI_API_BASE, KAVRI_PUSH_URL and KAVRI_IMAGE_HOST for this process.
    void exportAddresses() const;

private:
    QProcess _process;
    QTemporaryDir _dataDir;
    quint16 _httpPort = 0;
    quint16 _pushPort = 0;
    QNetworkAccessManager _nam;
};

// Waits, running the event loop, until pred() holds or timeoutMs pass.
bool waitUntil(const std::function<bool()>& pred, int timeoutMs = 5000);

// Where tests put screenshots and other things to look at.
QString outputPath(const QString& fileName);

} // namespace kavri::testing
