/*
 * Keeps one account's SQLite chat file open at a time and hands out its connection. The current
 * user id and the shared connection are file-level state: switchAccount sets the id, connectionFor
 * opens the file on demand, and close drops only the connection. A caller passes the id its work
 * began with, and connectionFor refuses it once that differs from the current one. Each newly
 * opened file goes through prepareConnection, which builds the schema when the file is still
 * empty.
 */
#include "kavri_app/utils/chat/im/chat_database.h"

#include "kavri_app/platform/desktop_db.h"
#include "kavri_app/platform/private_folder.h"

#include <QDebug>
#include <QDir>

namespace kavri {

namespace {

// Read and replaced without a lock, so the functions using this pair must be called from one
// thread.
std::optional<QString> activeUid;
std::shared_ptr<ChatConnection> connection;

// Run in array order, so each index must follow its table. There is no IF NOT EXISTS: a second run
// on the same file would fail, which the user_version check prevents.
const char* const kSchema[] = {
    "CREATE TABLE chat_conversation ("
    " conversation_id TEXT PRIMARY KEY,"
    " self_uid TEXT NOT NULL,"
    " target_uid TEXT NOT NULL,"
    " last_msg TEXT,"
    " last_msg_time TEXT,"
    " last_msg_eid INTEGER,"
    " unread_count INTEGER DEFAULT 0,"
    " sync_cursor_eid INTEGER,"
    " chat_history_synced INTEGER DEFAULT 0,"
    " chat_cleared INTEGER DEFAULT 0,"
    " created_at TEXT,"
    " updated_at TEXT)",
    "CREATE TABLE chat_message ("
    " e_id INTEGER PRIMARY KEY,"
    " conversation_id TEXT NOT NULL,"
    " mbr_id TEXT NOT NULL,"
    " mbr_first_name TEXT,"
    " to_uid TEXT,"
    " type TEXT NOT NULL,"
    " content TEXT,"
    " title TEXT,"
    " img_url TEXT,"
    " extend_id TEXT,"
    " extend_from TEXT,"
    " is_undo TEXT DEFAULT '0',"
    " is_look TEXT DEFAULT '0',"
    " is_fraud INTEGER DEFAULT 0,"
    " day_time TEXT,"
    " acc_time TEXT,"
    " vdate TEXT,"
    " cites_json TEXT,"
    " plan_info_json TEXT,"
    " portfolio_info_json TEXT,"
    " manga_info_json TEXT,"
    " character_json TEXT,"
    " chat_delivery_status INTEGER DEFAULT 1,"
    " created_at TEXT)",
    "CREATE INDEX idx_msg_conv_eid ON chat_message (conversation_id, e_id DESC)",
    "CREATE INDEX idx_msg_type ON chat_message (type)",
    "CREATE INDEX idx_msg_delivery ON chat_message (chat_delivery_status)",
    "CREATE TABLE chat_image_cache ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " conversation_id TEXT NOT NULL,"
    " e_id INTEGER NOT NULL,"
    " img_url TEXT NOT NULL,"
    " local_path TEXT NOT NULL,"
    " file_size INTEGER NOT NULL DEFAULT 0,"
    " width INTEGER DEFAULT 0,"
    " height INTEGER DEFAULT 0,"
    " created_at TEXT)",
    "CREATE INDEX idx_img_cache_conv ON chat_image_cache (conversation_id)",
    "CREATE INDEX idx_img_cache_eid ON chat_image_cache (e_id)",
    "CREATE INDEX idx_img_cache_url ON chat_image_cache (img_url)",
};

// SQLite reports 0 for a file that never had this set, which marks it as new.
qint64 userVersion(SqliteDb& db) {
    return db.prepare("PRAGMA user_version").scalarInt();
}

} // namespace

QString ChatDatabase::dbName(const QString& uid) {
    return QStringLiteral("kavri_chat_") + uid + QStringLiteral(".db");
}

bool ChatDatabase::isValidUid(const std::optional<QString>& uid) {
    // Checked on every store call, so by hand rather than by a pattern.
    if (!uid || uid->isEmpty() || uid->size() > 64 || *uid == QLatin1String("null"))
        return false;
    // Explicit ASCII ranges, since the id becomes part of a file name: "a-1_B" passes, while "a.b"
    // or "a/b" stops at its third-from-last or middle sign and fails.
    for (const QChar c : *uid) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
                        u == u'_' || u == u'-';
        if (!ok)
            return false;
    }
    return true;
}

QString ChatDatabase::pathFor(const QString& uid) {
    const QString folder = DesktopDb::databaseDirectoryPath();
    // The user's messages: a folder only the user may enter.
    QString why;
    if (!ensurePrivateFolder(folder, &why))
        qWarning().noquote() << QStringLiteral("聊天数据库目录无法设为仅本人可用: ") + why;
    return QDir(folder).filePath(dbName(uid));
}

std::optional<QString> ChatDatabase::currentUid() {
    return activeUid;
}

void ChatDatabase::createSchema(SqliteDb& db) {
    for (const char* sql : kSchema)
        db.exec(sql);
}

void ChatDatabase::prepareConnection(SqliteDb& db) {
    if (userVersion(db) != 0)
        return; // an existing file is used as it is
    db.transaction([&db] {
        if (userVersion(db) != 0)
            return; // another process created it meanwhile
        createSchema(db);
        // Set in the same transaction as the tables, so a failed creation rolls back both and the
        // next open starts again from 0.
        db.exec("PRAGMA user_version = 1");
    });
}

std::shared_ptr<ChatConnection> ChatDatabase::connectionFor(const std::optional<QString>& uid) {
    if (!isValidUid(uid))
        throw ChatAccountError("聊天数据库没有有效的用户 id");
    // Validity is tested first, so a missing id cannot match a missing current id here.
    if (uid != activeUid)
        throw ChatAccountError("聊天数据库的账号已切换");
    // A connection whose open failed is replaced on the next call, so one failure does not last
    // for the session.
    if (!connection || connection->openFailed())
        connection = ChatConnection::open(pathFor(*uid), &ChatDatabase::prepareConnection);
    return connection;
}

namespace {
struct EnsureOpen {
    void operator()(SqliteDb&) const {}
};
} // namespace

QCoro::Task<std::shared_ptr<ChatConnection>> ChatDatabase::database() {
    std::shared_ptr<ChatConnection> c = connectionFor(activeUid);
    // The empty job only waits for the open, so a failure surfaces here; the local pointer keeps
    // the connection alive meanwhile.
    co_await c->run(EnsureOpen{});
    co_return c;
}

QCoro::Task<void> ChatDatabase::switchAccount(std::optional<QString> uid) {
    if (uid == activeUid && connection)
        co_return;
    // Both the pointer and the id change before the first suspension, so calls made while the old
    // file is closing already see the new account.
    std::shared_ptr<ChatConnection> old = std::exchange(connection, nullptr);
    activeUid = uid;
    if (old)
        co_await old->close();
}

// The current id stays, so a later connectionFor for it opens the file again.
QCoro::Task<void> ChatDatabase::close() {
    std::shared_ptr<ChatConnection> old = std::exchange(connection, nullptr);
    if (old)
        co_await old->close();
}

} // namespace kavri
