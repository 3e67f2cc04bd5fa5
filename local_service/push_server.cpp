/*
 * Runs a websocket server on the loopback address and lets its owner decide how connections are
 * treated. An accepted socket is held in the client list through a guarded pointer, and lambdas
 * bound to it log its frames, note which user it speaks for and take it off the lists when it
 * disconnects. The send and close methods walk that same list. The mode is read as a pending
 * connection is taken, so changing it leaves open connections as they are.
 */
#include "push_server.h"

#include "kavri_app/json/json.h"

#include <QHostAddress>

namespace local {

PushServer::PushServer(QObject* parent)
    : QObject(parent), _server(QStringLiteral("kavri-local-push"), QWebSocketServer::NonSecureMode) {
    connect(&_server, &QWebSocketServer::newConnection, this, [this] {
        // One signal may find several connections waiting, so the queue is drained until it gives
        // null.
        while (QWebSocket* s = _server.nextPendingConnection()) {
            ++_acceptedTotal;
            if (_mode == Mode::AcceptThenClose) {
                s->close(QWebSocketProtocol::CloseCodeNormal, QStringLiteral("closing"));
                // This socket counts as accepted but joins no list, so it has to arrange its own
                // deletion.
                connect(s, &QWebSocket::disconnected, s, &QObject::deleteLater);
                continue;
            }
            _clients.append(s);
            connect(s, &QWebSocket::textMessageReceived, this, [this, s](const QString& text) {
                const auto v = kavri::json::parse(text.toUtf8());
                _received.append(v ? *v : QVariant(text));
                // A client names its user with BINGCLIENT after the INIT frame.
                const QVariantMap bind = v ? v->toMap()
                                                 .value(QStringLiteral("Command"))
                                                 .toMap()
                                                 .value(QStringLiteral("BINGCLIENT"))
                                                 .toMap()
                                           : QVariantMap();
                const QVariant uid = bind.value(QStringLiteral("lUid"));
                // The text "42" binds the socket, the number 42 does not. A later binding replaces
                // the earlier one.
                if (uid.metaType().id() == QMetaType::QString && !uid.toString().isEmpty())
                    _boundUid.insert(s, uid.toString());
            });
            connect(s, &QWebSocket::disconnected, this, [this, s] {
                _clients.removeAll(s);
                _boundUid.remove(s);
                s->deleteLater();
            });
            if (_sendInit) {
                QVariantMap data{
                    {QStringLiteral("eventType"), QStringLiteral("INIT")},
                    {QStringLiteral("client_id"), QStringLiteral("client-%1").arg(_nextClientId++)}};
                s->sendTextMessage(
                    QString::fromUtf8(kavri::json::write(QVariantMap{{QStringLiteral("Data"), data}})));
            }
        }
    });
}

// The server's sockets go with it, after this object's own lists: each one's last signals must
// find no handler here that reads them.
PushServer::~PushServer() {
    _server.disconnect(this);
    for (const QPointer<QWebSocket>& s : std::as_const(_clients))
        if (s)
            s->disconnect(this);
}

bool PushServer::listen(quint16 port) {
    if (!_server.listen(QHostAddress::LocalHost, port))
        return false;
    // Read back because port 0 lets the system choose; setMode() reopens on this same port.
    _port = _server.serverPort();
    return true;
}

void PushServer::setMode(Mode mode) {
    _mode = mode;
    if (mode == Mode::Refuse && _server.isListening())
        _server.close();
    else if (mode != Mode::Refuse && !_server.isListening())
        _server.listen(QHostAddress::LocalHost, _port);
}

void PushServer::sendToAll(const QByteArray& text) {
    for (const auto& c : _clients)
        if (c)
            c->sendTextMessage(QString::fromUtf8(text));
}

void PushServer::sendToUsers(const QStringList& uids, const QByteArray& text) {
    for (const auto& c : _clients)
        if (c && uids.contains(_boundUid.value(c.data())))
            c->sendTextMessage(QString::fromUtf8(text));
}

void PushServer::closeAll() {
    for (const auto& c : _clients)
        if (c)
            c->close(QWebSocketProtocol::CloseCodeNormal, QStringLiteral("bye"));
}

void PushServer::dropAll() {
    // abort() can emit disconnected at once, and that handler removes the socket from _clients, so
    // the loop walks a copy.
    const auto clients = _clients;
    for (const auto& c : clients)
        if (c)
            c->abort();
}

int PushServer::connectionCount() const {
    int n = 0;
    // A closing socket stays listed until it has disconnected, hence the state test.
    for (const auto& c : _clients)
        if (c && c->state() == QAbstractSocket::ConnectedState)
            ++n;
    return n;
}

} // namespace local
