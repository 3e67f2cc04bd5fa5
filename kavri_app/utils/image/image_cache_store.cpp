#include "kavri_app/utils/image/image_cache_store.h"

#include "kavri_app/json/json.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/private_folder.h"
#include "kavri_app/request/bounded_body.h"
#include "kavri_app/utils/image/completion.h"
#include "kavri_app/utils/image/image_format.h"
#include "kavri_app/utils/image/image_loader.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/storage/file_replace.h"
#include "kavri_app/utils/storage/serial_worker.h"
#include "kavri_app/utils/storage/sqlite_db.h"

#include <QCoro/QCoroNetworkReply>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryFile>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sqlite3.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kavri {

namespace {

constexpr int kSchemaVersion = 1;
// Another process of ours holding the index (creating or migrating it, or a writer of an older
// journal mode) is waited for once and briefly: pictures go straight to the network meanwhile,
// and the index is tried again on the first ask after the retry period.
constexpr int kLockedIndexWaitMs = 500;
constexpr qint64 kLockedIndexRetryMs = 30000;
constexpr int kWorkerBusyTimeoutMs = 2000;

QString key(const char* k) {
    return QString::fromLatin1(k);
}

// A file name that the index may carry: our own hash names only, never a path.
bool isPlainName(const QString& name) {
    if (name.isEmpty() || name.startsWith(u'.') || name.size() > 64)
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || c == u'.';
    });
}

// True when `path` is a plain file (never a link) whose bytes are `body`: another process kept
// the same picture first.
bool holdsExactly(const QString& path, const QByteArray& body) {
    if (!isPlainFileNoFollow(path))
        return false;
    QFile in(path);
    return in.size() == body.size() && in.open(QIODevice::ReadOnly) && in.readAll() == body;
}

// Moves a file across folders, copying when they lie on different file systems.
bool moveFile(const QString& from, const QString& to) {
    if (replaceFile(from, to))
        return true;
    const QString part = to + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(from, part))
        return false;
    if (!replaceFile(part, to)) {
        QFile::remove(part);
        return false;
    }
    QFile::remove(from);
    return true;
}

// The entries of an index written by earlier versions: {"version": 1, "entries": [{...}]}.
std::vector<ImageCacheStore::Entry> readLegacyIndex(const QString& path) {
    std::vector<ImageCacheStore::Entry> out;
    if (!isPlainFileNoFollow(path))
        return out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    QString error;
    const auto parsed = json::parse(f.readAll(), &error);
    if (!parsed) {
        logLine(QtDebugMsg, QStringLiteral("旧图片缓存索引无法读取，不再迁移: ") + error);
        return out;
    }
    for (const QVariant& v : parsed->toMap().value(key("entries")).toList()) {
        const QVariantMap m = v.toMap();
        ImageCacheStore::Entry e;
        e.url = m.value(key("url")).toString();
        e.file = m.value(key("file")).toString();
        e.validTill = m.value(key("validTill")).toLongLong();
        e.touched = m.value(key("touched")).toLongLong();
        e.length = m.value(key("length")).toLongLong();
        if (!e.url.isEmpty() && isPlainName(e.file))
            out.push_back(e);
    }
    return out;
}

} // namespace

// Everything here runs on the worker thread only.
struct ImageCacheStore::Back {
    ImageCacheSettings settings;
    bool usable = false;
    bool busy = false; // the last open found the index held by another process
    SqliteDb db;
    qint64 rows = 0;

    static constexpr const char* kFind = "SELECT file FROM entries WHERE url = ?";
    static constexpr const char* kLookup =
        "SELECT file, valid_till, touched, length FROM entries WHERE url = ?";
    // The UI thread's connection for its lookups, opened here and handed over once the open is
    // reported (the worker touches it no more): opening it reads the file's header and its WAL
    // index, and its first statement the schema, milliseconds that a window's first pictures
    // waited for on the UI thread.
    std::unique_ptr<SqliteDb> lookups;

    std::unique_ptr<SqliteDb> openLookups() const {
        auto reader = std::make_unique<SqliteDb>();
        try {
            reader->open(settings.indexPath, false, 50);
            reader->prepare(kLookup); // kept in the connection's statements
        } catch (const SqliteError& e) {
            logLine(QtDebugMsg, QStringLiteral("图片缓存索引暂不可读: ") + QString::fromUtf8(e.what()));
            return nullptr;
        }
        return reader;
    }
    static constexpr const char* kUpsert =
        "INSERT INTO entries (url, file, valid_till, touched, length) VALUES (?, ?, ?, ?, ?)"
        " ON CONFLICT (url) DO UPDATE SET file = excluded.file, valid_till = excluded.valid_till,"
        " touched = excluded.touched, length = excluded.length";

    static void logFailure(const SqliteError& e) {
        logLine(QtWarningMsg, QStringLiteral("图片缓存索引读写失败: ") + QString::fromUtf8(e.what()));
    }

    // Runs one of the store's own upkeep steps: a failed statement leaves the index as it was,
    // and only the log tells.
    template <typename F> void quietly(F&& fn) {
        try {
            fn();
        } catch (const SqliteError& e) {
            logFailure(e);
        }
    }

    void upsert(const Entry& e) {
        db.prepare(kUpsert)
            .bindText(1, e.url)
            .bindText(2, e.file)
            .bindInt(3, e.validTill)
            .bindInt(4, e.touched)
            .bindInt(5, e.length)
            .run();
    }

    // The file of the url's row, or nothing.
    std::optional<QString> fileOf(const QString& url) {
        SqliteStatement find = db.prepare(kFind);
        find.bindText(1, url);
        if (!find.step())
            return std::nullopt;
        return find.columnText(0);
    }

    QString pathOf(const QString& file) const { return settings.folder + u'/' + file; }

    bool open(qint64 now) {
        QString why;
        // The index lies in the folder above; a link in place of either is not ours to write through.
        if (!ensurePrivateFolder(QFileInfo(settings.indexPath).absolutePath(), &why) ||
            !ensurePrivateFolder(settings.folder, &why)) {
            logLine(QtWarningMsg, QStringLiteral("图片缓存文件夹不可用，不再缓存到磁盘: ") + why);
            return false;
        }
        // Earlier versions kept a JSON index under the same name; it is read and replaced.
        std::vector<Entry> sameFolder;
        if (QFileInfo::exists(settings.indexPath) && !SqliteDb::isDatabaseFile(settings.indexPath) &&
            QFileInfo(settings.indexPath).size() > 0) {
            sameFolder = readLegacyIndex(settings.indexPath);
            QFile::remove(settings.indexPath);
        }
        // Another process of ours may be creating or writing the index: a lock is never taken
        // for damage, because removing its files under that process breaks its index.
        // SQLite answers some lock conflicts (two connections making the file WAL at once) at
        // once instead of through its busy wait, so the open is tried again within the bound.
        busy = false;
        try {
            if (!openFile())
                return false;
            // Only the open waits briefly; the worker's later writes may wait as long as they need.
            sqlite3_busy_timeout(db.handle(), kWorkerBusyTimeoutMs);
            QFile::setPermissions(settings.indexPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            if (db.userVersion() < kSchemaVersion)
                db.transaction([this] {
                    db.exec(
                        "CREATE TABLE IF NOT EXISTS entries (url TEXT PRIMARY KEY, file TEXT NOT NULL,"
                        " valid_till INTEGER NOT NULL, touched INTEGER NOT NULL, length INTEGER NOT NULL)");
                    db.exec("CREATE INDEX IF NOT EXISTS entries_by_touched ON entries (touched)");
                    db.exec("PRAGMA user_version = 1");
                });
            migrate(sameFolder, {});
            if (!settings.legacyIndexPath.isEmpty() && QFileInfo::exists(settings.legacyIndexPath))
                migrateLegacyFolder();
            dropStale(now);
            recount();
            trim();
            return true;
        } catch (const SqliteError& e) {
            busy = (e.code() & 0xff) == SQLITE_BUSY;
            logFailure(e);
            return false;
        }
    }

    // The open index, or nothing when another process of ours still holds it after the wait.
    bool openFile() {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            try {
                db.open(settings.indexPath, true,
                        int(std::max<qint64>(1, kLockedIndexWaitMs - waited.elapsed())));
                return true;
            } catch (const SqliteError& e) {
                if (!e.isBusy())
                    break;
            }
            if (waited.elapsed() >= kLockedIndexWaitMs) {
                logLine(QtDebugMsg, QStringLiteral("图片缓存索引正被另一进程使用，稍后再试"));
                busy = true;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // A damaged index is only a cache: start a new one.
        logLine(QtWarningMsg, QStringLiteral("图片缓存索引损坏，重新建立"));
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(settings.indexPath + QLatin1String(suffix));
        db.open(settings.indexPath);
        return true;
    }

    // Rows for entries whose file is here (moved from `from` first when it is given).
    void migrate(const std::vector<Entry>& entries, const QString& from) {
        if (entries.empty())
            return;
        int moved = 0;
        db.transaction([&] {
            moved = 0;
            for (const Entry& e : entries) {
                const QString target = pathOf(e.file);
                if (!from.isEmpty()) {
                    const QString source = from + u'/' + e.file;
                    if (!isPlainFileNoFollow(source) || !moveFile(source, target))
                        continue;
                } else if (!isPlainFileNoFollow(target)) {
                    continue;
                }
                upsert(e);
                ++moved;
            }
        });
        logLine(QtDebugMsg, QStringLiteral("图片缓存索引已迁移到 SQLite: %1 条").arg(moved));
    }

    // The earlier place in the shared temporary directory: only a folder of ours is read, and
    // only our own hash-named plain files leave it.
    void migrateLegacyFolder() {
        const QString index = settings.legacyIndexPath;
        const QString folder = settings.legacyFolder;
        const QString parent = QFileInfo(index).absolutePath();
        if (!isOwnRealFolder(parent)) {
            logLine(QtWarningMsg, QStringLiteral("旧图片缓存不属于当前用户，不迁移: ") + parent);
            return;
        }
        const bool folderIsOurs = !folder.isEmpty() && isOwnRealFolder(folder);
        const std::vector<Entry> entries = readLegacyIndex(index);
        if (folderIsOurs)
            migrate(entries, folder);
        QFile::remove(index);
        QFile::remove(index + QStringLiteral(".lock"));
        if (folderIsOurs) {
            const QFileInfoList rest = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
            for (const QFileInfo& f : rest)
                if (isPlainName(f.fileName()) && isPlainFileNoFollow(f.filePath()))
                    QFile::remove(f.filePath());
            QDir().rmdir(folder); // only when nothing else is left in it
        }
    }

    void dropStale(qint64 now) {
        std::vector<std::pair<QString, QString>> gone;
        {
            SqliteStatement stale = db.prepare("SELECT url, file FROM entries WHERE touched < ?");
            stale.bindInt(1, now - settings.stalePeriodMs);
            while (stale.step())
                gone.emplace_back(stale.columnText(0), stale.columnText(1));
        }
        removeRows(gone);
    }

    void removeRows(const std::vector<std::pair<QString, QString>>& rowsToGo) {
        if (rowsToGo.empty())
            return;
        db.transaction([&] {
            for (const auto& [url, file] : rowsToGo)
                db.prepare("DELETE FROM entries WHERE url = ?").bindText(1, url).run();
        });
        for (const auto& [url, file] : rowsToGo)
            if (isPlainName(file))
                QFile::remove(pathOf(file)); // a link is removed as itself
        rows = std::max<qint64>(0, rows - qint64(rowsToGo.size()));
    }

    void recount() { rows = db.prepare("SELECT count(*) FROM entries").scalarInt(); }

    // Oldest use first, by the index on the last-use time. Other processes add rows too, so
    // the count is taken again before anything goes.
    void trim() {
        if (rows <= settings.maxEntries)
            return;
        recount();
        const qint64 excess = rows - settings.maxEntries;
        if (excess <= 0)
            return;
        std::vector<std::pair<QString, QString>> gone;
        {
            SqliteStatement oldest = db.prepare("SELECT url, file FROM entries ORDER BY touched LIMIT ?");
            oldest.bindInt(1, excess);
            while (oldest.step())
                gone.emplace_back(oldest.columnText(0), oldest.columnText(1));
        }
        removeRows(gone);
    }

    QString insert(const Entry& e, const QByteArray& body) {
        const QString target = pathOf(e.file);
        // A name of this write alone: a reader window keeping the same picture at the same time
        // writes a file of its own, so neither truncates the other's half-written one, and
        // whichever rename lands last leaves a whole picture.
        QTemporaryFile out(settings.folder + QStringLiteral("/.") + e.file + QStringLiteral(".XXXXXX.part"));
        if (!out.open() || out.write(body) != body.size() || !out.flush())
            throw std::runtime_error("cannot write the cached picture");
        out.close();
        if (replaceFile(out.fileName(), target))
            out.setAutoRemove(false);         // it is the picture now
        else if (!holdsExactly(target, body)) // a rename refused over a file another has open
            throw std::runtime_error("cannot write the cached picture");
        const std::optional<QString> oldFile = fileOf(e.url);
        const bool existed = oldFile.has_value();
        upsert(e);
        if (existed && *oldFile != e.file && isPlainName(*oldFile))
            QFile::remove(pathOf(*oldFile));
        if (!existed)
            ++rows;
        quietly([this] { trim(); });
        return target;
    }

    void forget(const QString& url) {
        if (const std::optional<QString> file = fileOf(url))
            removeRows({{url, *file}});
    }

    void touchAll(const QHash<QString, qint64>& touches) {
        db.transaction([&] {
            for (auto it = touches.cbegin(); it != touches.cend(); ++it)
                db.prepare("UPDATE entries SET touched = max(touched, ?) WHERE url = ?")
                    .bindInt(1, it.value())
                    .bindText(2, it.key())
                    .run();
        });
    }

    void clear() {
        quietly([this] { db.exec("DELETE FROM entries"); });
        rows = 0;
        // Files of every process, and stray ones: only inside our own real folder, links as themselves.
        if (!isOwnRealFolder(settings.folder))
            return;
        const QFileInfoList files =
            QDir(settings.folder)
                .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& f : files) {
            if (f.isDir() && !f.isSymLink())
                continue;
            QFile::remove(f.filePath());
        }
    }
};

ImageCacheStore::ImageCacheStore(ImageCacheSettings settings, QObject* parent)
    : QObject(parent), _settings(std::move(settings)), _readyDone(std::make_shared<Completion>()),
      _nam(ImageLoader::network()), _back(std::make_shared<Back>()),
      _worker(std::make_unique<SerialWorker>()) {
    _touchTimer.setSingleShot(true);
    _touchTimer.setInterval(_settings.touchBatchMs);
    connect(&_touchTimer, &QTimer::timeout, this, &ImageCacheStore::postTouches);
    _back->settings = _settings;
    openIndex(_readyDone);
}

// Opens the index on the worker; `done` completes on the UI thread once it has tried.
void ImageCacheStore::openIndex(std::shared_ptr<Completion> done) {
    const std::shared_ptr<Back> back = _back;
    const qint64 now = clock().nowMs();
    QPointer<ImageCacheStore> self(this);
    _worker->post([back, now, self, done] {
        back->usable = back->open(now);
        if (back->usable && !back->lookups)
            back->lookups = back->openLookups();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, done] {
                if (self) {
                    self->_retryAtMs = clock().nowMs() + kLockedIndexRetryMs; // read only while locked
                    self->becomeReady();
                }
                done->complete();
            },
            Qt::QueuedConnection);
    });
}

// On the UI thread, after each time the worker tried the index (its queued call, or flush()).
void ImageCacheStore::becomeReady() {
    _ready = true;
    _indexLocked = !_back->usable && _back->busy;
    if (_back->usable && !_reader)
        _reader = std::move(_back->lookups);
    _readyDone->complete();
}

// A locked index is tried again by the first ask after the retry period; asks meanwhile wait
// for that one try instead of starting their own.
QCoro::Task<void> ImageCacheStore::retryLockedIndex() {
    if (!_reopening) {
        if (!_indexLocked || clock().nowMs() < _retryAtMs)
            co_return;
        _reopening = std::make_shared<Completion>();
        openIndex(_reopening);
    }
    const std::shared_ptr<Completion> done = _reopening;
    QPointer<ImageCacheStore> self(this);
    co_await done->wait();
    if (self && self->_reopening == done)
        self->_reopening.reset();
}

ImageCacheStore::~ImageCacheStore() {
    // Every caller still waiting hears the cache closed. A reply deleted with its manager never
    // says it finished, so its download (and the load slot its caller holds) would wait for ever
    // and, a few closings later, no picture would load at all.
    _closing = true;
    _readyDone->complete();
    if (_reopening)
        _reopening->complete();
    // The manager is shared: only this cache's own downloads end with it.
    const QList<QNetworkReply*> replies =
        _nam ? _nam->findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly) : QList<QNetworkReply*>();
    for (QNetworkReply* reply : replies)
        if (reply->request().originatingObject() == this)
            reply->abort();
    postTouches();
    _reader.reset();
    _worker.reset(); // runs what is queued, then ends
}

void ImageCacheStore::setMaxEntries(int maxEntries) {
    _settings.maxEntries = std::max(1, maxEntries);
    postTouches();
    const int max = _settings.maxEntries;
    const std::shared_ptr<Back> back = _back;
    _worker->post([back, max] {
        back->settings.maxEntries = max;
        if (back->usable)
            back->quietly([&] { back->trim(); });
    });
}

QString ImageCacheStore::fileNameFor(const QString& url, const QString& extension) {
    const QByteArray hash = QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex();
    return extension.isEmpty() ? QString::fromLatin1(hash) : QString::fromLatin1(hash) + u'.' + extension;
}

QString ImageCacheStore::pathOf(const QString& file) const {
    return _settings.folder + u'/' + file;
}

std::optional<ImageCacheStore::Entry> ImageCacheStore::lookup(const QString& url) const {
    if (!_reader || _clearing > 0)
        return std::nullopt;
    std::optional<Entry> out;
    try {
        SqliteStatement select = _reader->prepare(Back::kLookup);
        select.bindText(1, url);
        if (select.step()) {
            Entry e;
            e.url = url;
            e.file = select.columnText(0);
            e.validTill = select.columnInt(1);
            e.touched = select.columnInt(2);
            e.length = select.columnInt(3);
            if (isPlainName(e.file))
                out = e;
        }
    } catch (const SqliteError& e) {
        // A writer of another process may hold the index a moment: the picture is fetched instead.
        logLine(QtDebugMsg, QStringLiteral("图片缓存索引暂不可读: ") + QString::fromUtf8(e.what()));
    }
    return out;
}

std::optional<CachedFileInfo> ImageCacheStore::fileInfo(const QString& url) const {
    const auto e = lookup(url);
    if (!e || !isPlainFileNoFollow(pathOf(e->file)))
        return std::nullopt;
    return CachedFileInfo{url, pathOf(e->file), e->validTill};
}

QString ImageCacheStore::validFile(const QString& url) {
    if (!_ready)
        return {};
    const qint64 now = clock().nowMs();
    const auto e = lookup(url);
    if (!e || e->validTill <= now)
        return {};
    noteUse(url, now);
    return pathOf(e->file);
}

void ImageCacheStore::noteUse(const QString& url, qint64 now) {
    _touches.insert(url, now);
    if (!_touchTimer.isActive())
        _touchTimer.start();
}

QCoro::Task<void> ImageCacheStore::ready() {
    const std::shared_ptr<Completion> done = _readyDone;
    co_await done->wait();
}

struct ImageCacheStore::Download {
    QString path;
    QString error;
    Completion done;
};

QCoro::Task<QString> ImageCacheStore::getSingleFile(QString url) {
    QPointer<ImageCacheStore> self(this);
    if (!_ready) {
        const std::shared_ptr<Completion> done = _readyDone;
        co_await done->wait();
        if (!self)
            throw std::runtime_error("image cache closed");
    }
    if (_indexLocked) {
        co_await retryLockedIndex();
        if (!self)
            throw std::runtime_error("image cache closed");
    }
    const qint64 now = clock().nowMs();
    if (const auto e = lookup(url)) {
        // A file deleted behind the index (start-up clean-up, another process) is fetched again.
        if (e->validTill > now && isPlainFileNoFollow(pathOf(e->file))) {
            noteUse(url, now);
            co_return pathOf(e->file);
        }
    }
    // Declared outside the if: g++ 12 loses a condition variable across a suspension.
    const std::shared_ptr<Download> running = _downloads.value(url);
    if (running) {
        auto waiter = running->done.wait();
        co_await waiter;
        if (running->path.isEmpty())
            throw std::runtime_error(running->error.toStdString());
        // A copy: g++ 12 moves from the operand of co_return, and other waiters read it too.
        const QString shared = running->path;
        co_return shared;
    }
    auto mine = std::make_shared<Download>();
    _downloads.insert(url, mine);
    try {
        mine->path = co_await download(url);
    } catch (const std::exception& e) {
        mine->error = QString::fromUtf8(e.what());
    }
    if (self)
        self->_downloads.remove(url);
    mine->done.complete();
    if (mine->path.isEmpty())
        throw std::runtime_error(mine->error.toStdString());
    const QString path = mine->path; // a copy: the waiters read mine->path after we return
    co_return path;
}

QCoro::Task<QString> ImageCacheStore::download(QString url) {
    if (!isImageHostUrl(url))
        throw std::runtime_error("not an address of the image host: " + url.toStdString());
    if (!_back || !_reader)
        throw std::runtime_error("the image cache folder is not usable");

    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(_settings.timeoutMs);
    request.setOriginatingObject(this);
    QPointer<ImageCacheStore> self(this);
    const FetchedBody fetched = co_await boundedGet(_nam, request, ImageLoader::kMaxPictureBytes);
    if (!self || self->_closing)
        throw std::runtime_error("image cache closed");
    if (!fetched.ok())
        throw std::runtime_error(QString(QStringLiteral("download failed: ") + fetched.error).toStdString());
    QString path = co_await keep(url, fetched.body);
    co_return path;
}

QCoro::Task<QString> ImageCacheStore::keep(QString url, QByteArray body) {
    // An error page answered with 200 must not stand in for the picture for a month, nor one
    // behind a picture's signature, nor half a picture.
    const QString extension = image_format::sniffedExtension(body);
    if (extension.isEmpty())
        throw std::runtime_error("download failed: the answer is not a picture");
    if (!_back || !_reader)
        throw std::runtime_error("the image cache folder is not usable");

    Entry e;
    e.url = url;
    e.file = fileNameFor(url, extension);
    const qint64 stamp = clock().nowMs();
    e.validTill = stamp + _settings.stalePeriodMs;
    e.touched = stamp;
    e.length = body.size();
    postTouches(); // a trim after the insert must see the hits before it
    const std::shared_ptr<Back> back = _back;
    // Telling a whole picture may mean decoding it, which is the worker's.
    auto work = _worker->run([back, e, body] {
        if (!image_format::isWhole(body))
            throw std::runtime_error("download failed: the answer is not a whole picture");
        return back->insert(e, body);
    });
    QString path = co_await work;
    co_return path;
}

QCoro::Task<void> ImageCacheStore::forget(QString url) {
    _touches.remove(url);
    if (!_worker)
        co_return;
    const std::shared_ptr<Back> back = _back;
    auto work = _worker->run([back, url] {
        if (back->usable)
            back->quietly([&] { back->forget(url); });
    });
    co_await work;
}

void ImageCacheStore::postTouches() {
    _touchTimer.stop();
    if (_touches.isEmpty() || !_worker)
        return;
    const std::shared_ptr<Back> back = _back;
    _worker->post([back, touches = std::exchange(_touches, {})] {
        if (back->usable)
            back->quietly([&] { back->touchAll(touches); });
    });
}

QCoro::Task<void> ImageCacheStore::emptyCache() {
    _touches.clear();
    _touchTimer.stop();
    ++_clearing;
    QPointer<ImageCacheStore> self(this);
    const std::shared_ptr<Back> back = _back;
    auto work = _worker->run([back] {
        if (back->usable)
            back->clear();
    });
    co_await work;
    if (self)
        --self->_clearing;
}

void ImageCacheStore::flush() {
    postTouches();
    if (!_reader) {
        const std::shared_ptr<Back> back = _back;
        _worker->post([back] {
            if (back->usable && !back->lookups)
                back->lookups = back->openLookups();
        });
    }
    _worker->drain();
    becomeReady();
}

int ImageCacheStore::entryCount() {
    flush();
    const std::shared_ptr<Back> back = _back;
    qint64 rows = 0;
    _worker->post([back, &rows] {
        if (back->usable) {
            back->quietly([&] { back->recount(); });
            rows = back->rows;
        }
    });
    _worker->drain();
    return int(rows);
}

} // namespace kavri
