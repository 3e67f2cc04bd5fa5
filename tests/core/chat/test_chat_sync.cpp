// History sync against the local service: full sync in slices with progress, cancel, a cursor
// that does not advance, recalls kept, incremental paging, account switches during a sync and
// a process killed in the middle of one.
#include "chat_service_fixture.h"

#include "../api_fakes.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/json/json.h"
#include "kavri_app/json/json_element.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/chat/im/chat_sync_service.h"
#include "support/local_service_fixture.h"
#include "support/log_capture.h"

#include <QProcess>
#include <csignal>
#include <cstdio>

using namespace kavri;
using namespace kavri::testing;

namespace {

class ChatSync : public ChatServiceFixture {
protected:
    void SetUp() override {
        ChatServiceFixture::SetUp();
        if (HasFatalFailure())
            return;
        ChatSyncService::setRetryDelayMs(10);
    }
    void TearDown() override {
        ChatServiceFixture::TearDown();
        ChatSyncService::setRetryDelayMs(1000);
    }

    QVariantList syncRequests() { return service.requestsFor("MSGCHATSYNC"); }
    QList<qint64> afterIds() {
        QList<qint64> out;
        for (const QVariant& r : syncRequests())
            out << r.toMap()["envelope"]
                       .toMap()["Command"]
                       .toMap()["MSGCHATSYNC"]
                       .toMap()["afterEId"]
                       .toLongLong();
        return out;
    }
    QVariantList fullSyncMarks() {
        QVariantList out;
        for (const QVariant& r : service.requestsFor("UPDATEFULLSYNC"))
            out << r.toMap()["envelope"].toMap()["Command"].toMap()["UPDATEFULLSYNC"].toMap()["IsFullSync"];
        return out;
    }
    bool sync(
        const QString& conversation, QList<int>* progress = nullptr,
        std::function<bool()> cancelled = [] { return false; }) {
        ChatSyncService s(&ApiService::instance());
        return await(s.syncConversation(
            conversation,
            [progress](int total) {
                if (progress)
                    progress->append(total);
            },
            cancelled));
    }
    QString row(const QString& conversation, const QString& columns) {
        return RawDb(dbPath()).value(
            "SELECT " + columns + " FROM chat_conversation WHERE conversation_id = '" + conversation + "'");
    }
};

TEST_F(ChatSync, AnEmptyHistoryIsSyncedAtOnce) {
    QList<int> progress;
    EXPECT_FALSE(sync("10001_10009", &progress));
    EXPECT_EQ(afterIds(), QList<qint64>({0}));
    EXPECT_TRUE(progress.isEmpty());
    EXPECT_EQ(fullSyncMarks(), QVariantList({1}));
}

TEST_F(ChatSync, FourHundredFiftyMessagesArriveInSlicesWithOneProgressCallEach) {
    service.control("/_test/state", {{"chat_generate", QVariantMap{{"partner", "10008"}, {"count", 450}}}});
    QList<int> progress;
    EXPECT_TRUE(sync("10001_10008", &progress));
    EXPECT_EQ(progress, QList<int>({200, 400, 450}));
    EXPECT_EQ(afterIds().size(), 3);
    EXPECT_EQ(afterIds().first(), 0);
    EXPECT_EQ(await(store()->getMessageCount("10001_10008")), 450);
    EXPECT_EQ(row("10001_10008", "chat_history_synced"), "1");
    EXPECT_EQ(row("10001_10008", "sync_cursor_eid"), row("10001_10008", "last_msg_eid"));
    EXPECT_EQ(fullSyncMarks(), QVariantList({1}));

    // One answer of 450 is written as three slices and reported once.
    await(ChatStorage::switchAccount(QStringLiteral("10001")));
    RawDb(dbPath()).exec("DELETE FROM chat_message; DELETE FROM chat_conversation");
    service.control("/_test/state", {{"chat_sync_page_size", 500}});
    progress.clear();
    EXPECT_TRUE(sync("10001_10008", &progress));
    EXPECT_EQ(progress, QList<int>({450}));
    EXPECT_EQ(await(store()->getMessageCount("10001_10008")), 450);
}

TEST_F(ChatSync, ACancelledSyncKeepsWhatItSavedButIsNotMarkedSynced) {
    service.control("/_test/state", {{"chat_generate", QVariantMap{{"partner", "10008"}, {"count", 450}}}});
    QList<int> progress;
    EXPECT_TRUE(sync("10001_10008", &progress, [&progress] { return !progress.isEmpty(); }));
    EXPECT_EQ(progress, QList<int>({200}));
    EXPECT_EQ(syncRequests().size(), 1);
    EXPECT_EQ(row("10001_10008", "chat_history_synced"), "0");
    EXPECT_TRUE(fullSyncMarks().isEmpty());
    EXPECT_EQ(await(store()->getMessageCount("10001_10008")), 200);
}

TEST_F(ChatSync, ACursorThatDoesNotAdvanceEndsTheLoop) {
    LogCapture log;
    service.fault(
        {{"command", "MSGCHATSYNC"},
         {"times", 20},
         {"contentType", "application/json"},
         {"body",
          R"({"Result":1,"Message":"成功","Data":{"list":[],"sync_cursor_eid":"abc","has_more":true}})"}});
    EXPECT_FALSE(sync("10001_10002"));
    EXPECT_EQ(syncRequests().size(), 1);
    EXPECT_TRUE(log.contains("游标没有前进"));
    EXPECT_TRUE(fullSyncMarks().isEmpty());

    // A failed answer is no end of the history either.
    service.reset();
    service.fault({{"command", "MSGCHATSYNC"}, {"status", 500}, {"body", "oops"}});
    EXPECT_FALSE(sync("10001_10002"));
    EXPECT_TRUE(fullSyncMarks().isEmpty());
    EXPECT_NE(row("10001_10002", "COALESCE(chat_history_synced, 0)"), "1");
}

// A page of long messages is read where every long answer is, off the UI thread, and each
// message is kept whole in the store: an entry that is no message is told from the worker that
// read the page, and costs only itself.
TEST_F(ChatSync, APageOfLongMessagesIsReadOffTheUiThreadAndKeptWhole) {
    const auto seeded = await(ApiService::instance().call<QVariant>(
        "MSGCHATSYNC", {{"conversationId", "10001_10002"}, {"afterEId", 0}}, CommandOptions::ofVersion(3)));
    ASSERT_TRUE(seeded);
    QVariantList list = seeded->toMap().value("list").toList().mid(0, 8);
    ASSERT_EQ(list.size(), 8);
    for (int i = 0; i < list.size(); ++i) {
        QVariantMap m = list[i].toMap();
        m.insert("type", "text");
        m.insert("content", QString(100'000, QChar(u'长')) + QString::number(i));
        list[i] = m;
    }
    list.insert(3, 7);
    QVariantMap data = seeded->toMap();
    data.insert("list", list);
    data.insert("has_more", false);
    const QByteArray body = json::write(QVariantMap{{"Result", 1}, {"Message", "成功"}, {"Data", data}});
    service.reset();
    service.fault(
        {{"command", "MSGCHATSYNC"}, {"times", 1}, {"contentType", "application/json"}, {"body", body}});
    LogCapture log;
    EXPECT_TRUE(sync("10001_10002"));
    EXPECT_EQ(log.count("同步到的聊天消息无法读取"), 1);
    EXPECT_EQ(log.countFromOtherThreads("同步到的聊天消息无法读取"), 1);
    EXPECT_EQ(await(store()->getMessageCount("10001_10002")), 8);
    EXPECT_EQ(RawDb(dbPath()).value("SELECT MIN(length(content)) FROM chat_message"), "100001");
}

TEST_F(ChatSync, ASyncPageAfterARecallKeepsItRecalledAndIncrementalSyncPagesOn) {
    EXPECT_TRUE(sync("10001_10002"));
    EXPECT_EQ(await(store()->getMessageCount("10001_10002")), 300);
    // Seeded recalls arrive recalled.
    EXPECT_EQ(RawDb(dbPath()).value("SELECT is_undo FROM chat_message WHERE e_id = 500012"), "1");
    await(store()->undoMessage("500002"));
    RawDb(dbPath()).exec("UPDATE chat_conversation SET chat_history_synced = 0");
    EXPECT_TRUE(sync("10001_10002"));
    EXPECT_EQ(RawDb(dbPath()).value("SELECT is_undo FROM chat_message WHERE e_id = 500002"), "1");

    // A cleared conversation receiving new history: paged on while has_more, and shown again.
    await(store()->deleteConversationData("10001_10002"));
    service.reset();
    service.control("/_test/state", {{"chat_generate", QVariantMap{{"partner", "10002"}, {"count", 450}}}});
    EXPECT_TRUE(sync("10001_10002"));
    EXPECT_EQ(afterIds(), QList<qint64>({500300, 500621, 500821}));
    EXPECT_EQ(await(store()->getMessageCount("10001_10002")), 450);
    EXPECT_EQ(row("10001_10002", "chat_cleared"), "0");
    EXPECT_TRUE(fullSyncMarks().isEmpty());
}

TEST_F(ChatSync, ASwitchOfAccountDuringASyncWritesNothingIntoTheNewFile) {
    // The answer is held until the switch is done: a delay could run out first on a loaded
    // machine, and the sync would then end before the switch.
    service.fault({{"command", "MSGCHATSYNC"}, {"hold", true}});
    ChatSyncService s(&ApiService::instance());
    auto running = s.syncConversation("10001_10002", {}, [] { return false; });
    ASSERT_TRUE(waitUntil([&] { return !service.requestsFor("MSGCHATSYNC").isEmpty(); }));
    await(ChatStorage::switchAccount(QStringLiteral("20002")));
    EXPECT_EQ(service.release(), 1);
    EXPECT_FALSE(await(std::move(running)));
    EXPECT_EQ(RawDb(dbPath("20002")).value("SELECT COUNT(*) FROM chat_message"), "0");
    EXPECT_EQ(RawDb(dbPath("20002")).value("SELECT COUNT(*) FROM chat_conversation"), "0");
    EXPECT_EQ(RawDb(dbPath()).value("SELECT COUNT(*) FROM chat_message"), "0");
}

// The chat that started a sync or the image check may close while it runs, and its service
// object with it; what was started still ends as it would have.
TEST_F(ChatSync, ASyncAndACheckEndAfterTheirServiceWent) {
    service.control("/_test/state", {{"chat_generate", QVariantMap{{"partner", "10008"}, {"count", 450}}}});
    auto s = std::make_unique<ChatSyncService>(&ApiService::instance());
    auto running = s->syncConversation("10001_10008", {}, [] { return false; });
    s.reset();
    EXPECT_TRUE(await(std::move(running)));
    EXPECT_EQ(afterIds().size(), 3);
    EXPECT_EQ(await(store()->getMessageCount("10001_10008")), 450);
    EXPECT_EQ(fullSyncMarks(), QVariantList({1}));

    // Every picture copied (here: none left), so the check has the server told.
    ASSERT_TRUE(RawDb(dbPath()).exec("DELETE FROM chat_message WHERE type = 'image'"));
    s = std::make_unique<ChatSyncService>(&ApiService::instance());
    auto check = s->checkAndMarkFullSync("10001_10008");
    s.reset();
    await(std::move(check));
    EXPECT_EQ(fullSyncMarks(), QVariantList({1, 2}));
}

// A sync page is read through the thread's reusable parser. An ordinary page leaves it for the
// next one; a page of long messages leaves none of its size behind (its buffers stayed resident
// after the chat closed, for the rest of the session), while each message keeps its whole text.
TEST(ChatSyncPageRead, APageOfLongMessagesLeavesTheParserNoBuffersOfItsSize) {
    struct Case {
        const char* what;
        int messages;
        qsizetype length;
        bool parserKept;
    };
    for (const Case& c : {Case{"ordinary", 20, 40, true}, Case{"long", 30, 100'000, false}}) {
        SCOPED_TRACE(c.what);
        JsonDocument::releaseThreadParser();
        QVariantList list;
        for (int i = 1; i <= c.messages; ++i)
            list << QVariantMap{{"eId", QString::number(i)},
                                {"ConversationId", "10001_10008"},
                                {"type", "txt"},
                                {"content", QString(c.length, QChar(u'长'))}};
        const QByteArray text = json::write(QVariantMap{{"list", list}, {"has_more", false}});
        ChatSyncPage page;
        {
            JsonDocument document;
            ASSERT_TRUE(document.parse(text));
            page = ChatSyncPage::fromJson(document.root());
        }
        ASSERT_EQ(page.list.size(), c.messages);
        EXPECT_EQ(page.list.last().content.value_or(QString()).size(), c.length);
        const std::size_t kept = JsonDocument::threadParserCapacity();
        if (c.parserKept) {
            EXPECT_GT(kept, 0u);
        }
        EXPECT_LE(kept, std::size_t(1) << 20) << "the parser keeps buffers for " << kept << " bytes";
    }
}

// The child half of the next test: saves sync slices of 200 for ever, naming each one done.
TEST(ChatSyncCrash, Child) {
    const QString folder = qEnvironmentVariable("KAVRI_CHAT_CRASH_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the child of SyncKilledMidwayLeavesWholeSlices";
    di().put<PlatformFolders>(std::make_unique<FixedFolders>(folder));
    DesktopDb::bootstrap();
    await(ChatStorage::init(QStringLiteral("10001")));
    for (qint64 slice = 0;; ++slice) {
        QList<MessageChatEntity> list;
        for (int i = 0; i < 200; ++i) {
            MessageChatEntity m;
            m.eId = QString::number(slice * 200 + i + 1);
            m.ConversationId = QStringLiteral("10001_10002");
            m.mbr_id = QStringLiteral("10002");
            m.to = QStringLiteral("10001");
            m.type = QStringLiteral("txt");
            m.content = QStringLiteral("第 %1 条").arg(i);
            list.append(m);
        }
        await(ChatStorage::instance()->saveMessages(list, false));
        printf("slice %lld\n", slice);
        fflush(stdout);
    }
}

TEST(ChatSyncCrash, SyncKilledMidwayLeavesWholeSlices) {
    QTemporaryDir folder;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KAVRI_CHAT_CRASH_DIR", folder.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ChatSyncCrash.Child"});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray out;
    ASSERT_TRUE(waitUntil(
        [&] {
            out += child.readAllStandardOutput();
            return out.count("slice") >= 5;
        },
        20000));
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished();
    RawDb raw(folder.path() + "/support/databases/kavri_chat_10001.db");
    EXPECT_EQ(raw.value("PRAGMA integrity_check"), "ok");
    const qint64 count = raw.value("SELECT COUNT(*) FROM chat_message").toLongLong();
    EXPECT_GE(count, 5 * 200);
    EXPECT_EQ(count % 200, 0);
    EXPECT_EQ(raw.value("SELECT last_msg_eid FROM chat_conversation").toLongLong(), count);
}

} // namespace
