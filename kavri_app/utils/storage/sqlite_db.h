#pragma once
// A thin owner of one SQLite connection and its prepared statements, through the C interface.
//
// A connection belongs to one thread. Every store opens its file with the same habits: WAL
// journal, synchronous=NORMAL, a busy timeout, and a schema made in one transaction that
// records its version in user_version.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace kavri {

class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool isValid() const { return _stmt != nullptr; }

    // Parameters count from 1, as in SQL.
    SqliteStatement& bind(int index, const QString& text);
    SqliteStatement& bind(int index, qint64 value);
    SqliteStatement& bindNull(int index);

    // True while a row is there to read; false when done or failed (see failed()).
    bool step();
    // Runs a statement that yields no rows; false on a failure.
    bool run();
    // Ready for new parameters and a new run.
    void reset();
    bool failed() const { return _failed; }

    QString text(int column) const;
    qint64 integer(int column) const;
    bool isNull(int column) const;

private:
    sqlite3_stmt* _stmt = nullptr;
    bool _failed = false;
};

class SqliteDb {
public:
    SqliteDb() = default;
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    // Opens (creating when asked) the file with the store habits above. A file that is not a
    // database fails here, before any schema is touched.
    bool open(const QString& path, bool create = true, int busyTimeoutMs = 2000);
    bool isOpen() const { return _db != nullptr; }
    // Why the last open failed (SQLite's primary result code), SQLITE_OK after a good open.
    int openError() const { return _openError; }
    // A failed open that another connection's lock explains: the file is fine, only busy.
    bool openFailedBusy() const;
    void close();

    bool exec(const char* sql);
    SqliteStatement prepare(const char* sql);
    // Runs fn inside BEGIN IMMEDIATE … COMMIT; rolls back when fn returns false or a step fails.
    bool transaction(const std::function<bool()>& fn);

    int userVersion();
    qint64 changes() const;
    QString errorText() const;
    sqlite3* handle() const { return _db; }

    // True when the file starts with SQLite's header (an empty or missing file is not).
    static bool isDatabaseFile(const QString& path);

private:
    sqlite3* _db = nullptr;
    int _openError = 0;
};

} // namespace kavri
