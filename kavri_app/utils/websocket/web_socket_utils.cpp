/*
 * Runs one QWebSocket at a time through connecting, connected, failed, closed and reconnecting,
 * with separate timers for the handshake limit, the heartbeat and the next retry. openSocket()
 * clears what an earlier attempt left and starts a new one; the socket's signals then reach
 * handlers that compare their channel with _channel before they change shared state, so a replaced
 * socket can't disturb its successor. Failures and server closes meet in reconnect(), which
 * schedules openSocket() again unless _isManualClose is set. _pushesMissed outlives the attempts
 * and makes markBound() announce the gap once.
 */
#include "kavri_app/utils/websocket/web_socket_utils.h"

#include "kavri_app/config/app_settings.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/json/json.h"
#include "kavri_app/platform/scheduler.h"

#include <QDebug>
#include <QGuiApplication>
#include <QNetworkInformation>
#include <QWebSocket>
#include <cmath>
#include <utility>

namespace kavri {

QString socketStatusText(SocketStatus status) {
    switch (status) {
    case SocketStatus::socketStatusConnecting:
        return QStringLiteral("SocketStatus.socketStatusConnecting");
    case SocketStatus::socketStatusConnected:
        return QStringLiteral("SocketStatus.socketStatusConnected");
    case SocketStatus::socketStatusReconnecting:
        return QStringLiteral("SocketStatus.socketStatusReconnecting");
    case SocketStatus::socketStatusFailed:
        return QStringLiteral("SocketStatus.socketStatusFailed");
    case SocketStatus::socketStatusClosed:
        return QStringLiteral("SocketStatus.socketStatusClosed");
    }
    return {};
}

WebSocketUtils& WebSocketUtils::instance() {
    static WebSocketUtils* socket = new WebSocketUtils; // lives as long as the process
    return *socket;
}

QUrl WebSocketUtils::url() const {
    // A default QUrl is invalid, so until setUrl() supplies a valid one the address is read from
    // the settings again at each attempt.
    return _url.isValid() ? _url : QUrl(AppSettings::pushUrl());
}

void WebSocketUtils::setStatus(SocketStatus s) {
    if (_status == s)
        return;
    _status = s;
}

bool WebSocketUtils::isReconnectPending() const {
    return _reconnectTimer && scheduler().isActive(_reconnectTimer);
}

// The callbacks are kept for later attempts too, since a retry calls openSocket() directly. They
// are stored before the socket opens so that its first signal finds them.
void WebSocketUtils::initWebSocket(ErrorCallback onError, MessageCallback onMessage, OpenCallback onOpen) {
    _onError = std::move(onError);
    _onMessage = std::move(onMessage);
    _onOpen = std::move(onOpen);
    openSocket();
}

void WebSocketUtils::openSocket() {
    // resumeNow() comes here while a retry is still waiting; left running, that timer would fire
    // later and tear down the connection just made.
    _cancelReconnect();
    cancelConnectTimeout();
    _isManualClose = false;
    _healthy = false;
    setStatus(SocketStatus::socketStatusConnecting);
    dropChannel(true);

    const QUrl target = url();
    // A refused address takes the ordinary retry path. reconnect() arms a timer instead of calling
    // back here, so this can't recurse, and the next attempt asks url() again.
    if (!AppSettings::isAllowedServiceUrl(target)) {
        qDebug().noquote() << QStringLiteral("WebSocket连接异常: ") + QStringLiteral("不被允许的推送地址");
        setStatus(SocketStatus::socketStatusFailed);
        reconnect();
        return;
    }
    auto* channel = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    _channel = channel;
    connect(channel, &QWebSocket::connected, this, [this, channel] { onHandshake(channel); });
    connect(channel, &QWebSocket::textMessageReceived, this,
            [this, channel](const QString& frame) { webSocketOnMessage(channel, frame); });
    connect(
        channel, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
        [this, channel](QAbstractSocket::SocketError) { webSocketOnError(channel, channel->errorString()); });
    connect(channel, &QWebSocket::disconnected, this, [this, channel] { webSocketOnDone(channel); });
    // The handshake must finish within the time-out, or the attempt counts as failed.
    _connectTimer = scheduler().singleShot(connectTimeout, this, [this] { onConnectTimeout(); });
    // Opened last, when the signals are wired and the time-out is running, so no outcome of the
    // attempt can go unnoticed.
    channel->open(target);
}

void WebSocketUtils::onHandshake(QWebSocket* channel) {
    if (channel != _channel)
        return;
    cancelConnectTimeout();
    // The status changes before _onOpen runs because sendMessage() drops text unless isConnected()
    // is true; a callback may therefore send at once.
    setStatus(SocketStatus::socketStatusConnected);
    if (_onOpen)
        _onOpen();
    initHeartBeat();
}

// Resets the back-off on evidence, not on the handshake. After five failed tries and a handshake
// the count is still 5, so a drop before the first frame waits 7593 ms and not 1000 ms again.
void WebSocketUtils::markHealthy() {
    if (_healthy || !isConnected())
        return;
    _healthy = true;
    _reconnectTimes = 0;
}

void WebSocketUtils::onConnectTimeout() {
    _connectTimer = 0;
    qDebug().noquote() << QStringLiteral("WebSocket连接超时");
    setStatus(SocketStatus::socketStatusFailed);
    dropChannel(true);
    reconnect();
}

void WebSocketUtils::webSocketOnMessage(QWebSocket* channel, const QString& frame) {
    if (channel != _channel)
        return;
    markHealthy();
    if (_onMessage)
        _onMessage(frame);
}

void WebSocketUtils::webSocketOnError(QWebSocket* channel, const QString& message) {
    if (channel != _channel)
        return;
    qDebug().noquote() << QStringLiteral("WebSocket[OnError]: ") + message;
    cancelConnectTimeout();
    setStatus(SocketStatus::socketStatusFailed);
    destroyHeartBeat();
    // Dropping the channel also cuts its signals, so a disconnected signal that follows the error
    // can't count the same failure twice. If _onError calls closeSocket(), the reconnect() below
    // sees the flag and stops.
    dropChannel(true);
    if (_onError)
        _onError(message);
    // A transport failure is retried like a server close; only sign-out ends the connection.
    reconnect();
}

void WebSocketUtils::webSocketOnDone(QWebSocket* channel) {
    // closeSocket() and dropChannel() clear _channel first, so an end they caused compares unequal
    // here and leads to no retry.
    const bool current = channel == _channel;
    qDebug().noquote() << QStringLiteral("WebSocket[OnDone]服务端关闭连接, isManualClose: ") +
                              (_isManualClose ? QStringLiteral("true") : QStringLiteral("false"));
    if (channel)
        channel->deleteLater();
    if (!current)
        return; // an earlier channel, already replaced or closed by hand
    _channel = nullptr;
    cancelConnectTimeout();
    destroyHeartBeat();
    setStatus(SocketStatus::socketStatusClosed);
    if (!_isManualClose)
        reconnect();
}

void WebSocketUtils::dropChannel(bool abort) {
    if (!_channel)
        return;
    QWebSocket* old = _channel;
    _channel = nullptr;
    // The signals are cut before abort(), which may report the end while it is still running.
    // deleteLater() is needed because this can be called from one of the channel's own signals.
    old->disconnect(this);
    if (abort)
        old->abort();
    old->deleteLater();
}

// A heartbeat, for example, has "Command" set to {"PONG": {}}; without a session "SessionId" is
// JSON null, not an empty text.
void WebSocketUtils::postMessage(const QString& command, const QVariantMap& parameters) {
    QVariantMap envelope;
    const QString session = ZorvConfig::sessionId();
    envelope.insert(QStringLiteral("SessionId"), session.isEmpty() ? json::null() : QVariant(session));
    envelope.insert(QStringLiteral("Version"), QVariant::fromValue<qint64>(2));
    envelope.insert(QStringLiteral("Command"), QVariantMap{{command, parameters}});
    sendMessage(QString::fromUtf8(json::write(envelope)));
}

// Nothing is queued: text given while there is no connection is logged as unsent and lost.
void WebSocketUtils::sendMessage(const QString& text) {
    if (isConnected() && _channel) {
        _channel->sendTextMessage(text);
        return;
    }
    qDebug().noquote() << QStringLiteral("WebSocket未连接，无法发送消息");
}

void WebSocketUtils::closeSocket() {
    _isManualClose = true;
    if (_channel) {
        // The channel stays wired until its end arrives, so that end is logged as a close by hand.
        QWebSocket* old = _channel;
        _channel = nullptr;
        old->close();
    }
    destroyHeartBeat();
    _cancelReconnect();
    cancelConnectTimeout();
    setStatus(SocketStatus::socketStatusClosed);
    _reconnectTimes = 0;
    // A gap from before the sign-out must not raise reconnected() on the next bound connection.
    _pushesMissed = false;
}

void WebSocketUtils::initHeartBeat() {
    destroyHeartBeat();
    _heartbeatTimer = scheduler().periodic(heartTimes, this, [this] { sentHeart(); });
}

void WebSocketUtils::destroyHeartBeat() {
    if (_heartbeatTimer)
        scheduler().cancel(std::exchange(_heartbeatTimer, 0));
}

void WebSocketUtils::sentHeart() {
    if (!isConnected())
        return;
    markHealthy(); // a whole heartbeat period connected
    postMessage(QStringLiteral("PONG"), {});
}

// The delays run 1000 ms for 0, 1500 for 1, 7593 for 5 and 25628 for 8; 9 would give 38443 and is
// cut to 30000.
qint64 WebSocketUtils::_calculateReconnectDelay(int reconnectTimes) {
    const double delay = double(baseReconnectDelay) * std::pow(reconnectMultiplier, reconnectTimes);
    return std::clamp<qint64>(qint64(delay), baseReconnectDelay, maxReconnectDelay);
}

void WebSocketUtils::reconnect() {
    if (_isManualClose) {
        qDebug().noquote() << QStringLiteral("WebSocket主动关闭，跳过重连");
        return;
    }
    _pushesMissed = true;
    // A waiting retry is kept as it is, so a second failure neither postpones it nor raises the
    // count.
    if (isReconnectPending())
        return;
    watchForResume();
    // Giving up would leave chat and notifications dead until a restart: past the limit the
    // tries go on at the longest delay.
    if (_reconnectTimes == maxReconnectTimes)
        qDebug().noquote() << QStringLiteral("WebSocket达到最大重连次数(%1)，此后每 %2 秒重试")
                                  .arg(maxReconnectTimes)
                                  .arg(maxReconnectDelay / 1000);
    setStatus(SocketStatus::socketStatusReconnecting);
    const qint64 delay =
        _reconnectTimes < maxReconnectTimes ? _calculateReconnectDelay(_reconnectTimes) : maxReconnectDelay;
    ++_reconnectTimes;
    qDebug().noquote()
        << QStringLiteral("WebSocket第 %1 次重连，延迟 %2 秒").arg(_reconnectTimes).arg(delay / 1000);
    _reconnectTimer = scheduler().singleShot(delay, this, [this] {
        _reconnectTimer = 0;
        openSocket();
    });
}

// The attempt count stays, so an early try that fails continues the back-off where it was. With no
// retry waiting, a connection already open or opening is left alone.
void WebSocketUtils::resumeNow() {
    if (_isManualClose || !isReconnectPending())
        return;
    qDebug().noquote() << QStringLiteral("WebSocket立即重连");
    openSocket();
}

void WebSocketUtils::markBound() {
    // The order matters: while not connected, the flag is not consumed. A repeated call finds it
    // false and emits nothing.
    if (!isConnected() || !std::exchange(_pushesMissed, false))
        return;
    qDebug().noquote() << QStringLiteral("WebSocket重连成功，同步断线期间的消息");
    Q_EMIT reconnected();
}

void WebSocketUtils::watchForResume() {
    if (_watchingForResume)
        return;
    _watchingForResume = true;
    // Watched from the first failure on, so a start that never loses its connection pays nothing.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                resumeNow();
        });
    if (QNetworkInformation::instance() || QNetworkInformation::loadDefaultBackend())
        connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
                [this](QNetworkInformation::Reachability reachability) {
                    if (reachability == QNetworkInformation::Reachability::Online)
                        resumeNow();
                });
}

void WebSocketUtils::_cancelReconnect() {
    if (_reconnectTimer)
        scheduler().cancel(std::exchange(_reconnectTimer, 0));
}

void WebSocketUtils::cancelConnectTimeout() {
    if (_connectTimer)
        scheduler().cancel(std::exchange(_connectTimer, 0));
}

// _watchingForResume keeps its value because the application and network signals stay connected;
// clearing it would connect them a second time.
void WebSocketUtils::resetForTests() {
    destroyHeartBeat();
    _cancelReconnect();
    cancelConnectTimeout();
    dropChannel(true);
    _status.reset();
    _isManualClose = false;
    _healthy = false;
    _pushesMissed = false;
    _reconnectTimes = 0;
    _onError = {};
    _onMessage = {};
    _onOpen = {};
    _url = QUrl();
}

} // namespace kavri
