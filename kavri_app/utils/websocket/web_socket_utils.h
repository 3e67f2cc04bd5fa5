#pragma once
// The push connection: one websocket to the push server for the signed-in user.
//
// It opens the socket, keeps it alive with a heartbeat, reconnects with a growing delay when
// the connection ends or fails, and sends command frames in the shape of the command
// envelope. The connected state starts only once the websocket handshake has succeeded, and
// the run of reconnections restarts only once the server has shown the connection healthy
// (its first frame, or a heartbeat period connected), so a server that accepts and drops
// every connection at once still meets the back-off. After maxReconnectTimes tries it keeps
// trying at the longest delay, and it tries at once when the user comes back to the program
// or the network comes back. Only closeSocket() (sign-out) stops reconnection.
//
// Pushes sent while no connection was bound to the user are gone for good: once a connection
// is bound again after one was lost or could not be made, reconnected() tells the open chats
// and the conversation list to fetch what they missed.
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <optional>

class QWebSocket;

namespace kavri {

enum class SocketStatus {
    socketStatusConnecting,
    socketStatusConnected,
    socketStatusReconnecting,
    socketStatusFailed,
    socketStatusClosed,
};
QString socketStatusText(SocketStatus status); // "SocketStatus.socketStatusConnected", ...

class WebSocketUtils final : public QObject {
    Q_OBJECT
public:
    using ErrorCallback = std::function<void(const QString& message)>;
    using MessageCallback = std::function<void(const QString& frame)>;
    using OpenCallback = std::function<void()>;

    static WebSocketUtils& instance();

    static constexpr qint64 heartTimes = 30000;
    static constexpr int maxReconnectTimes = 10;
    static constexpr qint64 baseReconnectDelay = 1000;
    static constexpr qint64 maxReconnectDelay = 30000;
    static constexpr double reconnectMultiplier = 1.5;
    static constexpr qint64 connectTimeout = 10000;

    // The push server; AppSettings::pushUrl() unless set.
    void setUrl(const QUrl& url) { _url = url; }
    QUrl url() const;

    void initWebSocket(ErrorCallback onError, MessageCallback onMessage, OpenCallback onOpen);
    void openSocket();
    void postMessage(const QString& command, const QVariantMap& parameters);
    void sendMessage(const QString& text);
    void closeSocket();

    void initHeartBeat();
    void destroyHeartBeat();
    void sentHeart();
    void reconnect();
    // The user or the network is back: a connection waiting for its next try opens now.
    void resumeNow();
    // The server knows this connection's user now (its INIT was answered), so pushes reach it.
    void markBound();
    static qint64 _calculateReconnectDelay(int reconnectTimes);

    std::optional<SocketStatus> socketStatus() const { return _status; }
    bool isConnected() const { return _status == SocketStatus::socketStatusConnected; }
    bool isManualClose() const { return _isManualClose; }
    int reconnectTimes() const { return _reconnectTimes; }
    bool isReconnectPending() const;

    // Back to the state of a new instance (tests).
    void resetForTests();

Q_SIGNALS:
    // A connection is bound again after a spell in which pushes could not arrive.
    void reconnected();

private:
    WebSocketUtils() = default;
    void setStatus(SocketStatus s);
    void webSocketOnMessage(QWebSocket* channel, const QString& frame);
    void webSocketOnError(QWebSocket* channel, const QString& message);
    void webSocketOnDone(QWebSocket* channel);
    void onHandshake(QWebSocket* channel);
    void onConnectTimeout();
    void markHealthy();
    void dropChannel(bool abort);
    void _cancelReconnect();
    void cancelConnectTimeout();
    void watchForResume();

    QPointer<QWebSocket> _channel;
    std::optional<SocketStatus> _status;
    bool _isManualClose = false;
    bool _healthy = false;
    // A connection was lost or could not be made since the last bound one.
    bool _pushesMissed = false;
    int _reconnectTimes = 0;
    int _heartbeatTimer = 0;
    int _reconnectTimer = 0;
    int _connectTimer = 0;
    bool _watchingForResume = false;
    QUrl _url;
    ErrorCallback _onError;
    MessageCallback _onMessage;
    OpenCallback _onOpen;
};

} // namespace kavri
