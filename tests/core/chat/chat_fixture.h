/*
 * Gives a chat test a signed-in account whose files lie in a temporary directory, and a way to
 * read the database behind the store's back. SetUp registers the folders, boots the desktop
 * database, writes the profile and only then opens the store for the same uid. TearDown detaches
 * the store while the folders are still registered, then clears the profile and login. Tests save
 * messages built by msg() through store() and open dbPath() with RawDb to see what reached the
 * file.
 */
#pragma once
// A scratch account for the chat store tests: its folders in a temporary directory, the
// demo profile signed in, the store attached to it; and a raw SQLite look at the file.
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/json/json.h"
#include "kavri_app/models/message_chat_entity.h"
#include "kavri_app/platform/desktop_db.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/utils/chat/chat_storage.h"
#include "kavri_app/utils/chat/im/chat_database.h"
#include "support/await.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace kavri::testing {

// A second, independent connection to a chat file, as another program would open it.
class RawDb {
public:
    explicit RawDb(const QString& path) {
        // There is no SQLITE_OPEN_CREATE, so looking at a database that the store has not made
        // does not create an empty one.
        sqlite3_open_v2(path.toUtf8().constData(), &_db, SQLITE_OPEN_READWRITE, nullptr);
    }
    // SQLite refuses to close a connection that still has open statements, which is why the
    // readers below finalize theirs before returning.
    ~RawDb() { sqlite3_close(_db); }
    bool ok() const { return _db != nullptr; }
    // The first column of each row, as text ("NULL" for NULL).
    QStringList column(const QString& sql) const {
        QStringList out;
        sqlite3_stmt* s = nullptr;
        // Bad SQL comes back as a single "ERROR ..." item, so a failed comparison prints the
        // reason and cannot be mistaken for a query without rows.
        if (sqlite3_prepare_v2(_db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
            return {QStringLiteral("ERROR ") + QString::fromUtf8(sqlite3_errmsg(_db))};
        // The type is asked before the text, because SQLite leaves the type undefined once reading
        // a value has converted it.
        while (sqlite3_step(s) == SQLITE_ROW)
            out << (sqlite3_column_type(s, 0) == SQLITE_NULL
                        ? QStringLiteral("NULL")
                        : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))));
        sqlite3_finalize(s);
        return out;
    }
    QString value(const QString& sql) const {
        const QStringList c = column(sql);
        // No row gives an empty string, while a row holding NULL gives "NULL", so the two can be
        // told apart.
        return c.isEmpty() ? QString() : c.first();
    }
    // One row as the store's statements hand it over: NULL as JSON null, INTEGER as qint64,
    // REAL as double, anything else as its text.
    QVariantList values(const QString& sql) const {
        QVariantList out;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(_db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
            return out;
        // Only the first row is read. No row and bad SQL both give an empty list.
        if (sqlite3_step(s) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(s); ++i) {
                switch (sqlite3_column_type(s, i)) {
                case SQLITE_NULL:
                    out.append(json::null());
                    break;
                case SQLITE_INTEGER:
                    out.append(QVariant::fromValue<qint64>(sqlite3_column_int64(s, i)));
                    break;
                case SQLITE_FLOAT:
                    out.append(sqlite3_column_double(s, i));
                    break;
                default:
                    // Passing the byte count keeps text with a NUL inside it whole, where column()
                    // would stop at the NUL.
                    out.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                                 sqlite3_column_bytes(s, i)));
                }
            }
        }
        sqlite3_finalize(s);
        return out;
    }
    bool exec(const QString& sql) {
        return sqlite3_exec(_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

private:
    sqlite3* _db = nullptr;
};

class ChatFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        // Has to come before anything opens a file, since dbPath() expects the database under this
        // root.
        di().put<PlatformFolders>(std::make_unique<FixedFolders>(root.path()));
        DesktopDb::bootstrap();
        LocalMemberEntity member;
        member.token = QStringLiteral("demo-session-0001");
        member.uid = QStringLiteral("10001");
        ZorvConfig::setProfile(member);
        ZorvConfig::setIsLogin(true);
        await(ChatStorage::init(QStringLiteral("10001")));
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when SetUp has failed, so these steps may meet an account
        // that was only partly set up.
        await(ChatStorage::switchAccount(std::nullopt));
        ZorvConfig::setProfile(LocalMemberEntity{});
        ZorvConfig::setIsLogin(false);
        di().remove<PlatformFolders>();
    }

    QString dbPath(const QString& uid = QStringLiteral("10001")) const {
        return root.path() + QStringLiteral("/support/databases/kavri_chat_") + uid + QStringLiteral(".db");
    }
    std::shared_ptr<ChatStorage> store() const { return ChatStorage::instance(); }

    // A text message of the demo account's conversation with `partner`.
    static MessageChatEntity msg(qint64 eid, const QString& partner = QStringLiteral("10002"),
                                 const QString& content = QStringLiteral("你好"), bool mine = true) {
        MessageChatEntity m;
        m.eId = QString::number(eid);
        // The conversation id is the same for both directions; `mine` only swaps sender and
        // receiver. With partner 10002 and mine false, mbr_id is 10002 and `to` is 10001.
        m.ConversationId = QStringLiteral("10001_") + partner;
        m.mbr_id = mine ? QStringLiteral("10001") : partner;
        m.to = mine ? partner : QStringLiteral("10001");
        m.mbr_FirstName = QStringLiteral("墨舟演示");
        m.type = QStringLiteral("txt");
        m.content = content;
        m.IsUndo = QStringLiteral("0");
        m.is_look = QStringLiteral("1");
        m.dayTime = QStringLiteral("2026-12-14 10:00");
        // The id sets the minute, padded to two digits: 7 gives 10:07:00. It wraps at 60, so ids 1
        // and 61 share a time, and a test that relies on time order needs ids from 0 to 59.
        m.AccTime = QStringLiteral("2026-12-14 10:%1:00").arg(eid % 60, 2, 10, QLatin1Char('0'));
        m.vdate = QStringLiteral("10:00");
        m.imgUrl = QString();
        m.title = QString();
        m.extendId = QString();
        m.extendFrom = QString();
        m.cites = QList<Cites>();
        m.planInfo = QList<PlanInfo>();
        m.portfolioInfo = QList<PortfolioInfo>();
        m.mangaInfo = QList<MangaInfo>();
        m.character = QList<Character>();
        return m;
    }

    // Deleted with its contents when the fixture object is destroyed, which is after TearDown has
    // let go of the files.
    QTemporaryDir root;
};

} // namespace kavri::testing
