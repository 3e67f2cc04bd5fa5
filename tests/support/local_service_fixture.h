#pragma once
// Starts the local service on free loopback ports for one test and points the app at it
// through the address settings.
#include <QNetworkAccessManager>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kavri::testing {

class ScopedEnv;

class LocalService {
public:
    // Starts it; ASSERTs inside tests fail the test when it cannot start. `arguments` go to the
    // service beside its ports and folder ("--poison", "texts-5mb").
    explicit LocalService(const QStringList& arguments = {});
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
    int requestCount();      // how many, without their bodies
    QVariantList requestsFor(const QString& command);
    void fault(const QVariantMap& fault); // see Fault in the service
    // Lets every answer that a {"hold": true} fault keeps back go; returns how many went. A test
    // that looks at a state lasting only while a request waits holds it this way rather than
    // by a delay, which a loaded machine can outrun before the look.
    int release();
    // The next answer to `command` is a success carrying `data`: a test gives a page server values
    // the seed does not hold (often the seeded answer with one key changed).
    void answerOnce(const QString& command, const QVariant& data);
    QVariantMap push(const QVariantMap& command); // {"action": "send" | "close" | "drop" | "mode", ...}
    // Whether a push connection has named this user (its BINGCLIENT frame arrived): from then on
    // the service hands that user's pushes to it.
    bool pushBound(const QString& uid);
    // How many times a program bound its push connection to `uid` (each sign-in binds once more).
    int pushBindings(const QString& uid);
    void reset();

    // Points every service address of this process (KAVRI_API_BASE, KAVRI_PUSH_URL,
    // KAVRI_IMAGE_HOST, KAVRI_SHARE_HOST, KAVRI_WEB_BASE) at this service until it stops; then
    // they point where they did before (the sealed closed port).
    void exportAddresses();

private:
    void startOwnProcess(const QStringList& arguments);
    void startForked(const QStringList& arguments); // Linux only: from the program's spawner
    bool readPorts(const QByteArray& line);

    QProcess _process; // when the service is not forked by the spawner
    int _forked = -1;  // a pidfd of the forked service
    QTemporaryDir _dataDir;
    quint16 _httpPort = 0;
    quint16 _pushPort = 0;
    QNetworkAccessManager _nam;
    std::vector<std::unique_ptr<ScopedEnv>> _addresses;
};

// Waits, running the event loop, until pred() holds or timeoutMs pass.
bool waitUntil(const std::function<bool()>& pred, int timeoutMs = 5000);

// Where tests put screenshots and other things to look at.
QString outputPath(const QString& fileName);

} // namespace kavri::testing
