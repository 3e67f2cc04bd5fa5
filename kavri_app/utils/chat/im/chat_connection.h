#pragma once
// One SQLite file opened on a thread of its own. Every statement of that file runs on that
// thread, one after the other, and the UI thread awaits the results as plain data.
//
// A job is a function of the open database; what it returns comes back to the awaiting
// coroutine on the UI thread through its event loop, and what it throws is thrown there. Jobs run in the
// order they were handed in, so close() runs after every job handed in before it: that is how an account
// switch drains the old file's pending work before the file closes.
#include "kavri_app/utils/async/ui_thread_hop.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QHash>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <atomic>
#include <condition_variable>
#include <coroutine>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <vector>

#include <QCoro/QCoroTask>

struct sqlite3;
struct sqlite3_stmt;

namespace kavri {

// A failed statement: the SQLite message and code.
class ChatSqlError : public std::runtime_error {
public:
    ChatSqlError(const QString& message, int code) : std::runtime_error(message.toStdString()), _code(code) {}
    int code() const { return _code; }

private:
    int _code;
};

class ChatDb;

// A prepared statement of the statement cache, reset and unbound when it goes out of scope.
class ChatStatement {
public:
    ChatStatement(ChatDb& db, sqlite3_stmt* stmt) : _db(&db), _stmt(stmt) {}
    ChatStatement(const ChatStatement&) = delete;
    ChatStatement& operator=(const ChatStatement&) = delete;
    ChatStatement(ChatStatement&& other) noexcept
        : _db(other._db), _stmt(std::exchange(other._stmt, nullptr)), _held(std::move(other._held)) {}
    ~ChatStatement();

    // Values bind by position from 1: invalid and JSON null as NULL, integers and flags as
    // INTEGER, reals as REAL, anything else as its text.
    ChatStatement& bind(int index, const QVariant& value);
    ChatStatement& bindText(int index, const QString& text);
    ChatStatement& bindInt(int index, qint64 value);
    ChatStatement& bindNull(int index);
    ChatStatement& bindAll(const QVariantList& values);
    // The same without copying texts: `values` must outlive the statement's next step.
    ChatStatement& bindAllInPlace(const QVariantList& values);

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
    ChatDb* _db;
    sqlite3_stmt* _stmt;
    std::vector<QByteArray> _held; // texts bound in place, kept until the statement is reset
};

// The open file as seen from its worker thread. Statements are prepared once and kept.
class ChatDb {
public:
    explicit ChatDb(sqlite3* handle) : _handle(handle) {}
    ~ChatDb();
    ChatDb(const ChatDb&) = delete;
    ChatDb& operator=(const ChatDb&) = delete;

    sqlite3* handle() const { return _handle; }
    ChatStatement prepare(const char* sql);
    void exec(const char* sql); // one or more statements without parameters or rows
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

private:
    // Kept prepared like every other statement: a one-row save is short enough that parsing
    // these two again each time would show.
    void begin();
    void commit();
    void rollback() noexcept;
    sqlite3* _handle;
    QHash<QByteArray, sqlite3_stmt*> _cache;
    QHash<QString, std::shared_ptr<void>> _extras;
};

// The connection: a worker thread with its queue of jobs and, on that thread, the open file.
class ChatConnection : public std::enable_shared_from_this<ChatConnection> {
public:
    // Runs on the worker after the file is open (creating the schema of a new file).
    using OpenStep = std::function<void(ChatDb&)>;

    // Starts the worker and hands it the open as its first job; returns at once.
    static std::shared_ptr<ChatConnection> open(const QString& path, OpenStep onOpen);
    ~ChatConnection();

    const QString& path() const { return _path; }
    bool isClosing() const;
    // True once the open failed; every job then fails with that error.
    bool openFailed() const { return _openFailed.load(); }

    template <typename F> class Job {
    public:
        using Result = std::invoke_result_t<F&, ChatDb&>;
        Job(std::shared_ptr<ChatConnection> connection, F fn)
            : _connection(std::move(connection)), _state(std::make_shared<HopResult<Result>>()),
              _fn(std::move(fn)) {}
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) {
            auto state = _state;
            _connection->post(
                [state, fn = std::move(_fn), handle](ChatDb* db, std::exception_ptr openFailure) mutable {
                    if (db)
                        state->capture(fn, *db);
                    else
                        state->fail(openFailure);
                    QMetaObject::invokeMethod(
                        QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
                });
        }
        Result await_resume() { return _state->take(); }

    private:
        std::shared_ptr<ChatConnection> _connection;
        std::shared_ptr<HopResult<Result>> _state;
        F _fn;
    };

    // co_await connection->run([copy](ChatDb& db) { return …; });
    template <typename F> Job<std::decay_t<F>> run(F&& fn) {
        return Job<std::decay_t<F>>(shared_from_this(), std::forward<F>(fn));
    }

    // Runs after every job handed in so far, then closes the file and ends the worker.
    // Jobs handed in later fail with "closed".
    QCoro::Task<void> close();

    // The write-ahead log is copied back into the file by a thread of its own, through a
    // second connection, once it holds this many pages: a commit then only appends to the
    // log, and the fsyncs of a checkpoint (milliseconds on a virtual disk) no longer land
    // inside whichever commit crossed SQLite's own threshold.
    static constexpr int kCheckpointPages = 1000;
    // While commits follow one another faster than a checkpoint runs, the log cannot start
    // over (that needs every page copied back with no commit in between); past this many
    // pages the committing thread checkpoints itself, as SQLite would (after the checkpoint
    // thread's run, if one is under way), so the log stays bounded.
    static constexpr int kWalPageBound = 4 * kCheckpointPages;
    struct CheckpointStats {
        std::int64_t background = 0; // checkpoints run by the checkpoint thread
        std::int64_t inline_ = 0;    // checkpoints a commit ran itself at the bound
    };
    CheckpointStats checkpointStats() const {
        return {_backgroundCheckpoints.load(std::memory_order_relaxed),
                _inlineCheckpoints.load(std::memory_order_relaxed)};
    }

private:
    using Task = std::function<void(ChatDb*, std::exception_ptr)>;
    ChatConnection(QString path, OpenStep onOpen);
    void post(Task task);
    void loop();
    static int walCommitted(void* self, sqlite3* db, const char* name, int pages);
    void requestCheckpoint();
    void checkpointLoop();
    void stopCheckpointer();

    QString _path;
    OpenStep _onOpen;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Task> _queue;
    bool _closing = false; // no further jobs are taken
    bool _stop = false;    // the worker ends once the queue is empty
    std::atomic<bool> _openFailed{false};
    std::thread _thread;

    std::mutex _checkpointMutex;
    std::condition_variable _checkpointWake;
    std::condition_variable _checkpointIdle;
    bool _checkpointRunning = false; // under _checkpointMutex
    std::atomic<bool> _checkpointAsked{false};
    int _pagesAtAsk = 0; // the log's length at the last ask; the worker's own
    bool _checkpointStop = false;
    std::atomic<std::int64_t> _backgroundCheckpoints{0};
    std::atomic<std::int64_t> _inlineCheckpoints{0};
    std::thread _checkpointer;
};

} // namespace kavri
