#include "kavri_app/desktop/reader/reader_window.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/models/local_member_entity.h"
#include "kavri_app/models/message_chat_entity.h"
#include "kavri_app/platform/desktop_db.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/utils/chat/chat_storage.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "support/scoped_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::LocalService;
using kavri::testing::waitUntil;

namespace {

// The program itself, in a home of its own so it touches no real user data.
class ReaderProcess : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_CACHE_HOME", home.filePath("cache"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
    }
    void TearDown() override {
        process.kill();
        process.waitForFinished(3000);
    }
    bool output(const QString& text) {
        return kavri::testing::waitUntil(
            [&] {
                log += QString::fromUtf8(process.readAll());
                return log.contains(text);
            },
            15000);
    }
    QTemporaryDir home;
    QProcess process;
    QString log;
};

TEST_F(ReaderProcess, TheProgramInReaderModeGoesToTheReferencesRoute) {
    LocalService service;
    ASSERT_TRUE(service.isRunning());
    service.exportAddresses();
    QProcessEnvironment env = process.processEnvironment();
    for (const char* key :
         {"KAVRI_API_BASE", "KAVRI_PUSH_URL", "KAVRI_IMAGE_HOST", "KAVRI_SHARE_HOST", "KAVRI_WEB_BASE"})
        env.insert(key, qEnvironmentVariable(key));
    process.setProcessEnvironment(env);
    const ContentRef ref(ContentType::dynamic, "7", QStringLiteral("一条 \"动态\""), std::nullopt,
                         QStringLiteral("/dynamic/detail"), {{"id", "7"}});
    process.start(KAVRI_PROGRAM_PATH, {ReaderWindow::launchArgument(ref)});
    ASSERT_TRUE(process.waitForStarted());
    // The post detail opens: its controller asks the service for the referenced post.
    const auto askedForThePost = [&] {
        for (const QVariant& r : service.requestsFor("GETCOMMUNITYINFO"))
            if (r.toMap()
                    .value("envelope")
                    .toMap()
                    .value("Command")
                    .toMap()
                    .value("GETCOMMUNITYINFO")
                    .toMap()
                    .value("ProId") == "7")
                return true;
        return false;
    };
    EXPECT_TRUE(kavri::testing::waitUntil(askedForThePost, 15000));
    log += QString::fromUtf8(process.readAll());
    EXPECT_FALSE(log.contains("多窗口参数读取异常")) << log.toStdString();
}

TEST_F(ReaderProcess, GarbageLaunchTextIsLoggedAndTheMainWindowStarts) {
    process.start(KAVRI_PROGRAM_PATH, {"{garbage"});
    ASSERT_TRUE(process.waitForStarted());
    EXPECT_TRUE(output("多窗口参数读取异常: ")) << log.toStdString();
    EXPECT_TRUE(output("数据库层已切换")) << log.toStdString(); // the main window's start-up
}

// A returning user's start, ended at its first frame as the start-up benchmark ends it: that
// frame waits for no chat file (it opens after the frame), a chat file that cannot be opened
// keeps no window from showing, and the end leaves nothing for the process's statics to tear
// down (the home's controllers once were, and reached what had gone before them).
TEST_F(ReaderProcess, AReturningStartEndsCleanlyAtItsFirstFrameBeforeTheChatFileOpens) {
    const QString data = home.filePath("data") + "/kavri";
    ASSERT_TRUE(QDir().mkpath(data));
    QFile prefs(data + "/preferences.json");
    ASSERT_TRUE(prefs.open(QIODevice::WriteOnly));
    prefs.write(R"({"device_already_open":true,)"
                R"("user_profile":"{\"token\":\"t-1\",\"uid\":\"10001\",\"name\":\"读者\"}"})");
    prefs.close();
    QProcessEnvironment env = process.processEnvironment();
    env.insert("KAVRI_EXIT_ON_FIRST_FRAME", "1");
    process.setProcessEnvironment(env);
    const QString chatFile = data + "/databases/kavri_chat_10001.db";
    for (const bool openable : {true, false}) {
        if (!openable) {
            ASSERT_TRUE(QDir().mkpath(chatFile)); // a folder where the file would be
        }
        process.start(KAVRI_PROGRAM_PATH, {});
        ASSERT_TRUE(process.waitForStarted());
        ASSERT_TRUE(process.waitForFinished(30000)) << "no first frame; openable: " << openable;
        const QString out = QString::fromUtf8(process.readAll());
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << out.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << out.toStdString();
        if (openable) {
            EXPECT_FALSE(QFileInfo::exists(chatFile));
        }
    }
}

// A signed-in reader window shows its first frame before it opens the account's chat file: a new
// file is created there with its schema and journal synced to disk, and the first reader of an
// account waited for those writes, with nothing else to do, before it painted anything.
TEST_F(ReaderProcess, ASignedInReaderWindowsFirstFrameComesBeforeItsChatFileOpens) {
    const QString data = home.filePath("data") + "/kavri";
    ASSERT_TRUE(QDir().mkpath(data));
    QFile prefs(data + "/preferences.json");
    ASSERT_TRUE(prefs.open(QIODevice::WriteOnly));
    prefs.write(R"({"device_already_open":true,)"
                R"("user_profile":"{\"token\":\"t-1\",\"uid\":\"10001\",\"name\":\"读者\"}"})");
    prefs.close();
    QProcessEnvironment env = process.processEnvironment();
    env.insert("KAVRI_EXIT_ON_FIRST_FRAME", "1");
    process.setProcessEnvironment(env);
    const ContentRef ref(ContentType::dressMain, QString(), QString(), std::nullopt,
                         QStringLiteral("/dress_main"), {});
    process.start(KAVRI_PROGRAM_PATH, {ReaderWindow::launchArgument(ref)});
    ASSERT_TRUE(process.waitForStarted());
    ASSERT_TRUE(process.waitForFinished(30000)) << "no first frame";
    const QString out = QString::fromUtf8(process.readAll());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(data + "/databases/kavri_chat_10001.db")) << out.toStdString();
}

// The dress-up mall's window reaches its first frame decoding its PNG icons with Qt's own PNG
// reader: no image-format plugin is loaded for them (a reader left to find the format loaded all
// ten installed, and the libraries behind them, before the frame).
TEST_F(ReaderProcess, TheDressUpMallsFirstFrameLoadsNoImageFormatPlugin) {
    QProcessEnvironment env = process.processEnvironment();
    env.insert("KAVRI_EXIT_ON_FIRST_FRAME", "1");
    env.insert("QT_DEBUG_PLUGINS", "1");
    process.setProcessEnvironment(env);
    const ContentRef ref(ContentType::dressMain, QString(), QString(), std::nullopt,
                         QStringLiteral("/dress_main"), {});
    process.start(KAVRI_PROGRAM_PATH, {ReaderWindow::launchArgument(ref)});
    ASSERT_TRUE(process.waitForStarted());
    ASSERT_TRUE(process.waitForFinished(30000)) << "no first frame";
    const QString out = QString::fromUtf8(process.readAll());
    EXPECT_EQ(process.exitCode(), 0) << out.toStdString();
    // The plugin log is there to read: the platform's plugin is always loaded.
    ASSERT_TRUE(out.contains("platforms/")) << out.toStdString();
    for (const QString& line : out.split('\n'))
        EXPECT_FALSE(line.contains("imageformats/") && line.contains("loaded library") &&
                     !line.contains("unloaded"))
            << line.toStdString();
}

// A reader asked for its first seconds' turns (what the reader-window benchmark reads) goes on
// past its first frame as the user's would, then writes one line a turn of 8 ms or more and the
// frame's time, and ends by itself. The frame's time is the one its first-frame report gives, or
// just before it.
TEST_F(ReaderProcess, AReaderReportsItsFirstSecondsTurnsAndEnds) {
    const QString turns = home.filePath("turns.txt");
    const QString frame = home.filePath("frame.txt");
    QProcessEnvironment env = process.processEnvironment();
    env.insert("KAVRI_TURN_REPORT", turns);
    env.insert("KAVRI_TURN_REPORT_MS", "300");
    env.insert("KAVRI_FIRST_FRAME_REPORT", frame);
    process.setProcessEnvironment(env);
    const ContentRef mall(ContentType::dressMain, QString(), QString(), std::nullopt,
                          QStringLiteral("/dress_main"), {});
    process.start(KAVRI_PROGRAM_PATH, {ReaderWindow::launchArgument(mall)});
    ASSERT_TRUE(process.waitForStarted());
    ASSERT_TRUE(process.waitForFinished(60000)) << "the reader did not end after its report";
    const QString out = QString::fromUtf8(process.readAll());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << out.toStdString();

    QFile report(turns);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly)) << out.toStdString();
    const QList<QByteArray> lines = report.readAll().trimmed().split('\n');
    ASSERT_FALSE(lines.isEmpty());
    const QList<QByteArray> last = lines.last().split(' ');
    ASSERT_EQ(last.size(), 2) << lines.last().toStdString();
    EXPECT_EQ(last[0], "frame");
    QFile first(frame);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const qint64 firstFrameNs = first.readAll().split(' ').first().toLongLong();
    EXPECT_GT(last[1].toLongLong(), 0);
    EXPECT_LE(last[1].toLongLong(), firstFrameNs);
    // The window's opening is one such turn at least (it builds the whole page).
    EXPECT_GE(lines.size(), 2) << report.fileName().toStdString();
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const QList<QByteArray> f = lines[i].split(' ');
        ASSERT_EQ(f.size(), 7) << lines[i].toStdString();
        EXPECT_EQ(f[0], "turn");
        bool number = false;
        f[1].toDouble(&number);
        EXPECT_TRUE(number) << lines[i].toStdString();
        EXPECT_GE(f[2].toDouble(), 8.0) << lines[i].toStdString();
        EXPECT_GE(f[3].toDouble(), 0.0) << lines[i].toStdString();
        // A turn in which the thread only waited to run again, on a loaded machine, handled no
        // event and names none.
        EXPECT_GE(f[4].toInt(), 0) << lines[i].toStdString();
        if (f[4].toInt() > 0)
            EXPECT_TRUE(f[5].contains(':') && f[6].contains(':')) << lines[i].toStdString();
        else
            EXPECT_EQ(f[6], "none") << lines[i].toStdString();
    }
}

// A spare reader started ahead of its content: it says "ready", shows no window until its launch
// line comes on standard input, and then shows that line's content ("shown" at its first frame)
// as a reader started with it shows it. A line it cannot show (no launch text, a web document,
// whose engine must be set up before the application object) ends it with an error and no
// window; an input that closes with no line (the main window went) ends it quietly.
TEST_F(ReaderProcess, ASpareReaderShowsTheLaunchLineItIsGivenAndNothingElse) {
    const ContentRef mall(ContentType::dressMain, QString(), QString(), std::nullopt,
                          QStringLiteral("/dress_main"), {});
    const ContentRef page(ContentType::url, "https://example.invalid/a.html", QStringLiteral("文档"));
    const struct {
        const char* name;
        std::optional<QString> line; // none: the input closes with no line
        int exitCode;
        bool shown;
    } cases[] = {
        {"the dress-up mall", ReaderWindow::launchArgument(mall), 0, true},
        {"no line", std::nullopt, 0, false},
        {"garbage", QStringLiteral("{garbage"), 1, false},
        {"a web document", ReaderWindow::launchArgument(page), 1, false},
    };
    QProcessEnvironment env = process.processEnvironment();
    env.insert("KAVRI_EXIT_ON_FIRST_FRAME", "1");
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        process.start(KAVRI_PROGRAM_PATH, {ReaderWindow::kSpareArgument});
        ASSERT_TRUE(process.waitForStarted());
        QByteArray said;
        ASSERT_TRUE(waitUntil(
            [&] {
                said += process.readAllStandardOutput();
                return said.contains("ready\n") || process.state() == QProcess::NotRunning;
            },
            15000));
        // Ready, and no window: a window's first frame would have said "shown" and ended it.
        ASSERT_EQ(said, "ready\n") << process.readAllStandardError().toStdString();
        if (c.line)
            process.write(c.line->toUtf8() + '\n');
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(30000));
        said += process.readAllStandardOutput();
        const std::string log = process.readAllStandardError().toStdString();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << log;
        EXPECT_EQ(process.exitCode(), c.exitCode) << log;
        EXPECT_EQ(said.contains("shown\n"), c.shown) << said.toStdString() << log;
    }
}

// The main window's side: a kept spare takes the next reference, so opening a reader starts no
// process; the next spare follows once that window has painted, and ending the readers ends the
// spare too. A web document never goes to a spare: it starts a process of its own, and the spare
// stays for the next reference.
TEST_F(ReaderProcess, AKeptSpareTakesTheNextReaderAndIsReplacedAfterItsFirstFrame) {
    const kavri::testing::ScopedEnv exitAtFrame("KAVRI_EXIT_ON_FIRST_FRAME", "1");
    ReaderWindow::setProgram(KAVRI_PROGRAM_PATH);
    ReaderWindow::keepSpare(KAVRI_PROGRAM_PATH);
    ASSERT_TRUE(waitUntil([] { return ReaderWindow::spareReady(); }, 20000));
    const qint64 first = ReaderWindow::spareProcessId();
    ASSERT_GT(first, 0);

    const ContentRef page(ContentType::url, "https://example.invalid/a.html", QStringLiteral("文档"));
    ASSERT_TRUE(ReaderWindow::open(page));
    EXPECT_EQ(ReaderWindow::spareProcessId(), first);
    EXPECT_EQ(ReaderWindow::running(), 1);
    ReaderWindow::endAll(); // also the spare: the main window goes
    EXPECT_EQ(ReaderWindow::spareProcessId(), 0);
    EXPECT_EQ(ReaderWindow::running(), 0);
    EXPECT_FALSE(ReaderWindow::spareReady());

    ReaderWindow::keepSpare(KAVRI_PROGRAM_PATH);
    ASSERT_TRUE(waitUntil([] { return ReaderWindow::spareReady(); }, 20000));
    const qint64 second = ReaderWindow::spareProcessId();
    const ContentRef mall(ContentType::dressMain, QString(), QString(), std::nullopt,
                          QStringLiteral("/dress_main"), {});
    ASSERT_TRUE(ReaderWindow::open(mall));
    // The spare became the reader: none waits until that window has painted.
    EXPECT_EQ(ReaderWindow::spareProcessId(), 0);
    EXPECT_EQ(ReaderWindow::running(), 1);
    EXPECT_TRUE(waitUntil([] { return ReaderWindow::running() == 0; }, 30000)) << "no first frame";
    ASSERT_TRUE(waitUntil([] { return ReaderWindow::spareReady(); }, 20000));
    EXPECT_NE(ReaderWindow::spareProcessId(), second);
    ReaderWindow::endAll();
    ReaderWindow::setProgram({});
}

// A signed-in reader window shows its content without waiting for the server: the custom emoji,
// which a home without a copy of them asks the server for, come whenever the server answers. A
// server that takes the connection and never answers must not keep the window from its first
// frame (the request would wait out its whole time-out): the frame comes while every request it
// sent is still unanswered, so none has ended, by an answer or by its time-out, before it.
TEST_F(ReaderProcess, ASignedInReaderWindowShowsWithoutWaitingForTheServer) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort());
    const QString data = home.filePath("data") + "/kavri";
    ASSERT_TRUE(QDir().mkpath(data));
    QFile prefs(data + "/preferences.json");
    ASSERT_TRUE(prefs.open(QIODevice::WriteOnly));
    prefs.write(R"({"device_already_open":true,)"
                R"("user_profile":"{\"token\":\"t-1\",\"uid\":\"10001\",\"name\":\"读者\"}"})");
    prefs.close();
    QProcessEnvironment env = process.processEnvironment();
    env.insert("KAVRI_EXIT_ON_FIRST_FRAME", "1");
    env.insert("KAVRI_API_BASE", base);
    env.insert("KAVRI_PUSH_URL", "ws" + base.mid(4));
    env.insert("KAVRI_IMAGE_HOST", base + "/img/");
    process.setProcessEnvironment(env);
    const ContentRef ref(ContentType::dynamic, "7", std::nullopt, std::nullopt,
                         QStringLiteral("/dynamic/detail"), {{"id", "7"}});
    int asked = 0;
    QObject::connect(&silent, &QTcpServer::newConnection, &silent, [&] {
        while (QTcpSocket* s = silent.nextPendingConnection()) {
            ++asked;
            s->setParent(&silent); // held open, never answered
        }
    });
    process.start(KAVRI_PROGRAM_PATH, {ReaderWindow::launchArgument(ref)});
    ASSERT_TRUE(process.waitForStarted());
    // Its requests wait at the silent server; the first frame ends the process.
    ASSERT_TRUE(waitUntil([&] { return process.state() == QProcess::NotRunning; }, -1));
    const QString out = QString::fromUtf8(process.readAll());
    EXPECT_EQ(process.exitCode(), 0) << out.toStdString();
    // A request that ended before the frame, answered or timed out, logs why it failed.
    EXPECT_FALSE(out.contains("返回错误提示")) << out.toStdString();
    // Also the connections the kernel took just before the process ended: the requests were sent.
    while (silent.waitForNewConnection(0)) {
    }
    EXPECT_GT(asked, 0) << "the window asked the server nothing";
}

// The account's folders of the program in the reader process, seen from this process: the test
// plays the main window on the same store.
class ChildFolders final : public PlatformFolders {
public:
    explicit ChildFolders(QString home) : _home(std::move(home)) {}
    QString applicationTemporary() const override { return _home + "/cache/kavri"; }
    QString applicationDocuments() const override { return _home + "/Documents"; }
    QString applicationSupport() const override { return _home + "/data/kavri"; }
    QString downloads() const override { return _home + "/Downloads"; }

private:
    QString _home;
};

QVariantMap pushedText(const QString& eid) {
    QVariantMap m{{"eId", eid},
                  {"ConversationId", "10001_10002"},
                  {"mbr_id", "10002"},
                  {"to", "10001"},
                  {"type", "txt"},
                  {"content", "两边都收到"},
                  {"dayTime", "2026-12-15 23:00"},
                  {"AccTime", "2026-12-15 23:02:00"},
                  {"IsUndo", "0"}};
    return {{"Data", QVariantMap{{"eventType", "NEWMSGCHAT"}, {"lists", QVariantList{m}}}}};
}

MessageChatEntity ownMessage(qint64 eid) {
    MessageChatEntity m;
    m.eId = QString::number(eid);
    m.ConversationId = QStringLiteral("10001_10002");
    m.mbr_id = QStringLiteral("10001");
    m.to = QStringLiteral("10002");
    m.type = QStringLiteral("txt");
    m.content = QStringLiteral("主窗口写入");
    m.IsUndo = QStringLiteral("0");
    m.dayTime = QStringLiteral("2026-12-16 10:00");
    m.AccTime = QStringLiteral("2026-12-16 10:00:00");
    return m;
}

TEST_F(ReaderProcess, AChatInAReaderWindowUsesTheAccountsStoreBesideTheMainProcess) {
    LocalService service;
    ASSERT_TRUE(service.isRunning());
    service.exportAddresses();
    service.reset();
    // The account the main window signed in, as its preferences file holds it.
    const QString support = home.filePath("data/kavri");
    LocalStorage::setDefaultPath(support + "/preferences.json");
    await(LocalStorage::init());
    LocalMemberEntity member;
    member.uid = QStringLiteral("10001");
    member.token = QStringLiteral("demo-session-0001");
    member.name = QStringLiteral("墨舟演示");
    ASSERT_TRUE(await(LocalStorage::setJSON("user_profile", member.toJson())));
    LocalStorage::flushNow();
    LocalStorage::close();
    LocalStorage::setDefaultPath({});

    // This process is the main window: the same file, already holding a few of the messages.
    di().put<PlatformFolders>(std::make_unique<ChildFolders>(home.path()));
    DesktopDb::bootstrap();
    await(ChatStorage::init(QStringLiteral("10001")));
    await(ChatStorage::instance()->saveMessages({ownMessage(500299), ownMessage(500300)}));
    const QString db = support + "/databases/kavri_chat_10001.db";
    ASSERT_TRUE(QFileInfo::exists(db));

    QProcessEnvironment env = process.processEnvironment();
    for (const char* key :
         {"KAVRI_API_BASE", "KAVRI_PUSH_URL", "KAVRI_IMAGE_HOST", "KAVRI_SHARE_HOST", "KAVRI_WEB_BASE"})
        env.insert(key, qEnvironmentVariable(key));
    process.setProcessEnvironment(env);
    const ContentRef ref(ContentType::messageChat, "10002", QStringLiteral("私信"), std::nullopt,
                         QStringLiteral("/message/chat"), {{"uid", "10002"}});
    process.start(KAVRI_PROGRAM_PATH, {ReaderWindow::launchArgument(ref)});
    ASSERT_TRUE(process.waitForStarted());

    const auto count = [&](const QString& where) {
        sqlite3* raw = nullptr;
        QString out;
        if (sqlite3_open_v2(db.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(raw, 2000);
            sqlite3_stmt* s = nullptr;
            const QByteArray sql = ("SELECT COUNT(*) FROM chat_message WHERE " + where).toUtf8();
            if (sqlite3_prepare_v2(raw, sql.constData(), -1, &s, nullptr) == SQLITE_OK &&
                sqlite3_step(s) == SQLITE_ROW)
                out = QString::number(sqlite3_column_int64(s, 0));
            sqlite3_finalize(s);
        }
        sqlite3_close(raw);
        return out;
    };
    // The reader's sync fills the store the main window reads: the whole history, each message once.
    EXPECT_TRUE(waitUntil(
        [&] {
            log += QString::fromUtf8(process.readAll());
            return count("conversation_id = '10001_10002'") == "300";
        },
        20000))
        << log.toStdString();
    EXPECT_EQ(count("e_id IN (500299, 500300)"), "2");

    // A push both windows receive, and the main window writing a batch meanwhile: nothing lost,
    // nothing doubled.
    ASSERT_TRUE(waitUntil([&] { return service.pushBound("10001"); }, 15000));
    QList<MessageChatEntity> batch;
    for (qint64 eid = 700001; eid <= 700200; ++eid)
        batch.append(ownMessage(eid));
    auto writing = ChatStorage::instance()->saveMessages(batch);
    for (int i = 1; i <= 10; ++i)
        service.push({{"action", "send"}, {"frame", pushedText(QString::number(600000 + i))}});
    await(std::move(writing));
    MessageChatEntity both = ownMessage(600001);
    both.mbr_id = QStringLiteral("10002");
    both.to = QStringLiteral("10001");
    await(ChatStorage::instance()->saveMessage(both));
    EXPECT_TRUE(waitUntil(
        [&] {
            log += QString::fromUtf8(process.readAll());
            return count("e_id BETWEEN 600001 AND 600010") == "10";
        },
        15000))
        << log.toStdString();
    EXPECT_EQ(count("conversation_id = '10001_10002'"), "510");
    EXPECT_EQ(count("e_id BETWEEN 700001 AND 700200"), "200");
    log += QString::fromUtf8(process.readAll());
    EXPECT_FALSE(log.contains("聊天数据库没有有效的用户 id")) << log.toStdString();
    EXPECT_FALSE(log.contains("不写入本地")) << log.toStdString();

    await(ChatStorage::switchAccount(std::nullopt));
    di().remove<PlatformFolders>();
}

} // namespace
