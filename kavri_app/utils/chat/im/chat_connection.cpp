#include "kavri_app/utils/chat/im/chat_connection.h"

#include "kavri_app/json/json.h"
#include "kavri_app/platform/private_folder.h"
#include "kavri_app/utils/storage/serial_worker.h"

#include <QDebug>
#include <QFile>
#include <sqlite3.h>

namespace kavri {

// ---- statement -------------------------------------------------------------------------------

ChatStatement::~ChatStatement() {
    if (_stmt) {
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
    }
}

void ChatStatement::check(int rc) const {
    if (rc != SQLITE_OK)
        _db->fail(QStringLiteral("bind"), rc);
}

ChatStatement& ChatStatement::bindText(int index, const QString& text) {
    // The file is UTF-8: texts go in as UTF-8, so SQLite has no conversion of its own to make.
    const QByteArray utf8 = text.toUtf8();
    check(sqlite3_bind_text(_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
    return *this;
}

ChatStatement& ChatStatement::bindInt(int index, qint64 value) {
    check(sqlite3_bind_int64(_stmt, index, value));
    return *this;
}

ChatStatement& ChatStatement::bindNull(int index) {
    check(sqlite3_bind_null(_stmt, index));
    return *this;
}

ChatStatement& ChatStatement::bind(int index, const QVariant& value) {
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

ChatStatement& ChatStatement::bindAll(const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values[i]);
    return *this;
}

ChatStatement& ChatStatement::bindAllInPlace(const QVariantList& values) {
    _held.reserve(_held.size() + std::size_t(values.size())); // the held texts do not move while bound
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        if (v.metaType().id() == QMetaType::QString) {
            const QString* text = static_cast<const QString*>(v.constData());
            // Held by the statement until it is reset, so SQLite needs no copy of its own.
            _held.push_back(text->toUtf8());
            const QByteArray& utf8 = _held.back();
            check(sqlite3_bind_text(_stmt, i + 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC));
        } else {
            bind(i + 1, v);
        }
    }
    return *this;
}

bool ChatStatement::step() {
    const int rc = sqlite3_step(_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    _db->fail(QString::fromUtf8(sqlite3_sql(_stmt)), rc);
}

void ChatStatement::run() {
    while (step()) {
    }
}

int ChatStatement::columnCount() const {
    return sqlite3_column_count(_stmt);
}

bool ChatStatement::columnIsNull(int index) const {
    return sqlite3_column_type(_stmt, index) == SQLITE_NULL;
}

qint64 ChatStatement::columnInt(int index) const {
    return sqlite3_column_int64(_stmt, index);
}

QString ChatStatement::columnText(int index) const {
    const unsigned char* text = sqlite3_column_text(_stmt, index);
    if (!text)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(text), sqlite3_column_bytes(_stmt, index));
}

QByteArrayView ChatStatement::columnUtf8(int index) const {
    const unsigned char* text = sqlite3_column_text(_stmt, index);
    if (!text)
        return {};
    return QByteArrayView(reinterpret_cast<const char*>(text), sqlite3_column_bytes(_stmt, index));
}

int ChatStatement::columnType(int index) const {
    return sqlite3_column_type(_stmt, index);
}

QVariant ChatStatement::column(int index) const {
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

QVariantMap ChatStatement::row() const {
    QVariantMap m;
    const int n = columnCount();
    for (int i = 0; i < n; ++i)
        m.insert(QString::fromUtf8(sqlite3_column_name(_stmt, i)), column(i));
    return m;
}

QVariantList ChatStatement::values() const {
    QVariantList out;
    const int n = columnCount();
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out.append(column(i));
    return out;
}

QStringList ChatStatement::columnNames() const {
    QStringList names;
    const int n = columnCount();
    for (int i = 0; i < n; ++i)
        names.append(QString::fromUtf8(sqlite3_column_name(_stmt, i)));
    return names;
}

QVariantMap ChatStatement::row(const QStringList& names) const {
    QVariantMap m;
    for (int i = 0; i < names.size(); ++i)
        m.insert(names[i], column(i));
    return m;
}

QList<QVariantMap> ChatStatement::rows() {
    QList<QVariantMap> out;
    const QStringList names = columnNames();
    while (step())
        out.append(row(names));
    return out;
}

qint64 ChatStatement::scalarInt() {
    if (!step() || columnIsNull(0))
        return 0;
    return columnInt(0);
}

// ---- database --------------------------------------------------------------------------------

ChatDb::~ChatDb() {
    for (sqlite3_stmt* s : std::as_const(_cache))
        sqlite3_finalize(s);
    _cache.clear();
    if (_handle && sqlite3_close(_handle) != SQLITE_OK)
        qWarning().noquote() << QStringLiteral("关闭聊天数据库失败: ") + errorText();
}

QString ChatDb::errorText() const {
    return QString::fromUtf8(sqlite3_errmsg(_handle));
}

void ChatDb::fail(const QString& what, int rc) const {
    throw ChatSqlError(what + QStringLiteral(": ") + errorText(), rc);
}

ChatStatement ChatDb::prepare(const char* sql) {
    const QByteArray key = QByteArray::fromRawData(sql, qsizetype(qstrlen(sql)));
    auto it = _cache.constFind(key);
    if (it != _cache.cend())
        return ChatStatement(*this, *it);
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(_handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(QString::fromUtf8(sql), rc);
    _cache.insert(QByteArray(sql), stmt);
    return ChatStatement(*this, stmt);
}

void ChatDb::exec(const char* sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(_handle, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = message ? QString::fromUtf8(message) : errorText();
        sqlite3_free(message);
        throw ChatSqlError(QString::fromUtf8(sql) + QStringLiteral(": ") + text, rc);
    }
}

qint64 ChatDb::changes() const {
    return sqlite3_changes64(_handle);
}

void ChatDb::begin() {
    prepare("BEGIN IMMEDIATE").run();
}

void ChatDb::commit() {
    prepare("COMMIT").run();
}

void ChatDb::rollback() noexcept {
    if (!sqlite3_get_autocommit(_handle))
        sqlite3_exec(_handle, "ROLLBACK", nullptr, nullptr, nullptr);
}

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
    task(nullptr, std::make_exception_ptr(ChatSqlError(QStringLiteral("聊天数据库已关闭: ") + _path, 0)));
}

void ChatConnection::loop() {
    std::unique_ptr<ChatDb> db;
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
        sqlite3* handle = nullptr;
        const QByteArray file = _path.toUtf8();
        const int rc =
            sqlite3_open_v2(file.constData(), &handle,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        auto opened = std::make_unique<ChatDb>(handle);
        try {
            if (rc != SQLITE_OK)
                opened->fail(QStringLiteral("打开聊天数据库失败 ") + _path, rc);
            if (_onOpen)
                _onOpen(*opened);
            // Replaces SQLite's own checkpoint after a commit (see kCheckpointPages).
            sqlite3_wal_hook(handle, &ChatConnection::walCommitted, this);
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
                c->_queue.push_back([h](ChatDb*, std::exception_ptr) {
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
