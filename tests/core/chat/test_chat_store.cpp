// The chat database and store on real SQLite files in a scratch folder: the schema, the row
// forms, the summary upkeep, recalls, the clean-up and account switches.
#include "chat_fixture.h"

#include "kavri_app/utils/chat/im/chat_image_cache.h"
#include "support/local_service_fixture.h"
#include "support/log_capture.h"

#include "kavri_app/platform/clock.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif
#include <ctime>
#include <stdexcept>
#include <vector>

using namespace kavri;
using namespace kavri::testing;

namespace {

class ChatStore : public ChatFixture {};

QCoro::Task<void> saveOne(std::shared_ptr<ChatStorage> s, MessageChatEntity m) {
    co_await s->saveMessage(m);
}
QCoro::Task<void> saveMany(std::shared_ptr<ChatStorage> s, QList<MessageChatEntity> list) {
    co_await s->saveMessages(list, false);
}

QCoro::Task<void> orderedJob(std::shared_ptr<ChatConnection> c, int i, QList<int>* order) {
    auto job = [i](SqliteDb& db) {
        if (i % 7 == 3)
            throw std::runtime_error("job failed");
        // Some jobs with a little work of their own between short ones.
        return i % 2 ? db.prepare("SELECT COUNT(*) FROM chat_message").scalarInt() : qint64(i);
    };
    try {
        co_await c->run(job);
        order->append(i);
    } catch (const std::runtime_error&) {
        order->append(-i);
    }
}

TEST_F(ChatStore, ANewFileHasTheSchemaAndAReopenedOneCreatesNothing) {
    RawDb raw(dbPath());
    ASSERT_TRUE(raw.ok());
    EXPECT_EQ(
        raw.column(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"),
        QStringList({"chat_conversation", "chat_image_cache", "chat_message"}));
    EXPECT_EQ(
        raw.column(
            "SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE 'sqlite_%' ORDER BY name"),
        QStringList({"idx_img_cache_conv", "idx_img_cache_eid", "idx_img_cache_url", "idx_msg_conv_eid",
                     "idx_msg_delivery", "idx_msg_type"}));
    EXPECT_EQ(raw.value("PRAGMA user_version"), "1");
    EXPECT_EQ(raw.value("PRAGMA journal_mode"), "wal");
    const QStringList before = raw.column("SELECT sql FROM sqlite_master ORDER BY name");

    // A file the store did not create this time is used as it stands.
    await(ChatStorage::switchAccount(std::nullopt));
    ASSERT_TRUE(raw.exec("CREATE TABLE marker (x)"));
    await(ChatStorage::switchAccount(QStringLiteral("10001")));
    await(store()->getConversations());
    QStringList after = raw.column("SELECT sql FROM sqlite_master WHERE name != 'marker' ORDER BY name");
    EXPECT_EQ(after, before);
    EXPECT_EQ(raw.value("PRAGMA user_version"), "1");
}

#ifdef Q_OS_UNIX
// The account's messages are the user's alone: the file and its log files are 0600 in a 0700
// folder, whatever the process's file-creation mask, also for a file an earlier version made.
TEST_F(ChatStore, TheFileAndItsLogFilesArePrivate) {
    const auto mode = [](const QString& path) -> int {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    await(ChatStorage::switchAccount(std::nullopt));
    const mode_t mask = ::umask(022);
    for (const char* uid : {"10007", "10008"}) {
        SCOPED_TRACE(uid);
        const QString path = dbPath(QString::fromLatin1(uid));
        if (QString::fromLatin1(uid) == "10008") {
            // Left readable by others by an earlier version.
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
            sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE t (x); INSERT INTO t VALUES (1)", nullptr,
                         nullptr, nullptr);
            sqlite3_close(db);
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
        }
        await(ChatStorage::switchAccount(QString::fromLatin1(uid)));
        MessageChatEntity m = msg(700001);
        m.ConversationId = QString::fromLatin1(uid) + "_10002";
        m.mbr_id = QString::fromLatin1(uid);
        await(saveOne(store(), m));
        EXPECT_EQ(mode(QFileInfo(path).absolutePath()), 0700);
        EXPECT_EQ(mode(path), 0600);
        EXPECT_EQ(mode(path + "-wal"), 0600);
        EXPECT_EQ(mode(path + "-shm"), 0600);
        await(ChatStorage::switchAccount(std::nullopt));
    }
    ::umask(mask);
}
#endif

TEST_F(ChatStore, NoFileIsOpenedWithoutAValidUserId) {
    for (const std::optional<QString>& uid :
         {std::optional<QString>(), std::optional<QString>(""), std::optional<QString>("null"),
          std::optional<QString>("../x"), std::optional<QString>("a/b"), std::optional<QString>("10001\n"),
          std::optional<QString>(QString(65, u'1'))}) {
        await(ChatStorage::switchAccount(uid));
        EXPECT_FALSE(ChatStorage::currentUid());
        EXPECT_THROW(await(store()->getConversations()), ChatAccountError);
    }
    const QStringList files = QDir(root.path() + "/support/databases").entryList({"*.db"});
    EXPECT_EQ(files, QStringList({"kavri_chat_10001.db"}));
    EXPECT_EQ(ChatStorage::getChatDatabaseSize(), 0);
}

TEST_F(ChatStore, MessageRowsRoundTripInTheirStoredForm) {
    MessageChatEntity m = msg(41);
    Cites cite;
    cite.eId = QStringLiteral("40");
    cite.content = QStringLiteral("上一条");
    m.to_ulook = true;
    MessageChatEntity quoted = msg(42);
    quoted.cites = QList<Cites>{cite};
    quoted.content = QStringLiteral("画好了🎨✨");
    await(store()->saveMessages({m, quoted}));

    RawDb raw(dbPath());
    EXPECT_EQ(raw.value("SELECT cites_json FROM chat_message WHERE e_id = 41"), "NULL");
    EXPECT_EQ(raw.value("SELECT is_fraud FROM chat_message WHERE e_id = 41"), "1");
    EXPECT_EQ(raw.value("SELECT chat_delivery_status FROM chat_message WHERE e_id = 41"), "1");
    EXPECT_TRUE(raw.value("SELECT cites_json FROM chat_message WHERE e_id = 42").contains("上一条"));
    // Stored as text of five characters, the emoji outside the basic plane whole.
    EXPECT_EQ(raw.value("SELECT length(content) FROM chat_message WHERE e_id = 42"), "5");
    EXPECT_EQ(raw.value("SELECT typeof(title) FROM chat_message WHERE e_id = 42"), "text");

    // A row written by an older client with the text "null" reads back as not recalled.
    ASSERT_TRUE(raw.exec("UPDATE chat_message SET is_undo = 'null' WHERE e_id = 41"));
    const QList<MessageChatEntity> back = await(store()->getMessages("10001_10002", 1));
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0].eId, "42");
    EXPECT_EQ(back[0].cites->first().content, "上一条");
    EXPECT_EQ(back[0].content, QStringLiteral("画好了🎨✨"));
    EXPECT_EQ(back[1].IsUndo, "0");
    EXPECT_FALSE(back[1].cites);
    EXPECT_EQ(back[1].to_ulook, true);
    EXPECT_EQ(back[1].content, "你好");

    // Ids that are no positive integer are skipped and logged, never stored under 0.
    LogCapture log;
    MessageChatEntity bad = msg(1);
    bad.eId = QStringLiteral("abc");
    MessageChatEntity zero = msg(1);
    zero.eId = QStringLiteral("0");
    await(store()->saveMessages({bad, zero}));
    EXPECT_EQ(raw.value("SELECT COUNT(*) FROM chat_message"), "2");
    EXPECT_EQ(raw.value("SELECT COUNT(*) FROM chat_message WHERE e_id <= 0"), "0");
    EXPECT_EQ(log.count("不是正整数"), 2);
}

TEST_F(ChatStore, PreviewTextByKind) {
    const QString fifty(50, QChar(u'字'));
    struct Case {
        QString type;
        QString content;
        QString preview;
    } cases[] = {
        {"txt", fifty, fifty},
        {"txt", fifty + "多", fifty + "..."},
        {"autoreply", "🙂" + QString(49, QChar(u'a')), "🙂" + QString(48, QChar(u'a')) + "..."},
        {"image", "x", "[图片]"},
        {"character", "", "[OC角色卡片]"},
        {"order", "", "[订单卡片]"},
        {"postponed", "", "[延期卡片]"},
        {"refundnotice", "", "[退款通知]"},
        {"mbPlanFirst", "", "[企划开始]"},
        {"mbPlan", "", "[企划进度]"},
        {"chatPlan", "", "[聊天企划]"},
        {"portfolio", "", "[作品集]"},
        {"manga", "", "[漫画]"},
        {"newKind", "服务器的新消息", "服务器的新消息"},
        {"newKind", "", "[消息]"},
    };
    for (const Case& c : cases) {
        MessageChatEntity m = msg(1);
        m.type = c.type;
        m.content = c.content;
        EXPECT_EQ(ChatStorage::buildLastMsg(m), c.preview) << c.type.toStdString();
    }
}

TEST_F(ChatStore, TheSummaryNeverMovesBackUnderInterleavedPushAndSync) {
    auto s = store();
    // A push of the newest message and a sync slice of older ones, handed in together.
    QList<MessageChatEntity> older;
    for (int i = 1; i <= 9; ++i)
        older.append(msg(i, "10002", QStringLiteral("旧消息 %1").arg(i)));
    MessageChatEntity newest = msg(10, "10002", "最新的推送", false);
    auto push = saveOne(s, newest);
    auto sync = saveMany(s, older);
    await(std::move(push));
    await(std::move(sync));
    await(s->saveMessages({msg(3, "10002", "重复的旧页")}));

    auto row = await(s->getConversation("10001_10002"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->lastMsgEid, "10");
    EXPECT_EQ(row->lastMsg, "最新的推送");
    EXPECT_EQ(row->selfUid, "10001");
    EXPECT_EQ(row->targetUid, "10002");
    EXPECT_EQ(row->unreadCount, 0);
    EXPECT_EQ(row->chatHistorySynced, 0);
    EXPECT_FALSE(row->syncCursorEid);

    // An older message still revives a cleared conversation when asked to, and moves nothing.
    await(s->deleteConversationData("10001_10002"));
    await(s->saveMessages({msg(11, "10002", "清空后")}, false));
    EXPECT_EQ(await(s->getConversation("10001_10002"))->chatCleared, 1);
    await(s->saveMessages({msg(5, "10002", "旧")}, true));
    row = await(s->getConversation("10001_10002"));
    EXPECT_EQ(row->chatCleared, 0);
    EXPECT_EQ(row->lastMsgEid, "11");
    EXPECT_EQ(row->lastMsg, "清空后");
}

TEST_F(ChatStore, ARecallIsNeverUndoneAndAnEarlyRecallWaitsForItsMessage) {
    auto s = store();
    await(s->saveMessages({msg(7), msg(6)}));
    await(s->undoMessage("7"));
    await(s->saveMessages({msg(7)})); // a later sync page still says "0"
    await(s->saveMessage(msg(7)));    // and so does a push
    await(s->undoMessage("8"));       // the recall arrives first
    await(s->saveMessage(msg(8)));
    RawDb raw(dbPath());
    EXPECT_EQ(raw.column("SELECT is_undo FROM chat_message ORDER BY e_id"), QStringList({"0", "1", "1"}));
}

TEST_F(ChatStore, PagesOfTwentyNewestFirst) {
    QList<MessageChatEntity> all;
    for (int i = 1; i <= 45; ++i)
        all.append(msg(i));
    all.append(msg(100, "10003"));
    await(store()->saveMessages(all));
    const auto third = await(store()->getMessages("10001_10002", 3));
    ASSERT_EQ(third.size(), 5);
    EXPECT_EQ(third.first().eId, "5");
    EXPECT_EQ(await(store()->getMessageCount("10001_10002")), 45);
    EXPECT_EQ(await(store()->getTotalMessageCount()), 46);
    const auto list = await(store()->getConversations());
    ASSERT_EQ(list.size(), 2);
}

// The page below a message: the twenty just older in its own conversation, newest first, at any
// depth and across gaps in the ids; nothing below the oldest.
TEST_F(ChatStore, ThePageBelowAMessageIsTheTwentyJustOlderInItsConversation) {
    QList<MessageChatEntity> all;
    for (int i = 1; i <= 45; ++i)
        all.append(msg(i * 2)); // even ids: the message asked below need not be stored
    all.append(msg(41, "10003"));
    all.append(msg(39, "10003"));
    await(store()->saveMessages(all));
    const struct {
        qint64 below;
        int size;
        QString first, last;
    } cases[] = {
        {91, 20, "90", "52"},                     // the newest page, from above the newest message
        {52, 20, "50", "12"},                     // from a stored message: it is not read again
        {41, 20, "40", "2"},  {12, 5, "10", "2"}, // the oldest, short
        {2, 0, {}, {}},                           // nothing older
    };
    for (const auto& c : cases) {
        const auto page = await(store()->getMessagesBefore("10001_10002", c.below));
        ASSERT_EQ(page.size(), c.size) << c.below;
        if (c.size == 0)
            continue;
        EXPECT_EQ(page.first().eId, c.first) << c.below;
        EXPECT_EQ(page.last().eId, c.last) << c.below;
        EXPECT_TRUE(std::all_of(page.begin(), page.end(), [](const MessageChatEntity& m) {
            return m.ConversationId == "10001_10002";
        }));
    }
}

TEST_F(ChatStore, AFaultInTheMiddleOfACleanUpLeavesNothingHalfDone) {
    auto s = store();
    await(s->saveMessages({msg(20), msg(21)}));
    await(s->updateSyncCursorEid("10001_10002", "19"));
    auto cache = ChatImageCache::instance();
    const auto copy = await(cache->cacheImage("10001_10002", "21", QByteArray("picture"), "demo/cover.jpg"));
    ASSERT_TRUE(copy);

    RawDb raw(dbPath());
    ASSERT_TRUE(raw.exec(
        "CREATE TRIGGER boom BEFORE DELETE ON chat_image_cache BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    EXPECT_ANY_THROW(await(s->deleteConversationData("10001_10002")));
    EXPECT_EQ(raw.value("SELECT COUNT(*) FROM chat_message"), "2");
    EXPECT_EQ(raw.value("SELECT chat_cleared || '/' || sync_cursor_eid || '/' || chat_history_synced || '/' "
                        "|| last_msg_eid"
                        " FROM chat_conversation"),
              "0/19/0/21");
    EXPECT_TRUE(QFileInfo::exists(*copy));
    EXPECT_EQ(raw.value("SELECT COUNT(*) FROM chat_image_cache"), "1");

    ASSERT_TRUE(raw.exec("DROP TRIGGER boom"));
    EXPECT_EQ(await(s->deleteConversationData("10001_10002")), 7);
    EXPECT_EQ(raw.value("SELECT COUNT(*) FROM chat_message"), "0");
    EXPECT_EQ(raw.value("SELECT chat_cleared || '/' || sync_cursor_eid || '/' || chat_history_synced || '/' "
                        "|| last_msg_eid"
                        " || '/' || last_msg || '/' || last_msg_time FROM chat_conversation"),
              "1/21/1/0//");
    EXPECT_FALSE(QFileInfo::exists(*copy));
    EXPECT_FALSE(cache->getLocalPathSync("21", "demo/cover.jpg"));
    EXPECT_TRUE(await(s->getConversations()).isEmpty());

    // A conversation without messages: cleared and blanked, but neither cursor nor synced.
    await(s->saveMessages({msg(30, "10003")}));
    await(s->dao().deleteMessagesByConversation("10001_10003"));
    await(s->deleteConversationData("10001_10003"));
    EXPECT_EQ(
        raw.value(
            "SELECT chat_cleared || '/' || COALESCE(sync_cursor_eid, 'none') || '/' || chat_history_synced"
            " FROM chat_conversation WHERE conversation_id = '10001_10003'"),
        "1/none/0");
}

// Every field of a message, with an unset field and a null text told apart.
QStringList fieldsOf(const MessageChatEntity& m) {
    auto text = [](const char* name, const std::optional<QString>& v) {
        return QString::fromLatin1(name) + u'=' +
               (!v            ? QStringLiteral("<unset>")
                : v->isNull() ? QStringLiteral("<null>")
                              : *v);
    };
    QStringList out{text("eId", m.eId),
                    text("ConversationId", m.ConversationId),
                    text("mbr_id", m.mbr_id),
                    text("mbr_FirstName", m.mbr_FirstName),
                    text("to", m.to),
                    text("type", m.type),
                    text("content", m.content),
                    text("title", m.title),
                    text("imgUrl", m.imgUrl),
                    text("extendId", m.extendId),
                    text("extendFrom", m.extendFrom),
                    text("IsUndo", m.IsUndo),
                    text("is_look", m.is_look),
                    text("dayTime", m.dayTime),
                    text("AccTime", m.AccTime),
                    text("vdate", m.vdate),
                    QStringLiteral("to_ulook=") +
                        (m.to_ulook ? QString::number(int(*m.to_ulook)) : QStringLiteral("<unset>"))};
    const auto row = m.toLocalRow(QString());
    for (int i = 17; row && i <= 21; ++i)
        out << MessageChatEntity::localColumns().at(i) + u'=' + row->at(i).toString();
    out << QStringLiteral("lists set=%1%2%3%4%5")
               .arg(bool(m.cites))
               .arg(bool(m.planInfo))
               .arg(bool(m.portfolioInfo))
               .arg(bool(m.mangaInfo))
               .arg(bool(m.character));
    return out;
}

TEST_F(ChatStore, APageReadsEveryKindOfRowAsTheRowFormReadsIt) {
    MessageChatEntity image = msg(2, "10002", QString(), false);
    image.type = QStringLiteral("image");
    image.imgUrl = QStringLiteral("https://img.example/a.png");
    MessageChatEntity quoted = msg(3, "10002", QStringLiteral("引用一下🎨"));
    Cites cite;
    cite.eId = QStringLiteral("1");
    cite.content = QStringLiteral("原话");
    quoted.cites = QList<Cites>{cite};
    MessageChatEntity fraud = msg(4, "10002", QStringLiteral("可疑"), false);
    fraud.to_ulook = true;
    QList<MessageChatEntity> all{msg(1), image, quoted, fraud};
    for (int i = 5; i <= 12; ++i)
        all.append(msg(i, "10002", QStringLiteral("第 %1 条").arg(i), i % 2 == 0));
    await(store()->saveMessages(all));
    await(store()->undoMessage("5"));

    // Values no save of ours writes, as an older or foreign writer could leave them.
    RawDb raw(dbPath());
    for (const char* sql :
         {"UPDATE chat_message SET is_undo = 'null' WHERE e_id = 6",
          "UPDATE chat_message SET is_undo = NULL, is_look = NULL, mbr_first_name = NULL WHERE e_id = 7",
          "UPDATE chat_message SET title = x'e4bda0', img_url = 12 WHERE e_id = 8",
          "UPDATE chat_message SET is_fraud = 'yes' WHERE e_id = 9",
          "UPDATE chat_message SET is_fraud = 1.5, plan_info_json = '' WHERE e_id = 10",
          "UPDATE chat_message SET manga_info_json = 'not json' WHERE e_id = 11"})
        ASSERT_TRUE(raw.exec(QString::fromLatin1(sql))) << sql;

    const QList<MessageChatEntity> page = await(store()->getMessages("10001_10002", 1));
    ASSERT_EQ(page.size(), 12);
    const QString columns = MessageChatEntity::localColumns().join(QStringLiteral(", "));
    for (const MessageChatEntity& m : page) {
        const QVariantList row = raw.values(QStringLiteral("SELECT %1 FROM chat_message WHERE e_id = %2")
                                                .arg(columns, m.eId.value_or(QString())));
        EXPECT_EQ(fieldsOf(m), fieldsOf(MessageChatEntity::fromLocalRow(row))) << m.eId->toStdString();
    }
    EXPECT_EQ(page[7].IsUndo, "1");                 // e_id 5, recalled
    EXPECT_EQ(page[6].IsUndo, "0");                 // "null"
    EXPECT_EQ(page[5].is_look, "0");                // NULL
    EXPECT_EQ(page[4].title, QStringLiteral("你")); // bytes
    EXPECT_EQ(page[9].cites->first().content, "原话");
    EXPECT_EQ(page[8].to_ulook, true);
}

TEST_F(ChatStore, TheListReadsEachConversationAsTheSingleReadDoes) {
    auto s = store();
    await(s->saveMessages({msg(1, "10002"), msg(2, "10002", "收到", false)}));
    await(s->saveMessages({msg(3, "10003", QString(60, QChar(u'长')))}));
    await(s->saveMessages({msg(4, "10004", "同步过的")}));
    await(s->updateSyncCursorEid("10001_10004", "4"));
    await(s->setChatHistorySynced("10001_10004"));
    await(s->saveMessages({msg(5, "10005")}));
    await(s->deleteConversationData("10001_10005")); // cleared: not listed
    LocalConversationModel bare;
    bare.conversationId = QStringLiteral("10001_10006");
    bare.selfUid = QStringLiteral("10001");
    bare.targetUid = QStringLiteral("10006");
    await(s->dao().insertConversation(bare)); // no message yet: NULL summary
    RawDb raw(dbPath());
    ASSERT_TRUE(raw.exec("UPDATE chat_conversation SET unread_count = 3, last_msg_eid = -9223372036854775808,"
                         " sync_cursor_eid = 9223372036854775807 WHERE conversation_id = '10001_10003'"));
    ASSERT_TRUE(
        raw.exec("UPDATE chat_conversation SET last_msg_eid = '77x' WHERE conversation_id = '10001_10002'"));
    // Newest first as SQLite orders the texts (by their bytes: a character beyond U+FFFF after
    // U+FF58), the one without a time last, two of the same time in the order they were stored.
    await(s->saveMessages({msg(7, "10007")}));
    await(s->saveMessages({msg(8, "10008")}));
    for (const QString& sql :
         {QStringLiteral("UPDATE chat_conversation SET last_msg_time = '2026-12-14 ｘ'"
                         " WHERE conversation_id = '10001_10002'"),
          QStringLiteral("UPDATE chat_conversation SET last_msg_time = '2026-12-14 𝑥'"
                         " WHERE conversation_id = '10001_10003'"),
          QStringLiteral("UPDATE chat_conversation SET last_msg_time = '2026-12-14 10:30:00'"
                         " WHERE conversation_id IN ('10001_10007', '10001_10008')")})
        ASSERT_TRUE(raw.exec(sql));

    const QList<LocalConversationModel> list = await(s->getConversations());
    QStringList ids;
    for (const LocalConversationModel& c : list) {
        ids << c.conversationId;
        EXPECT_EQ(c, *await(s->getConversation(c.conversationId))) << c.conversationId.toStdString();
    }
    EXPECT_EQ(ids, QStringList({"10001_10003", "10001_10002", "10001_10007", "10001_10008", "10001_10004",
                                "10001_10006"}));
    QStringList times;
    for (const LocalConversationModel& c : list)
        times << c.lastMsgTime.value_or(QStringLiteral("NULL"));
    EXPECT_EQ(times, raw.column("SELECT COALESCE(last_msg_time, 'NULL') FROM chat_conversation"
                                " WHERE chat_cleared = 0 ORDER BY last_msg_time DESC"));
    const auto third = std::find_if(list.begin(), list.end(), [](const LocalConversationModel& c) {
        return c.conversationId.endsWith("3");
    });
    EXPECT_EQ(third->lastMsgEid, "-9223372036854775808");
    EXPECT_EQ(third->syncCursorEid, "9223372036854775807");
    // Asked again, the list is the same (the list remembers its size for the next one).
    EXPECT_EQ(await(s->getConversations()), list);
}

TEST(ChatRowTime, IsTheLocalTimeInIsoFormWithMilliseconds) {
    const QByteArray oldTz = qgetenv("TZ");
    auto* manual = static_cast<ManualClock*>(di().put<Clock>(std::make_unique<ManualClock>(0)));
    for (const char* zone : {"UTC", "Asia/Shanghai", "America/New_York", "Asia/Kathmandu"}) {
        qputenv("TZ", zone);
        tzset();
        for (const qint64 ms :
             {qint64(0), qint64(7), qint64(-1), qint64(1'700'000'000'555),
              qint64(1'710'054'000'000) /* a spring-forward night */, qint64(951'825'600'000),
              qint64(253'402'300'799'999) /* the last millisecond of year 9999 */}) {
            manual->set(ms);
            EXPECT_EQ(localIsoNow(),
                      QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().toString(Qt::ISODateWithMs))
                << zone << " " << ms;
        }
    }
    di().remove<Clock>();
    if (oldTz.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldTz);
    tzset();
}

// The list reads its rows by position: each text reads as the single read (QString::fromUtf8)
// reads it, odd bytes and all, NULL apart from empty.
TEST_F(ChatStore, TheListsTextsReadAsTheSingleRead) {
    auto s = store();
    RawDb raw(dbPath());
    // Many rows, and one long text.
    ASSERT_TRUE(raw.exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
        " INSERT INTO chat_conversation (conversation_id, self_uid, target_uid, last_msg, last_msg_time,"
        " last_msg_eid, unread_count, created_at, updated_at) SELECT '10001_' || (30000 + i), '10001',"
        " CAST(30000 + i AS TEXT), '第 ' || i || ' 条消息，' || hex(randomblob(i % 40)),"
        " '2026-12-14 10:' || printf('%02d', i % 60), i, i % 3, '2026-12-14T10:00:00.000',"
        " '2026-12-14T10:00:' || printf('%02d', i % 60) || '.000' FROM n"));
    const struct {
        int row;
        const char* lastMsg; // an SQL value
    } odd[] = {
        {1, "CAST(X'EFBBBF616263' AS TEXT)"},         // a byte order mark first
        {2, "CAST(X'61FF62' AS TEXT)"},               // a byte that starts nothing
        {3, "CAST(X'6162E4BD' AS TEXT)"},             // a character cut short
        {4, "CAST(X'F09F98806120F0908080' AS TEXT)"}, // beyond U+FFFF
        {5, "CAST(X'6120EDA080' AS TEXT)"},           // a lone surrogate
        {12, "CAST(X'C0806120' AS TEXT)"},            // an overlong character
        {6, "CAST(X'F4908080EFBFBF' AS TEXT)"},       // past U+10FFFF, and U+FFFF
        {7, "''"},
        {8, "NULL"},
        {9, "printf('%.*c', 20000, 'x')"},
        {10, "CAST(X'61006200' AS TEXT)"}, // zero characters inside
    };
    for (const auto& o : odd)
        ASSERT_TRUE(raw.exec(
            QStringLiteral("UPDATE chat_conversation SET last_msg = %1 WHERE conversation_id = '10001_%2'")
                .arg(QLatin1String(o.lastMsg))
                .arg(30000 + o.row)));
    ASSERT_TRUE(raw.exec("UPDATE chat_conversation SET created_at = '', updated_at = NULL, target_uid = ''"
                         " WHERE conversation_id = '10001_30011'"));

    QList<LocalConversationModel> list = await(s->getConversations());
    ASSERT_EQ(list.size(), 400);
    auto nulls = [](const LocalConversationModel& c) {
        QList<int> out;
        for (const std::optional<QString>* o :
             {&c.lastMsg, &c.lastMsgTime, &c.lastMsgEid, &c.syncCursorEid, &c.createdAt, &c.updatedAt})
            out << (!*o ? 2 : (*o)->isNull() ? 1 : 0);
        out << c.conversationId.isNull() << c.targetUid.isNull();
        return out;
    };
    for (const LocalConversationModel& c : list) {
        const LocalConversationModel single = *await(s->getConversation(c.conversationId));
        EXPECT_EQ(c, single) << c.conversationId.toStdString();
        EXPECT_EQ(nulls(c), nulls(single)) << c.conversationId.toStdString();
    }
    auto at = [&list](int row) {
        return std::find_if(list.begin(), list.end(), [row](const LocalConversationModel& c) {
            return c.conversationId == QStringLiteral("10001_%1").arg(30000 + row);
        });
    };
    EXPECT_EQ(at(4)->lastMsg->size(), 6); // two pairs of surrogates
    EXPECT_EQ(at(9)->lastMsg->size(), 20000);
}

// The log is copied back into the file by the checkpoint thread while the store stays open,
// never grows much past its bound however fast commits follow each other, and is gone once
// the file closes; every row is there after each step.
TEST_F(ChatStore, TheLogIsCopiedBackBesideTheCommitsAndStaysBounded) {
    const QString wal = dbPath() + QStringLiteral("-wal");
    // Every look at the file through a connection of its own that closes at once, so that
    // the store's is the last one when it closes.
    auto value = [this](const char* sql) {
        return RawDb(dbPath()).value(QString::fromUtf8(sql)).toLongLong();
    };
    const qint64 frame = value("PRAGMA page_size") + 24; // a page and its frame header
    auto pagesInLog = [&] { return (QFileInfo(wal).size() - 32) / frame; };
    auto connection = ChatDatabase::connectionFor(QStringLiteral("10001"));
    const qint64 fileBefore = QFileInfo(dbPath()).size();

    // Up to the threshold: nothing is copied back yet, and no commit did it itself.
    qint64 next = 1;
    while (pagesInLog() < ChatConnection::kCheckpointPages)
        await(store()->saveMessage(msg(next++)));
    ASSERT_TRUE(waitUntil([&] { return connection->checkpointStats().background >= 1; }));
    EXPECT_EQ(connection->checkpointStats().inline_, 0);
    EXPECT_GT(QFileInfo(dbPath()).size(), fileBefore);
    EXPECT_EQ(value("SELECT COUNT(*) FROM chat_message"), next - 1);

    // Commits back to back, well past the bound: the log starts over instead of growing.
    const qint64 burst = next + 3 * ChatConnection::kWalPageBound / 4;
    qint64 mostPages = 0;
    while (next < burst) {
        await(store()->saveMessage(msg(next++)));
        mostPages = std::max(mostPages, pagesInLog());
    }
    EXPECT_LE(mostPages, ChatConnection::kWalPageBound + 16);
    EXPECT_EQ(value("SELECT COUNT(*) FROM chat_message"), next - 1);
    EXPECT_EQ(value("SELECT last_msg_eid FROM chat_conversation"), next - 1);

    await(ChatStorage::switchAccount(std::nullopt));
    EXPECT_FALSE(QFileInfo::exists(wal));
    EXPECT_EQ(RawDb(dbPath()).value("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(value("SELECT COUNT(*) FROM chat_message"), next - 1);
}

TEST_F(ChatStore, ASwitchDrainsTheOldFileAndAStaleStoreNeverReachesTheNewOne) {
    auto a = store();
    std::vector<QCoro::Task<void>> pending;
    for (int i = 1; i <= 30; ++i)
        pending.push_back(saveOne(a, msg(i)));
    await(ChatStorage::switchAccount(QStringLiteral("20002")));
    for (auto& t : pending)
        await(std::move(t));
    EXPECT_EQ(RawDb(dbPath()).value("SELECT COUNT(*) FROM chat_message"), "30");

    EXPECT_THROW(await(a->saveMessage(msg(31))), ChatAccountError);
    EXPECT_EQ(store()->uid(), "20002");
    EXPECT_EQ(RawDb(dbPath("20002")).value("SELECT COUNT(*) FROM chat_message"), "0");
    EXPECT_EQ(RawDb(dbPath("20002")).value("SELECT COUNT(*) FROM chat_conversation"), "0");
    EXPECT_GT(ChatStorage::getChatDatabaseSize(), 0);
}

// Results and failures come back to the UI thread in the order the jobs were handed in.
TEST_F(ChatStore, ResultsArriveInTheOrderTheJobsWereHandedIn) {
    await(store()->saveMessages({msg(1), msg(2)}));
    QList<int> order;
    std::vector<QCoro::Task<void>> pending;
    for (int i = 1; i <= 40; ++i)
        pending.push_back(orderedJob(ChatDatabase::connectionFor(QStringLiteral("10001")), i, &order));
    for (auto& t : pending)
        await(std::move(t));
    QList<int> expected;
    for (int i = 1; i <= 40; ++i)
        expected.append(i % 7 == 3 ? -i : i);
    EXPECT_EQ(order, expected);
}

} // namespace
