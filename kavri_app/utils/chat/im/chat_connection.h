#pragma once
// One SQLite file opened on a thread of its own. Every statement of that file runs on that
// thread, one after the other, and the UI thread awaits the results as plain data.
//
// A job is a function of the open database; what it returns comes back to the awaiting
// coroutine on the UI thread through its event loop, and what it throws is thrown there. Jobs run in the
// order they were handed in, so close() runs after every job handed in before it: that is how an account
// switch drains the old file's pending work before the file closes.
#include "kavri_app/utils/async/ui_thread_hop.h"
#include "kavri_app/utils/storage/sqlite_db.h"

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

// The connection: a worker thread with its queue of jobs and, on that thread, the open file.
class ChatConnection : public std::enable_shared_from_this<ChatConnection> {
public:
    // Runs on the worker after the file is open (creating the schema of a new file).
    using OpenStep = std::function<void(SqliteDb&)>;

    // Starts the worker and hands it the open as its first job; returns at once.
    static std::shared_ptr<ChatConnection> open(const QString& path, OpenStep onOpen);
    ~ChatConnection();

    const QString& path() const { return _path; }
    bool isClosing() const;
    // True once the open failed; every job then fails with that error.
    bool openFailed() const { return _openFailed.load(); }

    template <typename F> class Job {
    public:
        using Result = std::invoke_result_t<F&, SqliteDb&>;
        Job(std::shared_ptr<ChatConnection> connection, F fn)
            : _connection(std::move(connection)), _state(std::make_shared<HopResult<Result>>()),
              _fn(std::move(fn)) {}
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) {
            auto state = _state;
            _connection->post(
                [state, fn = std::move(_fn), handle](SqliteDb* db, std::exception_ptr openFailure) mutable {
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

    // co_await connection->run([copy](SqliteDb& db) { return …; });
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
    using Task = std::function<void(SqliteDb*, std::exception_ptr)>;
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
