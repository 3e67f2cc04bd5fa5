/*
 * Drives the push connection through failure, recovery, heartbeat and sign-out, using real
 * loopback sockets but hand-moved timers. Reconnect delays and heartbeats run on the
 * ManualScheduler, so a test reads the next delay and advances to it instead of sleeping. Network
 * results still arrive through the event loop, which is why nearly every step is followed by
 * waitUntil. The socket is one instance for the whole process, so the fixture resets it before and
 * after each test.
 */
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/json/json.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/utils/websocket/web_socket_utils.h"
#include "support/local_service_fixture.h"
#include "support/log_capture.h"

#include <QGuiApplication>
#include <QNetworkInformation>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::LogCapture;
using kavri::testing::waitUntil;

namespace {

class PushConnection : public ::testing::Test {
protected:
    void SetUp() override {
        // The container gets a reference to the fixture's own scheduler, so the socket's timers
        // and the test's advance() work on the same object.
        di().putRef<Scheduler>(&timers);
        socket().resetForTests();
    }
    void TearDown() override {
        // The socket is reset while its scheduler is still registered. Emptying the container then
        // drops the reference before the timers member is destroyed.
        socket().resetForTests();
        di().reset();
    }
    static WebSocketUtils& socket() { return WebSocketUtils::instance(); }
    static bool is(SocketStatus s) { return socket().socketStatus() == s; }

    // A loopback port that nothing listens on.
    static QUrl unreachable() {
        // Port 0 lets the system pick a free port. Closing the probe leaves that number without a
        // listener, so connecting to it is refused quickly instead of timing out.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        return QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port));
    }

    // Lets the pending reconnection fire and waits for that attempt to end (fail or close).
    void fireReconnectAndWaitForItsEnd() {
        // Advancing by exactly the next delay fires the pending try. The first wait sees the
        // attempt leave the connecting state; the second covers a server that accepts and then
        // closes. A failed ASSERT here ends this helper only, not the test that called it.
        timers.advance(timers.nextDelay());
        ASSERT_TRUE(waitUntil([] { return !is(SocketStatus::socketStatusConnecting); }));
        ASSERT_TRUE(waitUntil([] { return !is(SocketStatus::socketStatusConnected); }));
    }

    ManualScheduler timers;
};

TEST_F(PushConnection, BackOffGrowsToItsCapAndKeepsTryingThere) {
    LogCapture log;
    socket().setUrl(unreachable());
    socket().initWebSocket({}, {}, {});
    ASSERT_TRUE(waitUntil([] { return is(SocketStatus::socketStatusReconnecting); }));

    QList<qint64> delays;
    // Each round records the delay before firing it, then waits for the failed attempt to schedule
    // the next one; otherwise nextDelay() would have nothing new to read.
    for (int i = 0; i < 13; ++i) {
        ASSERT_TRUE(socket().isReconnectPending()) << "try " << i + 1;
        delays << timers.nextDelay();
        fireReconnectAndWaitForItsEnd();
        ASSERT_TRUE(waitUntil([&] { return socket().isReconnectPending(); }));
    }
    // Each delay is 1000 × 1.5^n cut to whole milliseconds, worked out from the start and not from
    // the previous cut value: 1.5^6 gives 11390, while 7593 × 1.5 would give 11389. The tenth
    // would be 38443 and is held at 30000.
    EXPECT_EQ(delays, (QList<qint64>{1000, 1500, 2250, 3375, 5062, 7593, 11390, 17085, 25628, 30000, 30000,
                                     30000, 30000}));
    // Thirteen failures go past the limit of ten, yet the notice is logged once. The try left
    // pending after the loop is the fourteenth.
    EXPECT_EQ(log.count("WebSocket达到最大重连次数(10)，此后每 30 秒重试"), 1);
    EXPECT_TRUE(log.contains("WebSocket第 14 次重连，延迟 30 秒"));
    EXPECT_TRUE(is(SocketStatus::socketStatusReconnecting));
}

TEST_F(PushConnection, ComingBackToTheProgramOrTheNetworkReconnectsAtOnce) {
    socket().setUrl(unreachable());
    socket().initWebSocket({}, {}, {});
    ASSERT_TRUE(waitUntil([] { return socket().isReconnectPending(); }));

    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    // The address is switched before the signal is sent, so the immediate attempt finds a live
    // server.
    socket().setUrl(QUrl(service.pushUrl()));
    // The window becomes active: no waiting for the pending try.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    // The timers are not advanced in this test, so this connection can only come from the signal
    // and not from the pending try.
    ASSERT_TRUE(waitUntil([] { return socket().isConnected(); }));
    EXPECT_FALSE(socket().isReconnectPending());

    // instance() is null where no network backend has been loaded; this part is then skipped.
    if (auto* network = QNetworkInformation::instance()) {
        service.push({{"action", "drop"}});
        ASSERT_TRUE(waitUntil([] { return socket().isReconnectPending(); }));
        Q_EMIT network->reachabilityChanged(QNetworkInformation::Reachability::Online);
        ASSERT_TRUE(waitUntil([] { return socket().isConnected(); }));
    }

    // After sign-out nothing brings it back.
    socket().closeSocket();
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(is(SocketStatus::socketStatusClosed));
    // Neither a reconnection nor a heartbeat may be left in the scheduler after sign-out.
    EXPECT_EQ(timers.pending(), 0);
}

TEST_F(PushConnection, AServerThatDropsEveryConnectionAtOnceDoesNotResetTheCount) {
    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    // The mode is set before connecting, so the very first connection is already closed by the
    // server.
    service.push({{"action", "mode"}, {"mode", "close"}});
    socket().setUrl(QUrl(service.pushUrl()));
    socket().initWebSocket({}, {}, {});
    ASSERT_TRUE(waitUntil([] { return socket().isReconnectPending(); }));
    QList<qint64> delays{timers.nextDelay()};
    for (int i = 0; i < 2; ++i) {
        timers.advance(timers.nextDelay());
        ASSERT_TRUE(waitUntil([] { return socket().isReconnectPending(); }));
        delays << timers.nextDelay();
    }
    // If merely opening a connection reset the count, this would read 1000 three times.
    EXPECT_EQ(delays, (QList<qint64>{1000, 1500, 2250}));
}

TEST_F(PushConnection, AHealthyConnectionRestartsTheCountAndSurvivesDropsAndCloses) {
    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    socket().setUrl(QUrl(service.pushUrl()));
    QStringList frames;
    int opens = 0;
    socket().initWebSocket(
        {}, [&](const QString& f) { frames << f; }, [&] { ++opens; });
    // Waiting for a frame, and not just for the open state, makes sure the connection has proved
    // itself healthy before the count is checked.
    ASSERT_TRUE(waitUntil([&] { return !frames.isEmpty(); })); // the server's greeting
    EXPECT_TRUE(socket().isConnected());
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(socket().reconnectTimes(), 0);

    service.push({{"action", "drop"}}); // a transport failure
    ASSERT_TRUE(waitUntil([] { return socket().isReconnectPending(); }));
    // Back at the first step: a count carried on from the earlier connection would give a longer
    // delay.
    EXPECT_EQ(timers.nextDelay(), 1000);
    timers.advance(1000);
    ASSERT_TRUE(waitUntil([&] { return frames.size() == 2; }));
    EXPECT_EQ(socket().reconnectTimes(), 0);

    service.push({{"action", "close"}}); // the server ends it cleanly
    ASSERT_TRUE(waitUntil([] { return socket().isReconnectPending(); }));
    EXPECT_EQ(timers.nextDelay(), 1000);
    timers.advance(1000);
    ASSERT_TRUE(waitUntil([&] { return frames.size() == 3; }));
    EXPECT_EQ(opens, 3);
}

TEST_F(PushConnection, HeartbeatOnlyWhileConnectedAndSignOutStopsEverything) {
    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    socket().setUrl(QUrl(service.pushUrl()));
    socket().initWebSocket({}, {}, {});
    ASSERT_TRUE(waitUntil([] { return socket().isConnected(); }));

    timers.advance(WebSocketUtils::heartTimes);
    QVariantList received;
    ASSERT_TRUE(waitUntil([&] {
        // An empty push asks the service what it has received so far. It is polled because the
        // heartbeat still has to cross the loopback connection.
        received = service.push({}).value("received").toList();
        return !received.isEmpty();
    }));
    const QVariantMap pong = received.first().toMap();
    EXPECT_EQ(pong.value("Command").toMap().keys(), QStringList{"PONG"});
    EXPECT_EQ(pong.value("Command").toMap().value("PONG").toMap(), QVariantMap());
    EXPECT_EQ(pong.value("Version").toInt(), 2);
    // contains() is needed because value() also returns an empty variant for a missing key;
    // SessionId must be sent, and sent as null.
    EXPECT_TRUE(pong.contains("SessionId") && json::isNull(pong.value("SessionId")));
    EXPECT_FALSE(pong.contains("clientAppVersion"));

    LogCapture log;
    socket().closeSocket();
    EXPECT_TRUE(is(SocketStatus::socketStatusClosed));
    // The status changes inside closeSocket(), while the done notice arrives later through the
    // event loop.
    ASSERT_TRUE(
        waitUntil([&] { return log.contains("WebSocket[OnDone]服务端关闭连接, isManualClose: true"); }));
    EXPECT_FALSE(socket().isReconnectPending());
    socket().sendMessage(QStringLiteral("{}"));
    EXPECT_TRUE(log.contains("WebSocket未连接，无法发送消息"));
    // Two full intervals pass, so a heartbeat timer left running would have fired. The service
    // keeps its earlier record, hence one message and not zero.
    timers.advance(WebSocketUtils::heartTimes * 2);
    EXPECT_EQ(service.push({}).value("received").toList().size(), 1); // no heartbeat after sign-out
    EXPECT_EQ(timers.pending(), 0);
}

TEST(PushConnectionStatus, TextForm) {
    EXPECT_EQ(socketStatusText(SocketStatus::socketStatusReconnecting),
              "SocketStatus.socketStatusReconnecting");
}

} // namespace
