// The local service keeps what it writes in a temporary folder of its own and takes it away when
// it ends: the test and benchmark runs start dozens of services, and each used to leave a folder
// (and Qt's runtime folder) behind in the temporary folder of whoever started them.
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebSocket>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

#include "support/local_service_fixture.h"

namespace {

struct Started {
    bool ok = false;
    QString output;
};

// Starts the service with `temporary` as its temporary folder and waits for its port line.
Started start(QProcess& process, const QString& temporary, bool runtimeGiven, const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", temporary);
    env.remove("XDG_RUNTIME_DIR");
    if (runtimeGiven)
        env.insert("XDG_RUNTIME_DIR", qEnvironmentVariable("XDG_RUNTIME_DIR"));
    process.setProcessEnvironment(env);
    process.start(KAVRI_LOCAL_SERVICE_PATH, QStringList{"--port", "0", "--push-port", "0"} + arguments);
    Started s;
    if (!process.waitForStarted(5000))
        return s;
    QByteArray out;
    QDeadlineTimer deadline(20000);
    while (!out.contains('\n') && !deadline.hasExpired() && process.state() == QProcess::Running) {
        process.waitForReadyRead(int(deadline.remainingTime()));
        out += process.readAllStandardOutput();
    }
    s.output = QString::fromUtf8(out + process.readAllStandardError());
    s.ok = out.contains("http=");
    return s;
}

QStringList leftIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// What is left, as one line for a failure message; empty for nothing.
std::string left(const QString& folder) {
    return leftIn(folder).join(", ").toStdString();
}

} // namespace

TEST(LocalServiceFolders, AServiceThatIsToldToEndTakesItsFoldersWithIt) {
    // As the demo and a benchmark start it: no data folder named and no runtime folder set.
    const struct {
        const char* how;
        int signal;
    } endings[] = {
        {"SIGTERM (a kill, or the parent's death)", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
    for (const auto& ending : endings) {
        QTemporaryDir temporary;
        ASSERT_TRUE(temporary.isValid());
        QProcess service;
        const Started s = start(service, temporary.path(), false, {});
        ASSERT_TRUE(s.ok) << s.output.toStdString();
        // While it runs, its one folder holds what it keeps, Qt's runtime folder among it.
        const QStringList running = leftIn(temporary.path());
        ASSERT_EQ(running.size(), 1) << running.join(", ").toStdString();
        EXPECT_TRUE(running.first().startsWith("kavri_local_service-")) << running.first().toStdString();
        EXPECT_TRUE(QFileInfo(temporary.filePath(running.first() + "/runtime")).isDir());
        // A program still connected to the push side and bound to its member, as the demo's is
        // when the service is stopped: the socket's last signals come while the service is being
        // taken down.
        const QRegularExpressionMatch push = QRegularExpression("push=(\\d+)").match(s.output);
        ASSERT_TRUE(push.hasMatch()) << s.output.toStdString();
        QWebSocket client;
        QEventLoop greeted;
        QObject::connect(&client, &QWebSocket::textMessageReceived, &greeted, &QEventLoop::quit);
        client.open(QUrl("ws://127.0.0.1:" + push.captured(1)));
        greeted.exec();
        client.sendTextMessage(R"({"Command":{"BINGCLIENT":{"lUid":"10001"}}})");
        client.flush();
        // And a connection to its command side kept open after an answer, as the program's are.
        const QRegularExpressionMatch http = QRegularExpression("http=(\\d+)").match(s.output);
        ASSERT_TRUE(http.hasMatch()) << s.output.toStdString();
        QTcpSocket kept;
        kept.connectToHost(QHostAddress::LocalHost, quint16(http.captured(1).toUInt()));
        ASSERT_TRUE(kept.waitForConnected(10000));
        kept.write("POST /_test/count HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2\r\n\r\n{}");
        ASSERT_TRUE(kept.waitForReadyRead(10000)) << ending.how;
        ::kill(pid_t(service.processId()), ending.signal);
        ASSERT_TRUE(service.waitForFinished(10000)) << ending.how;
        EXPECT_EQ(service.exitStatus(), QProcess::NormalExit) << ending.how;
        EXPECT_EQ(service.exitCode(), 0) << ending.how;
        EXPECT_EQ(left(temporary.path()), "") << ending.how;
    }
}

TEST(LocalServiceFolders, AServiceGivenItsFoldersMakesNoneOfItsOwn) {
    // As the test fixture starts it: a data folder named and the runtime folder set, so even a
    // service that is killed outright leaves nothing in the temporary folder.
    QTemporaryDir temporary;
    QTemporaryDir data;
    ASSERT_TRUE(temporary.isValid() && data.isValid());
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"));
    QProcess service;
    const Started s = start(service, temporary.path(), true, {"--data-dir", data.path()});
    ASSERT_TRUE(s.ok) << s.output.toStdString();
    EXPECT_EQ(left(temporary.path()), "");
    service.kill();
    ASSERT_TRUE(service.waitForFinished(10000));
    EXPECT_EQ(left(temporary.path()), "");
    EXPECT_TRUE(QFileInfo(data.filePath("upload")).isDir());
}

// A test program's services are forked from one spawner that read the seeds once: each is still a
// service of its own, whose state no other sees and which goes when its test lets it go.
TEST(LocalServiceSpawner, EachServiceKeepsItsOwnStateAndEndsWithItsTest) {
    auto first = std::make_unique<kavri::testing::LocalService>();
    kavri::testing::LocalService second;
    ASSERT_TRUE(first->isRunning());
    ASSERT_TRUE(second.isRunning());
    EXPECT_NE(first->httpPort(), second.httpPort());
    EXPECT_TRUE(first->control("/_test/state", {{"mark", "first"}}).toMap().contains("mark"));
    EXPECT_FALSE(second.control("/_test/state").toMap().contains("mark"));

    QTcpSocket held;
    held.connectToHost(QHostAddress::LocalHost, first->httpPort());
    ASSERT_TRUE(held.waitForConnected(5000));
    first.reset();
    // The process is gone once its fixture is: what it held open was closed by its end.
    EXPECT_TRUE(held.state() == QAbstractSocket::UnconnectedState || held.waitForDisconnected(5000));

    // One forked after another changed its state starts from the seeds alone.
    kavri::testing::LocalService third;
    ASSERT_TRUE(third.isRunning());
    EXPECT_FALSE(third.control("/_test/state").toMap().contains("mark"));
    EXPECT_EQ(third.requestCount(), 0);
}
