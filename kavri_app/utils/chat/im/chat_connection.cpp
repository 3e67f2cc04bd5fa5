#include "kavri_app/utils/chat/im/chat_connection.h"

#include "kavri_app/platform/private_folder.h"
#include "kavri_app/utils/storage/serial_worker.h"

#include <QDebug>
#include <QFile>
#include <sqlite3.h>

namespace kavri {

namespace {
// A second program of ours (another window of the account) may be writing the file; its
// writes are short, so a statement waits for them rather than failing.
constexpr int kBusyTimeoutMs = 5000;
} // namespace

// ---- connection ------------------------------------------------------------------------------

ChatConnection::ChatConnection(QString path, OpenStep onOpen)
    : _path(std::move(path)), _onOpen(std::move(onOpen)) {}

std::shared_ptr<ChatConnection> ChatConnection::open(const QString& path, OpenStep onOpen) {
    std::shared_ptr<ChatConnection> c(new ChatConnection(path, std::move(onOpen)));
    c->_checkpointer = std::thread([raw = c.get()] { raw->checkpointLoop(); });
    c->_thread = std::thread([raw = c.get()] { raw->loop(); });
    return c;
}

ChatConnection::~ChatConnection() {
    {
        std::lock_guard lock(_mutex);
        _closing = true;
        _stop = true;
    }
    _wake.notify_all();
    if (_thread.joinable())
        _thread.join();
    stopCheckpointer(); // the worker has stopped it already, unless it never ran
}

bool ChatConnection::isClosing() const {
    std::lock_guard lock(_mutex);
    return _closing;
}

void ChatConnection::post(Task task) {
    bool queued = false;
    {
        std::lock_guard lock(_mutex);
        if (!_closing) {
            _queue.push_back(std::move(task));
            queued = true;
        }
    }
    // Woken after the lock is let go, so the worker does not wake only to wait for the mutex.
    if (queued) {
        _wake.notify_one();
        return;
    }
    task(nullptr, std::make_exception_ptr(SqliteError(QStringLiteral("聊天数据库已关闭: ") + _path, 0)));
}

void ChatConnection::loop() {
    std::unique_ptr<SqliteDb> db;
    std::exception_ptr openFailure;
    {
        // Made 0600 before SQLite opens it, so the file and the log files SQLite makes beside it
        // (which take the file's mode) are the user's alone; a file an earlier version left
        // readable is restricted, and so are its log files.
        if (!ensurePrivateFile(_path))
            logLine(QtWarningMsg, QStringLiteral("聊天数据库文件无法设为仅本人可读写: ") + _path);
        for (const char* log : {"-wal", "-shm"})
            if (QFile::exists(_path + QLatin1String(log)))
                ensurePrivateFile(_path + QLatin1String(log));
        auto opened = std::make_unique<SqliteDb>();
        try {
            opened->open(_path, true, kBusyTimeoutMs);
            if (_onOpen)
                _onOpen(*opened);
            // Replaces SQLite's own checkpoint after a commit (see kCheckpointPages).
            sqlite3_wal_hook(opened->handle(), &ChatConnection::walCommitted, this);
            db = std::move(opened);
        } catch (...) {
            openFailure = std::current_exception();
            _openFailed = true;
        }
    }
    for (;;) {
        Task task;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return !_queue.empty() || _stop; });
            if (_queue.empty())
                break;
            task = std::move(_queue.front());
            _queue.pop_front();
        }
        task(db.get(), openFailure);
    }
    // The second connection goes first, so that closing this last one copies the log back
    // and removes it, as a file closed without a checkpoint thread would be.
    stopCheckpointer();
    db.reset(); // closes the file on this thread, after every job
}

int ChatConnection::walCommitted(void* self, sqlite3* db, const char* name, int pages) {
    auto* c = static_cast<ChatConnection*>(self);
    if (pages < c->_pagesAtAsk)
        c->_pagesAtAsk = 0; // the log started over
    if (pages >= kWalPageBound) {
        // After the checkpoint thread's run, if one is under way (two checkpoints never run at
        // once), and with the lock held so that it starts none meanwhile.
        std::unique_lock lock(c->_checkpointMutex);
        c->_checkpointIdle.wait(lock, [c] { return !c->_checkpointRunning; });
        if (sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK)
            c->_inlineCheckpoints.fetch_add(1, std::memory_order_relaxed);
    } else if (pages - c->_pagesAtAsk >= kCheckpointPages) {
        // Once per threshold's worth of new pages, as often as SQLite itself would: in a run
        // of commits the log does not start over, and checkpointing it back to back would
        // only keep the disk busy under the writer.
        c->_pagesAtAsk = pages;
        c->requestCheckpoint();
    }
    return SQLITE_OK;
}

void ChatConnection::requestCheckpoint() {
    // Every commit past the threshold asks; only the first since the last run wakes the thread.
    if (_checkpointAsked.exchange(true, std::memory_order_acq_rel))
        return;
    std::lock_guard lock(_checkpointMutex);
    _checkpointWake.notify_one();
}

namespace {
// The checkpoint thread's own connection, opened once the worker has made the file and its log.
sqlite3* openForCheckpoints(const QString& path) {
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        qWarning().noquote() << QStringLiteral("聊天数据库检查点连接打开失败: ") +
                                    QString::fromUtf8(sqlite3_errmsg(handle));
        sqlite3_close(handle);
        return nullptr;
    }
    // Never checkpoints by itself on close: the worker's connection does that last.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A connection finds the file in WAL mode only once it reads it; until then a checkpoint
    // has no log to copy.
    sqlite3_exec(handle, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    return handle;
}
} // namespace

void ChatConnection::checkpointLoop() {
    sqlite3* handle = nullptr;
    for (;;) {
        {
            std::unique_lock lock(_checkpointMutex);
            _checkpointWake.wait(
                lock, [this] { return _checkpointStop || _checkpointAsked.load(std::memory_order_acquire); });
            if (_checkpointStop)
                break;
            _checkpointRunning = true;
        }
        _checkpointAsked.store(false, std::memory_order_release);
        if (!handle)
            handle = openForCheckpoints(_path);
        // PASSIVE: copies what no reader still needs, without waiting for or blocking the
        // writer; the writer starts the log over at its next commit once all of it is copied.
        if (handle && sqlite3_wal_checkpoint_v2(handle, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                                nullptr) == SQLITE_OK)
            _backgroundCheckpoints.fetch_add(1, std::memory_order_relaxed);
        {
            std::lock_guard lock(_checkpointMutex);
            _checkpointRunning = false;
        }
        _checkpointIdle.notify_all();
    }
    if (handle)
        sqlite3_close(handle);
}

void ChatConnection::stopCheckpointer() {
    {
        std::lock_guard lock(_checkpointMutex);
        _checkpointStop = true;
    }
    _checkpointWake.notify_all();
    if (_checkpointer.joinable() && _checkpointer.get_id() != std::this_thread::get_id())
        _checkpointer.join();
}

QCoro::Task<void> ChatConnection::close() {
    auto self = shared_from_this();
    bool first = false;
    {
        std::lock_guard lock(_mutex);
        if (!_closing) {
            first = true;
            _closing = true; // nothing is taken after this job
        }
    }
    if (first) {
        // The closing job itself goes in directly, behind every job already queued.
        struct Awaiter {
            ChatConnection* c;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> h) {
                std::lock_guard lock(c->_mutex);
                c->_queue.push_back([h](SqliteDb*, std::exception_ptr) {
                    QMetaObject::invokeMethod(
                        QCoreApplication::instance(), [h] { h.resume(); }, Qt::QueuedConnection);
                });
                c->_stop = true;
                c->_wake.notify_one();
            }
            void await_resume() const noexcept {}
        };
        co_await Awaiter{this};
    }
    if (_thread.joinable() && _thread.get_id() != std::this_thread::get_id())
        _thread.join();
}

} // namespace kavri
