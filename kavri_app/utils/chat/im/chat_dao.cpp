/*
 * Turns calls on one account's chat data into SQL jobs over three tables: conversations, messages
 * and cached pictures. An operation takes the connection for the object's own uid, copies its
 * arguments into a job and awaits it; the job runs on the file's thread and hands back plain data.
 * Messages travel from entity to row values to an upsert, and come back through readers that go by
 * column position, so the SQL texts and the readers depend on each other's column order. Recalls
 * waiting for their message and the last list's size are kept with the open database and need no
 * lock, because its jobs run one after another. Changes that must agree with each other share one
 * transaction.
 */
#include "kavri_app/utils/chat/im/chat_dao.h"

#include "kavri_app/json/json.h"
#include "kavri_app/utils/chat/chat_storage.h"
#include "kavri_app/utils/chat/im/chat_database.h"

#include <QDebug>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <numeric>
#include <sqlite3.h>
#include <vector>

namespace kavri {

namespace {

// writeMessages binds this parameter a second time when a recall came before its message. It is
// ?12 in kUpsertMessage and column 11 in the SELECTs, whose columns count from 0.
constexpr int kIsUndoParameter = 12; // 1-based position of is_undo in MessageChatEntity::localColumns()

// A row like INSERT OR REPLACE writes it, except that a stored recall is never undone.
const char* const kUpsertMessage =
    "INSERT INTO chat_message (e_id, conversation_id, mbr_id, mbr_first_name, to_uid, type, content, title,"
    " img_url, extend_id, extend_from, is_undo, is_look, is_fraud, day_time, acc_time, vdate, cites_json,"
    " plan_info_json, portfolio_info_json, manga_info_json, character_json, chat_delivery_status, created_at)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21,"
    " ?22, ?23, ?24)"
    " ON CONFLICT(e_id) DO UPDATE SET conversation_id = excluded.conversation_id, mbr_id = excluded.mbr_id,"
    " mbr_first_name = excluded.mbr_first_name, to_uid = excluded.to_uid, type = excluded.type,"
    " content = excluded.content, title = excluded.title, img_url = excluded.img_url,"
    " extend_id = excluded.extend_id, extend_from = excluded.extend_from,"
    " is_undo = CASE WHEN chat_message.is_undo = '1' THEN '1' ELSE excluded.is_undo END,"
    " is_look = excluded.is_look, is_fraud = excluded.is_fraud, day_time = excluded.day_time,"
    " acc_time = excluded.acc_time, vdate = excluded.vdate, cites_json = excluded.cites_json,"
    " plan_info_json = excluded.plan_info_json, portfolio_info_json = excluded.portfolio_info_json,"
    " manga_info_json = excluded.manga_info_json, character_json = excluded.character_json,"
    " chat_delivery_status = excluded.chat_delivery_status, created_at = excluded.created_at";

// The summary row: created with the first message, afterwards moved only to a message id at
// least as high as the one it holds.
const char* const kUpsertSummary =
    "INSERT INTO chat_conversation (conversation_id, self_uid, target_uid, last_msg, last_msg_time,"
    " last_msg_eid, unread_count, sync_cursor_eid, chat_history_synced, chat_cleared, created_at, updated_at)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0, NULL, 0, 0, ?7, ?7)"
    " ON CONFLICT(conversation_id) DO UPDATE SET last_msg = excluded.last_msg,"
    " last_msg_time = excluded.last_msg_time, last_msg_eid = excluded.last_msg_eid,"
    " updated_at = excluded.updated_at"
    " WHERE excluded.last_msg_eid >= COALESCE(chat_conversation.last_msg_eid, 0)";

// The same, and a cleared conversation shown again (a message sent or pushed to it), in the
// one statement: the summary moves only forward, the cleared flag goes whichever way.
const char* const kUpsertSummaryRestoring =
    "INSERT INTO chat_conversation (conversation_id, self_uid, target_uid, last_msg, last_msg_time,"
    " last_msg_eid, unread_count, sync_cursor_eid, chat_history_synced, chat_cleared, created_at, updated_at)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0, NULL, 0, 0, ?7, ?7)"
    " ON CONFLICT(conversation_id) DO UPDATE SET"
    " last_msg = CASE WHEN excluded.last_msg_eid >= COALESCE(chat_conversation.last_msg_eid, 0)"
    " THEN excluded.last_msg ELSE chat_conversation.last_msg END,"
    " last_msg_time = CASE WHEN excluded.last_msg_eid >= COALESCE(chat_conversation.last_msg_eid, 0)"
    " THEN excluded.last_msg_time ELSE chat_conversation.last_msg_time END,"
    " last_msg_eid = CASE WHEN excluded.last_msg_eid >= COALESCE(chat_conversation.last_msg_eid, 0)"
    " THEN excluded.last_msg_eid ELSE chat_conversation.last_msg_eid END,"
    " chat_cleared = CASE WHEN chat_conversation.chat_cleared = 1 THEN 0 ELSE chat_conversation.chat_cleared "
    "END,"
    " updated_at = excluded.updated_at"
    " WHERE excluded.last_msg_eid >= COALESCE(chat_conversation.last_msg_eid, 0)"
    " OR chat_conversation.chat_cleared = 1";

// The LEFT JOIN with c.e_id IS NULL keeps the messages that have no cache row for both the same id
// and the same picture address, so a copy cached under another address does not count. The id
// bound is strict: passing the lowest id of one batch gives the next older batch without a repeat.
const char* const kUncachedBefore =
    "SELECT m.e_id, m.img_url, m.conversation_id FROM chat_message m"
    " LEFT JOIN chat_image_cache c ON m.e_id = c.e_id AND m.img_url = c.img_url"
    " WHERE m.conversation_id = ? AND m.type = ? AND m.is_undo = ?"
    " AND m.img_url != ? AND c.e_id IS NULL AND m.e_id < ?"
    " ORDER BY m.e_id DESC LIMIT ?";

// The message columns in MessageChatEntity::localColumns() order, newest first.
const char* const kSelectMessages =
    "SELECT e_id, conversation_id, mbr_id, mbr_first_name, to_uid, type, content, title, img_url, extend_id,"
    " extend_from, is_undo, is_look, is_fraud, day_time, acc_time, vdate, cites_json, plan_info_json,"
    " portfolio_info_json, manga_info_json, character_json, chat_delivery_status, created_at FROM "
    "chat_message"
    " WHERE conversation_id = ? ORDER BY e_id DESC LIMIT ? OFFSET ?";

// Pages by id rather than by offset. If five messages arrive after page 1 was read, page 2 of
// kSelectMessages starts with five rows already shown; a page bound to the oldest id already read
// is not shifted.
const char* const kSelectMessagesBefore =
    "SELECT e_id, conversation_id, mbr_id, mbr_first_name, to_uid, type, content, title, img_url, extend_id,"
    " extend_from, is_undo, is_look, is_fraud, day_time, acc_time, vdate, cites_json, plan_info_json,"
    " portfolio_info_json, manga_info_json, character_json, chat_delivery_status, created_at FROM "
    "chat_message"
    " WHERE conversation_id = ? AND e_id < ? ORDER BY e_id DESC LIMIT ?";

// Text columns whose values repeat from row to row (the account, the conversation, the two
// people, a kind): the string of the same bytes read a row or two before is handed out again.
// Rows are built on the worker and freed on the UI thread, so every string saved is an
// allocation there and a free here.
class RepeatingTexts {
public:
    QString read(const SqliteStatement& s, int i) { return read(s.columnUtf8(i)); }
    // Compares the raw bytes before decoding, so a hit costs no UTF-8 conversion and the returned
    // string shares the slot's data. The null flag is compared as well, because a null and an
    // empty view are equal as bytes but must come back as a null and an empty string.
    QString read(QByteArrayView bytes) {
        for (Slot& slot : _slots)
            if (slot.held && slot.null == bytes.isNull() && bytes == QByteArrayView(slot.bytes))
                return slot.text;
        // The slots are overwritten in turn, whichever was used last. A, B, A, B keeps hitting
        // both; after A, B, C the slot of A is gone.
        Slot& slot = _slots[_next];
        _next = (_next + 1) % 2;
        slot = Slot{bytes.toByteArray(), QString::fromUtf8(bytes), bytes.isNull(), true};
        return slot.text;
    }

private:
    struct Slot {
        QByteArray bytes;
        QString text;
        bool null = false;
        // Marks a slot that has been filled. Without it an untouched slot would match the first
        // empty, non-NULL text and answer with a null string.
        bool held = false;
    };
    Slot _slots[2];
    int _next = 0;
};

// Where SQLite sorts a value of this kind: NULL first, then numbers, then texts, then bytes.
int sqliteRank(int columnType) {
    // Integers and floats share a rank because SQLite compares them with each other by value; the
    // ranks matter only between values of different kinds.
    switch (columnType) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return 1;
    case SQLITE_TEXT:
        return 2;
    default:
        return 3;
    }
}

// Two texts in the order of their code points, which is the order SQLite's byte comparison
// of their UTF-8 gives. UTF-16 alone would put characters beyond U+FFFF (its surrogates)
// below U+E000 to U+FFFF.
int compareInCodePointOrder(QStringView a, QStringView b) {
    // Moves the surrogates D800-DFFF up to F800-FFFF and E000-FFFF down to D800-F7FF, leaving
    // lower units alone. U+1F600 starts with the unit D83D, which ranks F83D and so sorts above
    // U+FF01, ranked F701; compared as plain units it would sort below.
    auto rank = [](char16_t u) -> int { return u < 0xD800 ? u : u < 0xE000 ? u + 0x2000 : u - 0x800; };
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* x = a.utf16();
    const char16_t* y = b.utf16();
    // memcmp only answers whether the shared length is equal. Its sign is of no use here, as it
    // goes by bytes in memory order and not by code units, so the loop looks up the first unit
    // that differs.
    if (std::memcmp(x, y, std::size_t(n) * sizeof(char16_t)) != 0)
        for (qsizetype i = 0; i < n; ++i)
            if (x[i] != y[i])
                return rank(x[i]) - rank(y[i]);
    // With the shared length equal, the shorter text sorts first: "10:0" comes before "10:00".
    // Equal texts give 0.
    return int(a.size() > b.size()) - int(a.size() < b.size());
}

namespace sql {
// A column's value as SQLite holds it, taken once (sqlite3_column_value), then read without
// the statement's own checks on every access. Safe because the statement belongs to one thread.
struct Value {
    // Borrowed from the statement's current row: it must not be used after the next step, a reset
    // or the end of the statement.
    sqlite3_value* v;
    int type() const { return sqlite3_value_type(v); }
    qint64 integer() const { return sqlite3_value_int64(v); }
    QByteArrayView utf8() const {
        // The text is fetched before the byte count, since fetching it may convert the value (a
        // number to its digits) and the count must be that of the converted form. SQL NULL gives a
        // null view, which optionalText tells apart from empty text.
        const unsigned char* text = sqlite3_value_text(v);
        if (!text)
            return {};
        return QByteArrayView(reinterpret_cast<const char*>(text), sqlite3_value_bytes(v));
    }
};
Value column(const SqliteStatement& s, int i) {
    return Value{sqlite3_column_value(s.handle(), i)};
}
} // namespace sql

// A conversation row read by position (the column order of the list query), as
// LocalConversationModel::fromMap reads it by name, without building a map per row.
std::optional<QString> optionalText(const sql::Value& v) {
    const QByteArrayView utf8 = v.utf8();
    if (utf8.isNull())
        return std::nullopt;
    return QString::fromUtf8(utf8);
}

// Positions follow the column order of SELECT * on chat_conversation, so a change to the table's
// column order has to be made here too, and in getConversations, which reads the kind of column 4.
// `self` belongs to the caller so that its slots carry over from row to row; one made here would
// never see a repeat.
void readConversation(const SqliteStatement& s, RepeatingTexts& self, LocalConversationModel& c) {
    c.conversationId = QString::fromUtf8(sql::column(s, 0).utf8());
    c.selfUid = self.read(sql::column(s, 1).utf8());
    c.targetUid = QString::fromUtf8(sql::column(s, 2).utf8());
    c.lastMsg = optionalText(sql::column(s, 3));
    c.lastMsgTime = optionalText(sql::column(s, 4));
    // The message id columns as LocalConversationModel::fromMap reads them: an integer's
    // digits, without SQLite turning the stored integer into text of its own first.
    for (const auto& [column, field] : {std::pair{5, &c.lastMsgEid}, std::pair{7, &c.syncCursorEid}}) {
        const sql::Value v = sql::column(s, column);
        // NULL takes the other branch and stays without a value; read as an integer it would turn
        // into "0".
        if (v.type() == SQLITE_INTEGER)
            *field = QString::number(v.integer());
        else
            *field = optionalText(v);
    }
    // A NULL in these number columns reads as 0, which is what SQLite's integer access returns for
    // it.
    c.unreadCount = sql::column(s, 6).integer();
    c.chatHistorySynced = sql::column(s, 8).integer();
    c.chatCleared = sql::column(s, 9).integer();
    c.createdAt = optionalText(sql::column(s, 10));
    c.updatedAt = optionalText(sql::column(s, 11));
}

// A message row read by position (localColumns() order), as MessageChatEntity::fromLocalRow
// reads the row's values. Text columns hold only text, NULL or bytes (SQLite stores a number
// given to a text column as its text), which both read alike; a row with any of its five lists
// is read through fromLocalRow itself, which parses them.
class MessageReader {
public:
    // Fills `m` on the short path for plain rows and leaves the rest to fromLocalRow: rows with a
    // list, or with an id not stored as an integer. Both paths must give the same entity, so a
    // default changed in one has to change in the other. `m` must be freshly made, because the
    // short path does not touch the list fields.
    void read(const SqliteStatement& s, MessageChatEntity& m) {
        if (s.columnType(0) != SQLITE_INTEGER || hasLists(s)) {
            m = MessageChatEntity::fromLocalRow(s.values());
            return;
        }
        m.eId = QString::number(s.columnInt(0));
        m.ConversationId = _conversation.read(s, 1);
        // Sender and receiver share one cache. In a chat of two people the same two ids swap
        // between these columns, and the two slots hold both.
        m.mbr_id = _people.read(s, 2);
        m.mbr_FirstName = _names.read(s, 3);
        m.to = _people.read(s, 4);
        m.type = _kinds.read(s, 5);
        m.content = s.columnText(6);
        m.title = _blanks.read(s, 7);
        m.imgUrl = _images.read(s, 8);
        m.extendId = _blanks.read(s, 9);
        m.extendFrom = _blanks.read(s, 10);
        // A NULL and the literal text "null" both count as not recalled. For is_look below, only
        // NULL gets the default.
        const QByteArrayView undo = s.columnUtf8(11);
        m.IsUndo = undo.isNull() || undo == QByteArrayView("null") ? QStringLiteral("0") : _flags.read(s, 11);
        m.is_look = s.columnIsNull(12) ? QStringLiteral("0") : _flags.read(s, 12);
        // Filled from the is_fraud column, position 13. Only a stored integer 1 gives true; NULL,
        // other numbers and text give false.
        m.to_ulook = s.columnType(13) == SQLITE_INTEGER && s.columnInt(13) == 1;
        m.dayTime = _days.read(s, 14);
        m.AccTime = s.columnText(15);
        m.vdate = s.columnText(16);
    }

private:
    // Columns 17 to 21 run from cites_json to character_json. NULL and empty text both mean no
    // list; any other content, even "[]", sends the row down the long path.
    static bool hasLists(const SqliteStatement& s) {
        for (int i = 17; i <= 21; ++i)
            if (!s.columnUtf8(i).isEmpty())
                return true;
        return false;
    }

    // One cache per kind of value, so that a title, for example, cannot push the conversation id
    // out of its slots.
    RepeatingTexts _conversation, _people, _names, _kinds, _blanks, _images, _flags, _days;
};

// A page of messages as the statement steps through them.
QList<MessageChatEntity> readMessagePage(SqliteStatement& s) {
    // Room for one full page, the same 20 that getMessages and getMessagesBefore bind as their
    // LIMIT. The reader and its caches last for this page only, while the strings they handed out
    // live on in the entities.
    QList<MessageChatEntity> out;
    out.reserve(20);
    MessageReader reader;
    while (s.step())
        reader.read(s, out.emplaceBack());
    return out;
}

// Recalls that arrived before their message, per file; touched only on the file's thread.
using PendingRecalls = QSet<qint64>;
// Made at first use and held in memory, not in a table. The slot has no type of its own and the
// cast is unchecked, so this key must not be used for anything but a PendingRecalls.
PendingRecalls& pendingRecalls(SqliteDb& db) {
    auto& slot = db.extras()[QStringLiteral("pendingRecalls")];
    if (!slot)
        slot = std::make_shared<PendingRecalls>();
    return *std::static_pointer_cast<PendingRecalls>(slot);
}

// The length of the last conversation list, 0 before the first. It only sizes reservations: a
// wrong value costs memory or a regrowth, not a wrong result.
qsizetype& listSizeHint(SqliteDb& db) {
    auto& slot = db.extras()[QStringLiteral("conversationListSize")];
    if (!slot)
        slot = std::make_shared<qsizetype>(0);
    return *std::static_pointer_cast<qsizetype>(slot);
}

struct MessageRow {
    // The same id as the first entry of `values`, kept as a number so that waiting recalls can be
    // looked up directly.
    qint64 eid = 0;
    QVariantList values;
};

// The rows to write; plain data, made on the file's thread.
QList<MessageRow> rowsOf(const QList<MessageChatEntity>& messages, const QString& now) {
    QList<MessageRow> rows;
    rows.reserve(messages.size());
    for (const MessageChatEntity& m : messages) {
        std::optional<QVariantList> values = m.toLocalRow(now);
        if (!values)
            continue; // logged by the row form
        // Braced initialisers are evaluated from left to right, so the id is read before the list
        // is moved from. With the two swapped, first() would be called on a list already emptied.
        rows.append(MessageRow{values->first().toLongLong(), std::move(*values)});
    }
    return rows;
}

// Upserts the rows in list order; insertMessages calls it inside its transaction. The result is
// the number of rows handed in, so an id that occurs twice counts twice.
int writeMessages(SqliteDb& db, const QList<MessageRow>& rows) {
    PendingRecalls& pending = pendingRecalls(db);
    for (const MessageRow& r : rows) {
        SqliteStatement s = db.prepare(kUpsertMessage);
        s.bindAllInPlace(r.values);
        // remove() is true only when a recall was waiting for this id, and takes it off the list.
        // The "1" has to be bound after the row's own values, which would otherwise overwrite it.
        if (!pending.isEmpty() && pending.remove(r.eid))
            s.bindText(kIsUndoParameter, QStringLiteral("1"));
        s.run();
    }
    return int(rows.size());
}

QString nowText() {
    return localIsoNow();
}

} // namespace

// Surrounding blanks are ignored: " 42 " gives 42. Text that is not a whole number, such as "42a",
// and numbers beyond 64 bits give 0, which undoMessage takes as nothing to do.
qint64 ChatDao::parseId(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// ---- chat_conversation ---------------------------------------------------------------------

QCoro::Task<QList<LocalConversationModel>> ChatDao::getConversations() {
    // Looked up by the uid this object was made for and not by the current account, which is what
    // keeps an object held across an account change away from the next account's file.
    auto c = ChatDatabase::connectionFor(_uid);
    auto job = [](SqliteDb& db) {
        // Newest first, as ORDER BY last_msg_time DESC gives it; sorted here rather than by
        // SQLite, whose sorter would copy every whole row once more only to order them by one
        // short text.
        SqliteStatement s = db.prepare("SELECT * FROM chat_conversation WHERE chat_cleared = ?");
        s.bindInt(1, 0);
        // Sized as the last list was, so the list does not move its records as it grows.
        qsizetype& lastSize = listSizeHint(db);
        QList<LocalConversationModel> rows;
        rows.reserve(lastSize);
        // The kind of each row's last_msg_time has to be noted while the statement is on that row:
        // the model keeps just the text, where a stored number and its digits look the same.
        std::vector<int> kinds;
        kinds.reserve(std::size_t(lastSize));
        RepeatingTexts self;
        while (s.step()) {
            kinds.push_back(sqliteRank(s.columnType(4)));
            readConversation(s, self, rows.emplaceBack());
        }
        // Row numbers are sorted instead of the records, so a swap moves one integer and each
        // record is moved once at the end. Times 10:00, 10:05, 10:00 give the order 1, 0, 2.
        std::vector<qsizetype> order(std::size_t(rows.size()));
        std::iota(order.begin(), order.end(), qsizetype(0));
        // Conversations of the same time keep the order they were stored in.
        std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            // The higher rank goes first, as in a descending sort, which puts conversations
            // without a time last.
            if (kinds[std::size_t(a)] != kinds[std::size_t(b)])
                return kinds[std::size_t(a)] > kinds[std::size_t(b)];
            const auto& ta = std::as_const(rows)[a].lastMsgTime;
            const auto& tb = std::as_const(rows)[b].lastMsgTime;
            const int c = ta && tb ? compareInCodePointOrder(*ta, *tb) : 0;
            // std::sort is not stable, so equal times are decided by row number; this also gives
            // the comparison a strict order.
            return c != 0 ? c > 0 : a < b;
        });
        QList<LocalConversationModel> out;
        out.reserve(rows.size());
        for (const qsizetype i : order)
            out.append(std::move(rows[i]));
        lastSize = out.size();
        return out;
    };
    auto result = co_await c->run(job);
    co_return result;
}

// Also finds a cleared conversation, which getConversations leaves out; the caller has to look at
// chatCleared.
QCoro::Task<std::optional<LocalConversationModel>> ChatDao::getConversation(QString conversationId) {
    auto c = ChatDatabase::connectionFor(_uid);
    auto job = [conversationId](SqliteDb& db) -> std::optional<LocalConversationModel> {
        SqliteStatement s = db.prepare("SELECT * FROM chat_conversation WHERE conversation_id = ? LIMIT 1");
        s.bindText(1, conversationId);
        if (!s.step())
            return std::nullopt;
        return LocalConversationModel::fromMap(s.row());
    };
    auto result = co_await c->run(job);
    co_return result;
}

// Replaces the whole row, the unread count, sync cursor and cleared flag included. The upserts in
// insertMessages instead leave the unread count and the cursor of an existing row alone.
QCoro::Task<void> ChatDao::insertConversation(LocalConversationModel model) {
    const QVariantMap row = model.toMap();
    auto c = ChatDatabase::connectionFor(_uid);
    auto job = [row](SqliteDb& db) {
        SqliteStatement s = db.prepare(
            "INSERT OR REPLACE INTO chat_conversation (conversation_id, self_uid, target_uid, last_msg,"
            " last_msg_time, last_msg_eid, unread_count, sync_cursor_eid, chat_history_synced, chat_cleared,"
            " created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        int i = 1;
        // The names must stay in the order of the statement's column list, as the values are bound
        // by position.
        for (const char* column : {"conversation_id", "self_uid", "target_uid", "last_msg", "last_msg_time",
                                   "last_msg_eid", "unread_count", "sync_cursor_eid", "chat_history_synced",
                                   "chat_cleared", "created_at", "updated_at"})
            s.bind(i++, row.value(QLatin1String(column)));
        s.run();
    };
    co_await c->run(job);
}

namespace {
// One "SET column = ?, updated_at = ?" statement on a conversation.
QCoro::Task<void> setColumn(std::optional<QString> uid, const char* sql, QString conversationId,
                            QVariant value) {
    // The statement must take its parameters in the order value, time, conversation id. `sql` is
    // captured as a bare pointer and read later on the file's thread, so it has to be a string
    // literal or live as long. For an unknown conversation the UPDATE matches no row and nothing
    // is created.
    const QString now = nowText();
    auto c = ChatDatabase::connectionFor(uid);
    auto job = [=](SqliteDb& db) {
        SqliteStatement s = db.prepare(sql);
        s.bind(1, value).bindText(2, now).bindText(3, conversationId);
        s.run();
    };
    co_await c->run(job);
}
} // namespace

// Stores the id as given, even when it is lower than the one held; the forward-only rule is
// applied in clearConversation, not here.
QCoro::Task<void> ChatDao::updateSyncCursorEid(QString conversationId, QString eid) {
    return setColumn(
        _uid, "UPDATE chat_conversation SET sync_cursor_eid = ?, updated_at = ? WHERE conversation_id = ?",
        conversationId, QVariant::fromValue<qint64>(parseId(eid)));
}

QCoro::Task<void> ChatDao::setChatHistorySynced(QString conversationId) {
    return setColumn(
        _uid,
        "UPDATE chat_conversation SET chat_history_synced = ?, updated_at = ? WHERE conversation_id = ?",
        conversationId, QVariant::fromValue<qint64>(1));
}

QCoro::Task<void> ChatDao::resetUnreadCount(QString conversationId) {
    return setColumn(
        _uid, "UPDATE chat_conversation SET unread_count = ?, updated_at = ? WHERE conversation_id = ?",
        conversationId, QVariant::fromValue<qint64>(0));
}

// ---- chat_message --------------------------------------------------------------------------

QCoro::Task<int> ChatDao::insertMessages(QList<MessageChatEntity> messages,
                                         QList<ConversationSummary> summaries, bool restoreCleared) {
    // Summaries without messages are still written; the job is skipped only when both lists are
    // empty.
    if (messages.isEmpty() && summaries.isEmpty())
        co_return 0;
    const QString now = nowText();
    auto c = ChatDatabase::connectionFor(_uid);
    auto job = [messages, summaries, restoreCleared, now](SqliteDb& db) {
        // Rows are built before the transaction opens, so it is not held open while entities are
        // converted.
        const QList<MessageRow> rows = rowsOf(messages, now);
        // Messages and summaries are committed together, so the conversation list cannot show a
        // preview whose message was not stored.
        return db.transaction([&] {
            const int written = writeMessages(db, rows);
            for (const ConversationSummary& sum : summaries) {
                // Say the row holds id 120 and the batch's highest is 100: the plain form changes
                // nothing, while the restoring form clears a set chat_cleared flag and keeps the
                // preview of 120. With the plain form a cleared conversation may take a new
                // preview, but it stays out of getConversations.
                SqliteStatement s = db.prepare(restoreCleared ? kUpsertSummaryRestoring : kUpsertSummary);
                s.bindText(1, sum.conversationId)
                    .bindText(2, sum.selfUid)
                    .bindText(3, sum.targetUid)
                    .bindText(4, sum.preview)
                    .bindText(5, sum.lastTime)
                    .bindInt(6, sum.lastEid)
                    .bindText(7, now);
                s.run();
            }
            return written;
        });
    };
    auto result = co_await c->run(job);
    co_return result;
}

QCoro::Task<QList<MessageChatEntity>> ChatDao::getMessages(QString conversationId, int page) {
    // Pages count from 1: page 3 skips 40 rows, and 0 or a negative page is read as page 1.
    const int offset = (qMax(1, page) - 1) * 20;
    auto c = ChatDatabase::connectionFor(_uid);
    auto job = [conversationId, offset](SqliteDb& db) {
        SqliteStatement s = db.prepare(kSelectMessages);
        s.bindText(1, conversationId).bindInt(2, 20).bindInt(3, offset);
        return readMessagePage(s);
    };
    auto result = co_await c->run(job);
    co_return result;
}

QCoro::Task<QList<MessageChatEntity>> ChatDao::getMessagesBefore(QString conversationId, qint64 beforeEid) {
    auto c = ChatDatabase::connectionFor(_uid);
    auto job = [conversationId, beforeEid](SqliteDb& db) {
        SqliteStatement s = db.prepare(kSelectMessagesBefore);
        // The message `beforeEid` itself is left out. Fewer than 20 rows back means that the local
        // history holds nothing older.
        s.bindText(1, conversationId).bindInt(2, beforeEid).bindInt(3, 20);
        return readMessagePage(s);
    };
    auto result = co_await c->run(job);
    co_return result;
}

QCoro::Task<void> ChatDao::undoMessage(QString eid) {
    const qint64 id = parseId(eid);
    if (id <= 0)
        co_return;
    auto c = ChatDatabase::connectionFor(_uid);
    auto job = [id](SqliteDb& db) {
        // The recall mark and the preview change together or not at all.
        db.transaction([&] {
            SqliteStatement s = db.prepare("UPDATE chat_message SET is_undo = ? WHERE e_id = ?");
            s.bindText(1, QStringLiteral("1")).bindInt(2, id);
            s.run();
            // SQLite counts the rows matched, even if the value was already "1". So 0 means that
            // the message is not stored, and a second recall of a stored message does not end up
            // among the waiting ones.
            if (db.changes() == 0) {
                pendingRecalls(db).insert(id); // applied when the message arrives
                return;
            }
            // The conversation's preview shows the recall when it was its newest message.
            SqliteStatement p =
                db.prepare("UPDATE chat_conversation SET last_msg = ? WHERE last_msg_eid = ?");
            // The message id is enough to find the conversation, as ids are unique across
            // chat_message (the upsert conflicts on e_id alone). If a newer message has become the
            // last one, no row matches and its preview stays.
            p.bindText(1, ChatStorage::recalledPreview()).bindInt(2, id);
            p.run();
        });
    };
    co_await c->run(job);
}

// Recalled messages are counted too, since a recall marks the row and does not delete it.
QCoro::Task<qint64> ChatDao::getMessageCount(QString conversationId) {
    auto c = ChatDatabase::connectionFor(_uid);
    auto job = [conversationId](SqliteDb& db) {
        SqliteStatement s =
            db.prepare("SELECT COUNT(*) as count FROM chat_message WHERE conversation_id = ?");
        s.bindText(1, conversationId);
        return s.scalarInt();
    };
    auto result = co_await c->run(job);
    co_return result;
}

QCoro::Task<qint64> ChatDao::getTotalMessageCount() {
    auto c = ChatDatabase::connectionFor(_uid);
    auto job = [](SqliteDb& db) {
        return db.prepare("SELECT COUNT(*) as count FROM chat_message").scalarInt();
    };
    auto result = co_await c->run(job);
    co_return result;
}

// Removes message rows only. The summary, the sync cursor and the picture records stay as they
// are; clearConversation deals with them all in one transaction.
QCoro::Task<qint64> ChatDao::deleteMessagesByConversation(QString conversationId) {
    auto c = ChatDatabase::connectionFor(_uid);
    auto job = [conversationId](SqliteDb& db) {
        SqliteStatement s = db.prepare("DELETE FROM chat_message WHERE conversation_id = ?");
        s.bindText(1, conversationId);
        s.run();
        // Must follow the delete directly, as the count is that of the last statement to change
        // rows on this connection.
        return db.changes();
    };
    auto result = co_await c->run(job);
    co_return result;
}

// ---- chat_image_cache ----------------------------------------------------------------------

QCoro::Task<QList<QVariantMap>>
ChatDao::getUncachedImageMessagesBefore(QString conversationId, std::optional<qint64> beforeEid, int limit) {
    auto c = ChatDatabase::connectionFor(_uid);
    auto job = [conversationId, beforeEid, limit](SqliteDb& db) {
        SqliteStatement s = db.prepare(kUncachedBefore);
        // Without `beforeEid` the bound is the largest 64-bit number, so the same statement also
        // serves the first batch, starting from the newest picture.
        s.bindText(1, conversationId)
            .bindText(2, QStringLiteral("image"))
            .bindText(3, QStringLiteral("0"))
            .bindText(4, QString())
            .bindInt(5, beforeEid.value_or(std::numeric_limits<qint64>::max()))
            .bindInt(6, limit);
        return s.rows();
    };
    auto result = co_await c->run(job);
    co_return result;
}

QCoro::Task<qint64> ChatDao::getUncachedImageCount(QString conversationId) {
    auto c = ChatDatabase::connectionFor(_uid);
    auto job = [conversationId](SqliteDb& db) {
        // The same conditions as kUncachedBefore without the id bound; a change to one belongs in
        // the other, or the count will not match the pictures listed.
        SqliteStatement s = db.prepare(
            "SELECT COUNT(*) as count FROM chat_message m LEFT JOIN chat_image_cache c ON m.e_id = c.e_id"
            " AND m.img_url = c.img_url WHERE m.conversation_id = ? AND m.type = ? AND m.is_undo = ?"
            " AND m.img_url != ? AND c.id IS NULL");
        s.bindText(1, conversationId)
            .bindText(2, QStringLiteral("image"))
            .bindText(3, QStringLiteral("0"))
            .bindText(4, QString());
        return s.scalarInt();
    };
    auto result = co_await c->run(job);
    co_return result;
}

QCoro::Task<void> ChatDao::insertImageCache(QVariantMap row) {
    auto c = ChatDatabase::connectionFor(_uid);
    auto job = [row](SqliteDb& db) {
        // The delete leaves one row per message and picture address without relying on a unique
        // index for OR REPLACE to act on. A second row would have its file_size counted twice in
        // the sums below.
        db.transaction([&] {
            SqliteStatement d = db.prepare("DELETE FROM chat_image_cache WHERE e_id = ? AND img_url = ?");
            d.bind(1, row.value(QStringLiteral("e_id"))).bind(2, row.value(QStringLiteral("img_url")));
            d.run();
            SqliteStatement s = db.prepare(
                "INSERT OR REPLACE INTO chat_image_cache (conversation_id, e_id, img_url, local_path,"
                " file_size, width, height, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
            int i = 1;
            for (const char* column : {"conversation_id", "e_id", "img_url", "local_path", "file_size",
                                       "width", "height", "created_at"})
                s.bind(i++, row.value(QLatin1String(column)));
            s.run();
        });
    };
    co_await c->run(job);
}

// A result tells that a record exists; whether the file at local_path is still there is not looked
// at.
QCoro::Task<std::optional<QVariantMap>> ChatDao::getImageCache(QString eid, QString imgUrl) {
    const qint64 id = parseId(eid);
    auto c = ChatDatabase::connectionFor(_uid);
    auto job = [id, imgUrl](SqliteDb& db) -> std::optional<QVariantMap> {
        SqliteStatement s =
            db.prepare("SELECT * FROM chat_image_cache WHERE e_id = ? AND img_url = ? LIMIT 1");
        s.bindInt(1, id).bindText(2, imgUrl);
        if (!s.step())
            return std::nullopt;
        return s.row();
    };
    auto result = co_await c->run(job);
    co_return result;
}

// clearConversation deletes these rows, so a caller that needs the file paths has to read them
// before it.
QCoro::Task<QList<QVariantMap>> ChatDao::getImageCacheRows(QString conversationId) {
    auto c = ChatDatabase::connectionFor(_uid);
    auto job = [conversationId](SqliteDb& db) {
        SqliteStatement s = db.prepare("SELECT * FROM chat_image_cache WHERE conversation_id = ?");
        s.bindText(1, conversationId);
        return s.rows();
    };
    auto result = co_await c->run(job);
    co_return result;
}

QCoro::Task<int> ChatDao::relocateImageCopies(QString from, QString to) {
    auto c = ChatDatabase::connectionFor(_uid);
    auto job = [from, to](SqliteDb& db) {
        // The slash keeps a sibling folder out: with `from` as /a/pics, /a/pics/7/x.jpg matches
        // and /a/pics2/x.jpg does not. With `to` as /b/pics the first becomes /b/pics/7/x.jpg.
        const QString prefix = from + QLatin1Char('/');
        return db.transaction([&] {
            struct Move {
                qint64 id;
                QString path;
            };
            // Collected first and written after the SELECT has ended, because SQLite leaves open
            // whether a running SELECT sees rows of its own table changed meanwhile.
            QList<Move> moves;
            {
                SqliteStatement s = db.prepare("SELECT id, local_path FROM chat_image_cache");
                while (s.step()) {
                    const QString path = s.columnText(1);
                    if (!path.startsWith(prefix))
                        continue;
                    const QString moved = to + QLatin1Char('/') + path.mid(prefix.size());
                    // Only a record whose file already lies in the new place is changed, so the
                    // files have to be there before this runs; other records keep their old path.
                    if (QFileInfo::exists(moved))
                        moves.append(Move{s.columnInt(0), moved});
                }
            }
            for (const Move& m : std::as_const(moves)) {
                SqliteStatement u = db.prepare("UPDATE chat_image_cache SET local_path = ? WHERE id = ?");
                u.bindText(1, m.path).bindInt(2, m.id);
                u.run();
            }
            return int(moves.size());
        });
    };
    auto result = co_await c->run(job);
    co_return result;
}

// One map per conversation that has picture records, the largest total first; a conversation
// without records is missing rather than listed with 0. COALESCE covers a group whose sizes are
// all NULL.
QCoro::Task<QList<QVariantMap>> ChatDao::getConversationImageStats() {
    auto c = ChatDatabase::connectionFor(_uid);
    auto job = [](SqliteDb& db) {
        return db
            .prepare(
                "SELECT conversation_id, COALESCE(SUM(file_size), 0) as total_size, COUNT(*) as image_count"
                " FROM chat_image_cache GROUP BY conversation_id ORDER BY total_size DESC")
            .rows();
    };
    auto result = co_await c->run(job);
    co_return result;
}

QCoro::Task<qint64> ChatDao::getTotalImageSize() {
    auto c = ChatDatabase::connectionFor(_uid);
    auto job = [](SqliteDb& db) {
        // SUM over no rows is NULL, which COALESCE turns into 0. The total is of the sizes
        // recorded, not measured on disk.
        return db.prepare("SELECT COALESCE(SUM(file_size), 0) as total FROM chat_image_cache").scalarInt();
    };
    auto result = co_await c->run(job);
    co_return result;
}

QCoro::Task<qint64> ChatDao::getConversationImageSize(QString conversationId) {
    auto c = ChatDatabase::connectionFor(_uid);
    auto job = [conversationId](SqliteDb& db) {
        SqliteStatement s = db.prepare(
            "SELECT COALESCE(SUM(file_size), 0) as total FROM chat_image_cache WHERE conversation_id = ?");
        s.bindText(1, conversationId);
        return s.scalarInt();
    };
    auto result = co_await c->run(job);
    co_return result;
}

// Deletes the records and leaves the picture files where they are.
QCoro::Task<qint64> ChatDao::deleteImageCacheByConversation(QString conversationId) {
    auto c = ChatDatabase::connectionFor(_uid);
    auto job = [conversationId](SqliteDb& db) {
        SqliteStatement s = db.prepare("DELETE FROM chat_image_cache WHERE conversation_id = ?");
        s.bindText(1, conversationId);
        s.run();
        return db.changes();
    };
    auto result = co_await c->run(job);
    co_return result;
}

// ---- clean-up ------------------------------------------------------------------------------

QCoro::Task<void> ChatDao::compact() {
    auto c = ChatDatabase::connectionFor(_uid);
    // Run outside a transaction, as VACUUM refuses to run in one. The order matters: in WAL mode
    // VACUUM writes the rebuilt database to the log, and the checkpoint then copies it into the
    // file and cuts the log to zero length. Later jobs on this file wait until both are done.
    auto job = [](SqliteDb& db) { db.exec("VACUUM; PRAGMA wal_checkpoint(TRUNCATE);"); };
    co_await c->run(job);
}

QCoro::Task<ConversationClearResult> ChatDao::clearConversation(QString conversationId) {
    const QString now = nowText();
    auto c = ChatDatabase::connectionFor(_uid);
    auto job = [conversationId, now](SqliteDb& db) {
        return db.transaction([&] {
            ConversationClearResult result;
            {
                // Summed before the picture records are deleted at the end; afterwards it would be
                // 0.
                SqliteStatement s = db.prepare("SELECT COALESCE(SUM(file_size), 0) as total FROM "
                                               "chat_image_cache WHERE conversation_id = ?");
                s.bindText(1, conversationId);
                result.imageBytes = s.scalarInt();
            }
            {
                // Has to run before the messages are deleted. MAX over no rows still yields one
                // row, holding NULL, so the NULL check and not step() tells that no message was
                // stored; maxEid then stays empty.
                SqliteStatement s =
                    db.prepare("SELECT MAX(e_id) as max_eid FROM chat_message WHERE conversation_id = ?");
                s.bindText(1, conversationId);
                if (s.step() && !s.columnIsNull(0))
                    result.maxEid = s.columnInt(0);
            }
            // With a cursor of 500 and a highest stored id of 480 the cursor stays 500; with no
            // cursor it becomes 480. Without stored messages it is left alone.
            if (result.maxEid) {
                // The cursor never moves back: history beyond it was never held and stays cleared too.
                SqliteStatement s = db.prepare(
                    "UPDATE chat_conversation SET sync_cursor_eid = MAX(COALESCE(sync_cursor_eid, 0), ?),"
                    " updated_at = ? WHERE conversation_id = ?");
                s.bindInt(1, *result.maxEid).bindText(2, now).bindText(3, conversationId);
                s.run();
            }
            {
                SqliteStatement s = db.prepare("DELETE FROM chat_message WHERE conversation_id = ?");
                s.bindText(1, conversationId);
                s.run();
            }
            {
                // The row is kept, as it carries the sync cursor; the flag hides it from
                // getConversations. Resetting last_msg_eid to 0 lets the next message with a
                // positive id pass the upsert's "at least as high" test.
                SqliteStatement s = db.prepare("UPDATE chat_conversation SET last_msg = ?, last_msg_time = "
                                               "?, last_msg_eid = ?, unread_count = ?,"
                                               " chat_cleared = ?, updated_at = ? WHERE conversation_id = ?");
                s.bindText(1, QString())
                    .bindText(2, QString())
                    .bindInt(3, 0)
                    .bindInt(4, 0)
                    .bindInt(5, 1)
                    .bindText(6, now)
                    .bindText(7, conversationId);
                s.run();
            }
            // History counts as synced only if messages were held; clearing an empty conversation
            // leaves the flag as it was.
            if (result.maxEid) {
                SqliteStatement s = db.prepare("UPDATE chat_conversation SET chat_history_synced = ?,"
                                               " updated_at = ? WHERE conversation_id = ?");
                s.bindInt(1, 1).bindText(2, now).bindText(3, conversationId);
                s.run();
            }
            {
                SqliteStatement s = db.prepare("DELETE FROM chat_image_cache WHERE conversation_id = ?");
                s.bindText(1, conversationId);
                s.run();
            }
            // The files themselves are not touched here: imageBytes is the recorded size of the
            // pictures whose records were just removed.
            return result;
        });
    };
    auto result = co_await c->run(job);
    co_return result;
}

} // namespace kavri
