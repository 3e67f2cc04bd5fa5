#pragma once
// The one owner of an SQLite connection and its prepared statements, through the C interface.
//
// A connection belongs to one thread. Every store opens its file with the same habits: WAL
// journal, synchronous=NORMAL, a busy timeout, and a schema made in one transaction that
// records its version in user_version. A failure of SQLite is thrown as an SqliteError, so a
// store says once, around a whole operation, what a failure means to it.
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kavri {

// A failed open or statement: the SQLite message and its primary result code.
class SqliteError : public std::runtime_error {
public:
    SqliteError(const QString& message, int code) : std::runtime_error(message.toStdString()), _code(code) {}
    int code() const { return _code; }
    // Another connection's lock explains it: the file is fine, only busy.
    bool isBusy() const;

private:
    int _code;
};

class SqliteDb;

// A prepared statement of the connection's statement cache, reset and unbound when it goes
// out of scope.
class SqliteStatement {
public:
    SqliteStatement(SqliteDb& db, sqlite3_stmt* stmt) : _db(&db), _stmt(stmt) {}
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement(SqliteStatement&& other) noexcept
        : _db(other._db), _stmt(std::exchange(other._stmt, nullptr)), _held(std::move(other._held)) {}
    ~SqliteStatement();

    // Values bind by position from 1: invalid and JSON null as NULL, integers and flags as
    // INTEGER, reals as REAL, anything else as its text.
    SqliteStatement& bind(int index, const QVariant& value);
    SqliteStatement& bindText(int index, const QString& text);
    SqliteStatement& bindInt(int index, qint64 value);
    SqliteStatement& bindNull(int index);
    // The same without copying texts: `values` must outlive the statement's next step.
    SqliteStatement& bindAllInPlace(const QVariantList& values);

    // One step: true while a row is there.
    bool step();
    // Steps to the end (a statement without rows).
    void run();

    int columnCount() const;
    QVariant column(int index) const; // NULL as JSON null, INTEGER as qint64, REAL as double, TEXT as QString
    qint64 columnInt(int index) const;
    bool columnIsNull(int index) const;
    QString columnText(int index) const;
    // The column's UTF-8 bytes as SQLite holds them, valid until the next step.
    QByteArrayView columnUtf8(int index) const;
    int columnType(int index) const; // SQLITE_INTEGER, SQLITE_TEXT, SQLITE_NULL, …
    // The statement itself, for a reader of many rows that takes each column's value once.
    sqlite3_stmt* handle() const { return _stmt; }
    QVariantMap row() const; // the current row by column name
    QStringList columnNames() const;
    QVariantList values() const;                     // the current row in column order
    QVariantMap row(const QStringList& names) const; // the same, with the names read once

    // Every row, read by column name.
    QList<QVariantMap> rows();
    // The first column of the first row as an integer, 0 when there is none.
    qint64 scalarInt();

private:
    void check(int rc) const;
    SqliteDb* _db;
    sqlite3_stmt* _stmt;
    std::vector<QByteArray> _held; // texts bound in place, kept until the statement is reset
};

// The open file. Statements are prepared once and kept.
class SqliteDb {
public:
    SqliteDb() = default;
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    // Opens (creating when asked) the file with the store habits above. A file that is not a
    // database fails here, before any schema is touched.
    void open(const QString& path, bool create = true, int busyTimeoutMs = 2000);
    bool isOpen() const { return _handle != nullptr; }
    void close();

    sqlite3* handle() const { return _handle; }
    SqliteStatement prepare(const char* sql);
    void exec(const char* sql); // one or more statements without parameters or rows
    int userVersion();
    qint64 changes() const;
    QString errorText() const;
    [[noreturn]] void fail(const QString& what, int rc) const;

    // State that belongs to this file and is touched only on its thread.
    QHash<QString, std::shared_ptr<void>>& extras() { return _extras; }

    // BEGIN IMMEDIATE … COMMIT around fn; any exception rolls back and is passed on.
    template <typename F> auto transaction(F&& fn) -> decltype(fn()) {
        begin();
        try {
            if constexpr (std::is_void_v<decltype(fn())>) {
                fn();
                commit();
            } else {
                auto result = fn();
                commit();
                return result;
            }
        } catch (...) {
            rollback();
            throw;
        }
    }

    // True when the file starts with SQLite's header (an empty or missing file is not).
    static bool isDatabaseFile(const QString& path);

private:
    // Kept prepared like every other statement: a one-row save is short enough that parsing
    // these two again each time would show.
    void begin();
    void commit();
    void rollback() noexcept;
    sqlite3* _handle = nullptr;
    QHash<QByteArray, sqlite3_stmt*> _cache;
    QHash<QString, std::shared_ptr<void>> _extras;
};

} // namespace kavri
