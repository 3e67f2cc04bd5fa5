#pragma once
// The push side: a websocket server that tests can steer (push frames, close, drop, refuse).
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QWebSocket>
#include <QWebSocketServer>

namespace local {

class PushServer final : public QObject {
    Q_OBJECT
public:
    enum class Mode { Accept, AcceptThenClose, Refuse };

    explicit PushServer(QObject* parent = nullptr);
    ~PushServer() override;
    bool listen(quint16 port);
    quint16 port() const { return _port; }

    void setMode(Mode mode);
    Mode mode() const { return _mode; }
    // Whether a new connection is greeted with an INIT frame.
    void setSendInit(bool on) { _sendInit = on; }

    void sendToAll(const QByteArray& text);
    // To every connection that bound itself (BINGCLIENT) to one of these user ids.
    void sendToUsers(const QStringList& uids, const QByteArray& text);
    void closeAll(); // a clean close from the server
    void dropAll();  // a transport failure: the sockets are aborted

    int connectionCount() const;
    int acceptedTotal() const { return _acceptedTotal; }
    const QVariantList& received() const { return _received; }
    void clearReceived() { _received.clear(); }

private:
    QWebSocketServer _server;
    QList<QPointer<QWebSocket>> _clients;
    QHash<QWebSocket*, QString> _boundUid;
    QVariantList _received;
    Mode _mode = Mode::Accept;
    quint16 _port = 0;
    bool _sendInit = true;
    int _acceptedTotal = 0;
    int _nextClientId = 1;
};

} // namespace local
