#pragma once
// Links the system hands to the program ("kavri://open?path=dynamicDetail&id=…").
//
// A link arrives as a command-line argument. The first start of the program listens on a
// per-user local socket; a later start hands its link, or without one the wish to be shown, to
// the running program over that socket and ends. Links wait until the handler is started (after sign-in), and
// each one is handled exactly once however often the handler is started.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace kavri {

// What the message-tab link needs of the home route; its controller registers it.
class MessageTabOpener {
public:
    virtual ~MessageTabOpener() = default;
    virtual void setCurPage(int index) = 0;
    virtual void tapMessageIndex() = 0;
};

class UniLinksService final : public QObject {
    Q_OBJECT
public:
    static UniLinksService& instance();
    static constexpr const char* kScheme = "kavri";

    // The link among the launch arguments, if any.
    static QString linkFromArguments(const QStringList& arguments);
    // Hands a link to the program already running for this user. True when it took it.
    static bool handOver(const QString& link, const QString& serverName = defaultServerName());
    // What a later start without a link hands over: show the running program.
    static inline const QString kActivate = QStringLiteral("activate");
    // Inside the user's private runtime folder (or named by the user's id), so no other user of the
    // machine can listen there or reach this user's program.
    static QString defaultServerName();

    // Main process: listen for later starts. False when another process already listens.
    bool listen(const QString& serverName = defaultServerName());
    void stopListening();
    // A link for the handler: from this process's own arguments or from a later start.
    void receive(const QString& link);

    // Starts handling links: those waiting, then each one as it comes.
    static void init();
    static void uniLinkHandler(const QUrl& link);

    bool isStarted() const { return _started; }
    // Tests: forget the started state and waiting links.
    void resetForTest();

Q_SIGNALS:
    // A later start handed over (with or without a link): the running window comes to the front.
    void activationRequested();

private:
    UniLinksService() = default;
    void readFrom(QLocalSocket* socket);

    QPointer<QLocalServer> _server;
    QStringList _waiting;
    bool _started = false;
};

} // namespace kavri
