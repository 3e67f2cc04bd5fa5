/*
 * Turns SQLite's C calls into statement handles and exceptions. The connection compiles each SQL
 * text once and keeps it in a cache; a handle only borrows it, and its destructor resets and
 * unbinds it for the next user. Result codes that mean failure leave as SqliteError. Handles must
 * be gone before the connection is closed, since closing finalizes the statements they point to.
 */
#include "kavri_app/utils/storage/sqlite_db.h"

#include "kavri_app/json/json.h"
#include "kavri_app/utils/storage/serial_worker.h"

#include <QFile>
#include <sqlite3.h>

namespace kavri {

bool SqliteError::isBusy() const {
    // Extended codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517
    // & 0xff is 5, SQLITE_BUSY.
    const int primary = _code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// ---- statement -------------------------------------------------------------------------------

SqliteStatement::~SqliteStatement() {
    // Null after a move, so only the last holder resets. This body runs before _held is destroyed,
    // so SQLite drops its pointers to the texts while their bytes still exist.
    if (_stmt) {
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
    }
}

void SqliteStatement::check(int rc) const {
    if (rc != SQLITE_OK)
        _db->fail(QStringLiteral("bind"), rc);
}

SqliteStatement& SqliteStatement::bindText(int index, const QString& text) {
    // The file is UTF-8: texts go in as UTF-8, so SQLite has no conversion of its own to make.
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is gone when this call returns.
    check(sqlite3_bind_text(_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement& SqliteStatement::bindInt(int index, qint64 value) {
    check(sqlite3_bind_int64(_stmt, index, value));
    return *this;
}

SqliteStatement& SqliteStatement::bindNull(int index) {
    check(sqlite3_bind_null(_stmt, index));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const QVariant& value) {
    if (!value.isValid() || json::isNull(value))
        return bindNull(index);
    switch (value.metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::Short:
        return bindInt(index, value.toLongLong());
    case QMetaType::Bool:
        return bindInt(index, value.toBool() ? 1 : 0);
    case QMetaType::Double:
        check(sqlite3_bind_double(_stmt, index, value.toDouble()));
        return *this;
    default:
        return bindText(index, value.toString());
    }
}

SqliteStatement& SqliteStatement::bindAllInPlace(const QVariantList& values) {
    _held.reserve(_held.size() + std::size_t(values.size())); // the held texts do not move while bound
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        if (v.metaType().id() == QMetaType::QString) {
            const QString* text = static_cast<const QString*>(v.constData());
            // Held by the statement until it is reset, so SQLite needs no copy of its own.
            _held.push_back(text->toUtf8());
            const QByteArray& utf8 = _held.back();
            // List positions start at 0 and parameters at 1, so values[0] goes to the first
            // placeholder. SQLITE_STATIC stores just the pointer, which _held keeps valid.
            check(sqlite3_bind_text(_stmt, i + 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC));
        } else {
            bind(i + 1, v);
        }
    }
    return *this;
}

// Any code other than a row or the end throws with the SQL text in its message, so false always
// means a finished statement.
bool SqliteStatement::step() {
    const int rc = sqlite3_step(_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    _db->fail(QString::fromUtf8(sqlite3_sql(_stmt)), rc);
}

void SqliteStatement::run() {
    while (step()) {
    }
}

int SqliteStatement::columnCount() const {
    return sqlite3_column_count(_stmt);
}

bool SqliteStatement::columnIsNull(int index) const {
    return sqlite3_column_type(_stmt, index) == SQLITE_NULL;
}

qint64 SqliteStatement::columnInt(int index) const {
    return sqlite3_column_int64(_stmt, index);
}

QString SqliteStatement::columnText(int index) const {
    const unsigned char* text = sqlite3_column_text(_stmt, index);
    if (!text)
        return {};
    // The length is asked for after the text, since fetching the text may convert the value and
    // change its byte count. Passing it keeps embedded zero characters.
    return QString::fromUtf8(reinterpret_cast<const char*>(text), sqlite3_column_bytes(_stmt, index));
}

QByteArrayView SqliteStatement::columnUtf8(int index) const {
    const unsigned char* text = sqlite3_column_text(_stmt, index);
    if (!text)
        return {};
    // A view into SQLite's own buffer: it also ends when the statement handle is destroyed and
    // resets the statement.
    return QByteArrayView(reinterpret_cast<const char*>(text), sqlite3_column_bytes(_stmt, index));
}

int SqliteStatement::columnType(int index) const {
    return sqlite3_column_type(_stmt, index);
}

QVariant SqliteStatement::column(int index) const {
    switch (sqlite3_column_type(_stmt, index)) {
    case SQLITE_NULL:
        return json::null();
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(_stmt, index));
    case SQLITE_FLOAT:
        return sqlite3_column_double(_stmt, index);
    default:
        return columnText(index);
    }
}

// Columns sharing a name collapse into one entry, the later one winning: of two columns named id
// only the second remains. values() keeps both.
QVariantMap SqliteStatement::row() const {
    QVariantMap m;
    const int n = columnCount();
    for (int i = 0; i < n; ++i)
        m.insert(QString::fromUtf8(sqlite3_column_name(_stmt, i)), column(i));
    return m;
}

QVariantList SqliteStatement::values() const {
    QVariantList out;
    const int n = columnCount();
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out.append(column(i));
    return out;
}

QStringList SqliteStatement::columnNames() const {
    QStringList names;
    const int n = columnCount();
    for (int i = 0; i < n; ++i)
        names.append(QString::fromUtf8(sqlite3_column_name(_stmt, i)));
    return names;
}

QVariantMap SqliteStatement::row(const QStringList& names) const {
    QVariantMap m;
    for (int i = 0; i < names.size(); ++i)
        m.insert(names[i], column(i));
    return m;
}

QList<QVariantMap> SqliteStatement::rows() {
    QList<QVariantMap> out;
    // Names are fetched once ahead of the loop: 1000 rows of 3 columns need 3 name conversions,
    // not 3000.
    const QStringList names = columnNames();
    while (step())
        out.append(row(names));
    return out;
}

// No row and a NULL both give 0, as with SUM over an empty table. The statement stays on its row
// until the handle goes.
qint64 SqliteStatement::scalarInt() {
    if (!step() || columnIsNull(0))
        return 0;
    return columnInt(0);
}

// ---- database --------------------------------------------------------------------------------

SqliteDb::~SqliteDb() {
    close();
}

// Statements are finalized first because sqlite3_close refuses a connection that still has some.
// The extras are released while the connection is still open. Calling it again does nothing, which
// open() and the destructor rely on.
void SqliteDb::close() {
    for (sqlite3_stmt* s : std::as_const(_cache))
        sqlite3_finalize(s);
    _cache.clear();
    _extras.clear();
    if (_handle && sqlite3_close(_handle) != SQLITE_OK)
        logLine(QtWarningMsg, QStringLiteral("关闭 SQLite 数据库失败: ") + errorText());
    _handle = nullptr;
}

bool SqliteDb::isDatabaseFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The header is 15 characters and a zero byte; the explicit 16 includes that zero in the
    // comparison. A shorter file yields fewer bytes and does not match.
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

void SqliteDb::open(const QString& path, bool create, int busyTimeoutMs) {
    close();
    // NOMUTEX turns off SQLite's own locking of the connection, so callers must keep it to one
    // thread at a time.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &_handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. The error text is read from
        // it before close() releases it.
        const SqliteError failure(
            QStringLiteral("打开数据库失败 ") + path + QStringLiteral(": ") + errorText(), rc);
        close();
        throw failure;
    }
    sqlite3_busy_timeout(_handle, busyTimeoutMs);
    try {
        // The journal mode is the first statement that reads the file: a damaged or foreign file fails here.
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=NORMAL");
    } catch (...) {
        // Leaves isOpen() false, so a half-configured connection is never used.
        close();
        throw;
    }
}

int SqliteDb::userVersion() {
    return int(prepare("PRAGMA user_version").scalarInt());
}

QString SqliteDb::errorText() const {
    return _handle ? QString::fromUtf8(sqlite3_errmsg(_handle)) : QStringLiteral("no connection");
}

void SqliteDb::fail(const QString& what, int rc) const {
    throw SqliteError(what + QStringLiteral(": ") + errorText(), rc);
}

// Two live handles for the same text share one statement: the first to go resets the other's rows
// and bindings. Let one end before preparing that text again.
SqliteStatement SqliteDb::prepare(const char* sql) {
    // Wraps the caller's characters without copying for the lookup; the insert below makes a real
    // copy, as the key must outlive the caller's text.
    const QByteArray key = QByteArray::fromRawData(sql, qsizetype(qstrlen(sql)));
    auto it = _cache.constFind(key);
    if (it != _cache.cend())
        return SqliteStatement(*this, *it);
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(_handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(QString::fromUtf8(sql), rc);
    _cache.insert(QByteArray(sql), stmt);
    return SqliteStatement(*this, stmt);
}

void SqliteDb::exec(const char* sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(_handle, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // The message belongs to SQLite's allocator, so it is copied and freed before the throw.
        const QString text = message ? QString::fromUtf8(message) : errorText();
        sqlite3_free(message);
        throw SqliteError(QString::fromUtf8(sql) + QStringLiteral(": ") + text, rc);
    }
}

// Counts the latest completed INSERT, UPDATE or DELETE, so read it before running another one.
qint64 SqliteDb::changes() const {
    return sqlite3_changes64(_handle);
}

void SqliteDb::begin() {
    // IMMEDIATE asks for the write lock at the start, so a busy file fails here, before the
    // transaction's work has begun.
    prepare("BEGIN IMMEDIATE").run();
}

void SqliteDb::commit() {
    prepare("COMMIT").run();
}

void SqliteDb::rollback() noexcept {
    // Some errors, such as a full disk, can make SQLite roll back by itself, and a second ROLLBACK
    // would then fail. The direct call avoids prepare(), which may throw, and ignores its result
    // so the original exception carries on.
    if (!sqlite3_get_autocommit(_handle))
        sqlite3_exec(_handle, "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace kavri
