#include "kavri_app/utils/storage/sqlite_db.h"

#include "kavri_app/utils/storage/serial_worker.h"

#include <QDebug>
#include <QFile>
#include <sqlite3.h>
#include <utility>

namespace kavri {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) {
        logLine(QtWarningMsg,
                QStringLiteral("SQLite 语句准备失败: ") + QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_finalize(_stmt);
        _stmt = nullptr;
        _failed = true;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(_stmt);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : _stmt(std::exchange(other._stmt, nullptr)), _failed(other._failed) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(_stmt);
        _stmt = std::exchange(other._stmt, nullptr);
        _failed = other._failed;
    }
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const QString& text) {
    if (_stmt) {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, qint64 value) {
    if (_stmt)
        sqlite3_bind_int64(_stmt, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::bindNull(int index) {
    if (_stmt)
        sqlite3_bind_null(_stmt, index);
    return *this;
}

bool SqliteStatement::step() {
    if (!_stmt)
        return false;
    const int rc = sqlite3_step(_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        _failed = true;
        logLine(QtWarningMsg, QStringLiteral("SQLite 执行失败: ") +
                                  QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(_stmt))));
    }
    return false;
}

bool SqliteStatement::run() {
    _failed = false;
    while (step()) {
    }
    const bool ok = _stmt && !_failed;
    reset();
    return ok;
}

void SqliteStatement::reset() {
    if (_stmt) {
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
    }
}

QString SqliteStatement::text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(_stmt, column)) : QString();
}

qint64 SqliteStatement::integer(int column) const {
    return sqlite3_column_int64(_stmt, column);
}

bool SqliteStatement::isNull(int column) const {
    return sqlite3_column_type(_stmt, column) == SQLITE_NULL;
}

SqliteDb::~SqliteDb() {
    close();
}

bool SqliteDb::isDatabaseFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

bool SqliteDb::open(const QString& path, bool create, int busyTimeoutMs) {
    close();
    _openError = SQLITE_OK;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &_db, flags, nullptr);
    if (opened != SQLITE_OK) {
        logLine(QtWarningMsg, QStringLiteral("SQLite 打开失败: ") + errorText());
        _openError = opened & 0xff;
        close();
        return false;
    }
    sqlite3_busy_timeout(_db, busyTimeoutMs);
    // The journal mode is the first statement that reads the file: a damaged or foreign file fails here.
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL")) {
        _openError = sqlite3_errcode(_db) & 0xff;
        close();
        return false;
    }
    return true;
}

bool SqliteDb::openFailedBusy() const {
    return _openError == SQLITE_BUSY || _openError == SQLITE_LOCKED;
}

void SqliteDb::close() {
    if (_db) {
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
}

bool SqliteDb::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        logLine(QtWarningMsg,
                QStringLiteral("SQLite 执行失败: ") + QString::fromUtf8(message ? message : ""));
        sqlite3_free(message);
        return false;
    }
    return true;
}

SqliteStatement SqliteDb::prepare(const char* sql) {
    return SqliteStatement(_db, sql);
}

bool SqliteDb::transaction(const std::function<bool()>& fn) {
    if (!exec("BEGIN IMMEDIATE"))
        return false;
    if (!fn()) {
        exec("ROLLBACK");
        return false;
    }
    if (!exec("COMMIT")) {
        exec("ROLLBACK");
        return false;
    }
    return true;
}

int SqliteDb::userVersion() {
    SqliteStatement s = prepare("PRAGMA user_version");
    return s.step() ? int(s.integer(0)) : -1;
}

qint64 SqliteDb::changes() const {
    return sqlite3_changes64(_db);
}

QString SqliteDb::errorText() const {
    return _db ? QString::fromUtf8(sqlite3_errmsg(_db)) : QStringLiteral("no connection");
}

} // namespace kavri
