/*
 * Keeps the reading state of comics as JSON text in SQLite and does the file work on one worker
 * thread. Public calls prepare ids or rows on the caller's thread and post jobs that share
 * ownership of Back; results return through a coroutine or, in the blocking calls, after drain().
 * The code counts on jobs running in order: the opening queued by the constructor comes before the
 * reads and writes, and a read sees the puts asked for before it. instance() swaps the store when
 * the preferences' path changes, and the generation number lets a waiting caller notice.
 */
#include "kavri_app/config/comic_reading_store.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/json/json.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "kavri_app/utils/storage/serial_worker.h"
#include "kavri_app/utils/storage/sqlite_db.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

namespace kavri {

namespace {

const QString kComicKey = QStringLiteral("storage_comic_key");

std::unique_ptr<ComicReadingStore>& currentReadingStore() {
    static std::unique_ptr<ComicReadingStore> store;
    return store;
}

struct ReadingRow {
    QString comicId;
    QString state; // LocalComicEntity::toJson as JSON text
    qint64 updated = 0;
};

QString stateText(const LocalComicEntity& state) {
    return QString::fromUtf8(json::write(state.toJson()));
}

} // namespace

// Everything here runs on the worker thread only. A failed statement leaves the records as
// they were: it is logged, and the operation answers false or nothing.
struct ComicReadingStore::Back {
    QString path;
    // False until open() succeeds. Jobs test it first, so a store whose file could not be opened
    // reads as empty and drops its puts.
    bool usable = false;
    SqliteDb db;
    // A running count that may be too high but spares a count(*) for each write; recount() makes
    // it exact.
    qint64 rows = 0;

    static void logFailure(const SqliteError& e) {
        logLine(QtWarningMsg, QStringLiteral("漫画阅读记录读写失败: ") + QString::fromUtf8(e.what()));
    }

    // The open file, or nothing when another process of ours holds it (a lock is waited out,
    // never taken for damage).
    bool openFile() {
        // Only a busy file is tried again: after tries 0 and 1 the loop goes on, and a third busy
        // answer gives up with the file untouched. Another kind of error leaves the loop for the
        // rebuild below.
        for (int tries = 0;; ++tries) {
            try {
                db.open(path);
                return true;
            } catch (const SqliteError& e) {
                if (!e.isBusy())
                    break;
                if (tries == 2)
                    return false;
                logLine(QtDebugMsg, QStringLiteral("漫画阅读记录正被另一进程使用，稍后再试"));
            }
        }
        logLine(QtWarningMsg, QStringLiteral("漫画阅读记录无法打开，重新建立: ") + path);
        // The write-ahead log and shared-memory files belong to the old database and must not be
        // left beside a new one. An error from the open() after this is not caught here; it
        // reaches Back::open(), which logs it.
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(path + QLatin1String(suffix));
        db.open(path);
        return true;
    }

    bool open() {
        try {
            if (!openFile())
                return false;
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            // The version number is set in the same transaction that builds the table, so a build
            // cut short leaves it at 0 and is done again at the next opening.
            if (db.userVersion() < 1)
                db.transaction([this] {
                    db.exec(
                        "CREATE TABLE IF NOT EXISTS comics (comic_id TEXT PRIMARY KEY, state TEXT NOT NULL,"
                        " updated INTEGER NOT NULL)");
                    db.exec("CREATE INDEX IF NOT EXISTS comics_by_updated ON comics (updated)");
                    db.exec("PRAGMA user_version = 1");
                });
            recount();
            return true;
        } catch (const SqliteError& e) {
            logFailure(e);
            return false;
        }
    }

    void recount() { rows = db.prepare("SELECT count(*) FROM comics").scalarInt(); }

    void trim() {
        // The cheap test comes first. With 4990 real rows and 11 updates since the last count,
        // rows is 5001; the recount gives 4990, excess is -10 and nothing is removed.
        if (rows <= kMaxComics)
            return;
        recount();
        const qint64 excess = rows - kMaxComics;
        if (excess <= 0)
            return;
        // The ids are collected first, and the block ends the SELECT before the deleting starts,
        // so no read is open on the table while it changes. With 5003 rows, the 3 with the lowest
        // stamps go.
        QStringList gone;
        {
            SqliteStatement oldest = db.prepare("SELECT comic_id FROM comics ORDER BY updated LIMIT ?");
            oldest.bindInt(1, excess);
            while (oldest.step())
                gone << oldest.columnText(0);
        }
        db.transaction([&] {
            for (const QString& id : gone)
                db.prepare("DELETE FROM comics WHERE comic_id = ?").bindText(1, id).run();
        });
        recount();
    }

    // Both statements below take these three parameters in this order, so one writer serves
    // either.
    void write(const char* sql, const ReadingRow& row) {
        db.prepare(sql).bindText(1, row.comicId).bindText(2, row.state).bindInt(3, row.updated).run();
    }
    static constexpr const char* kUpsert =
        "INSERT INTO comics (comic_id, state, updated) VALUES (?, ?, ?) ON CONFLICT (comic_id)"
        " DO UPDATE SET state = excluded.state, updated = excluded.updated";
    // A migrated row never replaces one written since.
    static constexpr const char* kInsertMissing =
        "INSERT OR IGNORE INTO comics (comic_id, state, updated) VALUES (?, ?, ?)";

    bool put(const ReadingRow& row) {
        try {
            write(kUpsert, row);
            if (db.changes() > 0)
                ++rows; // an update counts too; trim() counts again before it removes anything
            trim();
            return true;
        } catch (const SqliteError& e) {
            logFailure(e);
            return false;
        }
    }

    // With replace, the table ends up holding just the list, and an empty list empties it; without
    // it, rows already there win. The delete and the inserts share one transaction, so a failure
    // part-way does not leave a half-filled table.
    bool putAll(const std::vector<ReadingRow>& list, bool replace) {
        bool ok = true;
        try {
            db.transaction([&] {
                if (replace)
                    db.exec("DELETE FROM comics");
                for (const ReadingRow& row : list)
                    write(replace ? kUpsert : kInsertMissing, row);
            });
        } catch (const SqliteError& e) {
            logFailure(e);
            ok = false;
        }
        // The result tells only whether the rows were written; a count or trim that fails
        // afterwards is logged and does not change it.
        try {
            recount();
            trim();
        } catch (const SqliteError& e) {
            logFailure(e);
        }
        return ok;
    }

    // A failure part-way is logged, and the rows read until then are returned.
    std::vector<std::pair<QString, QString>> readAll() {
        std::vector<std::pair<QString, QString>> out;
        try {
            SqliteStatement all = db.prepare("SELECT comic_id, state FROM comics");
            while (all.step())
                out.emplace_back(all.columnText(0), all.columnText(1));
        } catch (const SqliteError& e) {
            logFailure(e);
        }
        return out;
    }

    // Gives one pair at most, as comic_id is the primary key; the list form lets decodeRows() take
    // it like the result of readAll().
    std::vector<std::pair<QString, QString>> find(const QString& comicId) {
        std::vector<std::pair<QString, QString>> out;
        try {
            SqliteStatement one = db.prepare("SELECT comic_id, state FROM comics WHERE comic_id = ?");
            one.bindText(1, comicId);
            if (one.step())
                out.emplace_back(one.columnText(0), one.columnText(1));
        } catch (const SqliteError& e) {
            logFailure(e);
        }
        return out;
    }
};

QString ComicReadingStore::currentPath() {
    if (!LocalStorage::isOpen())
        return {};
    return QFileInfo(LocalStorage::path()).absolutePath() + u'/' + QLatin1String(kFileName);
}

// Held outside the store, so the number outlives a replaced store and can tell apart two stores
// made for the same path.
quint64& storeGeneration() {
    static quint64 generation = 0;
    return generation;
}

ComicReadingStore& ComicReadingStore::instance() {
    std::unique_ptr<ComicReadingStore>& s = currentReadingStore();
    const QString path = currentPath();
    // The path is compared on each call, so opening other preferences moves to their store at the
    // next use. reset() destroys the old store, whose destructor first runs its queued writes; the
    // migration comes last because it needs the new store's worker.
    if (!s || s->_path != path) {
        ++storeGeneration();
        s.reset(new ComicReadingStore(path));
        s->migrateFromPreferences();
    }
    return *s;
}

quint64 ComicReadingStore::generation() {
    return storeGeneration();
}

void ComicReadingStore::close() {
    ++storeGeneration();
    currentReadingStore().reset();
}

ComicReadingStore::ComicReadingStore(QString path)
    : _path(std::move(path)), _back(std::make_shared<Back>()), _worker(std::make_unique<SerialWorker>()) {
    _back->path = _path;
    // Without open preferences there is no folder of this user's to keep the rows in: the store
    // reads nothing and keeps nothing rather than open a file somewhere else.
    if (_path.isEmpty())
        return;
    QDir().mkpath(QFileInfo(_path).absolutePath());
    // The job holds its own share of Back instead of this, so it does not depend on the store
    // object.
    const std::shared_ptr<Back> back = _back;
    _worker->post([back] { back->usable = back->open(); });
}

ComicReadingStore::~ComicReadingStore() {
    _worker.reset(); // runs what is queued, then ends
}

namespace {
// Rows from the comic map in the form the preferences kept it; entries that do not convert
// are skipped one by one, as reading that form always did.
std::vector<ReadingRow> rowsOf(const QMap<QString, LocalComicEntity>& comics, qint64 stamp) {
    std::vector<ReadingRow> rows;
    rows.reserve(size_t(comics.size()));
    for (auto it = comics.cbegin(); it != comics.cend(); ++it)
        rows.push_back(ReadingRow{it.key(), stateText(it.value()), stamp});
    return rows;
}
} // namespace

// Earlier versions kept every comic in one preference; the next write of the preferences
// removes it once the rows are in the table.
void ComicReadingStore::migrateFromPreferences() {
    if (!LocalStorage::isOpen() || !LocalStorage::containsKey(kComicKey))
        return;
    // A stored value that is not an object or fails to convert leaves this map empty. Writing no
    // rows then succeeds on a usable file, and the key is removed as after a real migration.
    QMap<QString, LocalComicEntity> comics;
    try {
        const QVariant stored = LocalStorage::getJSON(kComicKey);
        if (stored.metaType() == QMetaType::fromType<QVariantMap>())
            comics = convertMapToEntityMap(stored.toMap());
        else if (stored.isValid())
            qWarning().noquote() << QStringLiteral(
                "读取漫画缓存失败，清除损坏数据: the stored value is not a JSON object");
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("读取漫画缓存失败，清除损坏数据: ") +
                                    QString::fromUtf8(e.what());
    }
    const std::vector<ReadingRow> rows = rowsOf(comics, clock().nowMs());
    const std::shared_ptr<Back> back = _back;
    bool ok = true;
    // Capturing ok by reference holds only because drain() blocks until the job has run. If the
    // file is not usable, ok becomes false and the key stays for a later attempt.
    _worker->post([back, rows, &ok] { ok = back->usable && back->putAll(rows, false); });
    _worker->drain(); // once per machine, and the key must not go before its rows are stored
    if (ok) {
        qDebug().noquote() << QStringLiteral("漫画阅读记录已迁移: %1 部").arg(rows.size());
        spawn(LocalStorage::remove(kComicKey));
    }
}

namespace {
QMap<QString, LocalComicEntity> decodeRows(const std::vector<std::pair<QString, QString>>& rows) {
    QMap<QString, LocalComicEntity> out;
    for (const auto& [id, text] : rows) {
        QString error;
        const auto value = json::parse(text.toUtf8(), &error);
        try {
            // Thrown so that the handler below deals alike with a row that is no object and one
            // that fromJson() refuses: it is logged and left out, and the other rows still load.
            if (!value || value->metaType() != QMetaType::fromType<QVariantMap>())
                throw std::runtime_error(
                    QString(QStringLiteral("not a JSON object: ") + error).toStdString());
            out.insert(id, LocalComicEntity::fromJson(value->toMap()));
        } catch (const std::exception& e) {
            logLine(QtDebugMsg,
                    QStringLiteral("Error parsing JSON for key %1: %2").arg(id, QString::fromUtf8(e.what())));
        }
    }
    return out;
}
} // namespace

QCoro::Task<QMap<QString, LocalComicEntity>> ComicReadingStore::loadAll() {
    const std::shared_ptr<Back> back = _back;
    // Decoding runs on the worker as well, so the awaiting thread is handed a finished map;
    // loadAllNow() decodes on the caller's thread instead.
    auto work = _worker->run(
        [back] { return back->usable ? decodeRows(back->readAll()) : QMap<QString, LocalComicEntity>(); });
    QMap<QString, LocalComicEntity> comics = co_await work;
    co_return comics;
}

QMap<QString, LocalComicEntity> ComicReadingStore::loadAllNow() {
    const std::shared_ptr<Back> back = _back;
    std::vector<std::pair<QString, QString>> rows;
    // The job writes into a local of this call, which the drain() below keeps alive until the job
    // is done.
    _worker->post([back, &rows] {
        if (back->usable)
            rows = back->readAll();
    });
    _worker->drain();
    return decodeRows(rows);
}

std::optional<LocalComicEntity> ComicReadingStore::findNow(const QString& comicId) {
    const std::shared_ptr<Back> back = _back;
    std::vector<std::pair<QString, QString>> rows;
    _worker->post([back, comicId, &rows] {
        if (!back->usable)
            return;
        rows = back->find(comicId);
    });
    _worker->drain();
    // A comic without a row, a row that does not decode and a file that is not usable all end as
    // nullopt.
    const auto decoded = decodeRows(rows);
    if (decoded.isEmpty())
        return std::nullopt;
    return decoded.first();
}

QCoro::Task<std::optional<LocalComicEntity>> ComicReadingStore::find(QString comicId) {
    const std::shared_ptr<Back> back = _back;
    auto work = _worker->run([back, comicId] {
        std::vector<std::pair<QString, QString>> rows;
        if (!back->usable)
            return rows;
        SqliteStatement one = back->db.prepare("SELECT comic_id, state FROM comics WHERE comic_id = ?");
        one.bind(1, comicId);
        if (one.step())
            rows.emplace_back(one.columnText(0), one.columnText(1));
        return rows;
    });
    const std::vector<std::pair<QString, QString>> rows = co_await work;
    const auto decoded = decodeRows(rows);
    std::optional<LocalComicEntity> found;
    if (!decoded.isEmpty())
        found = decoded.first();
    co_return found;
}

void ComicReadingStore::put(const QString& comicId, const LocalComicEntity& state) {
    if (_path.isEmpty()) {
        qWarning().noquote() << QStringLiteral("漫画阅读记录未保存，偏好设置未打开: ") + comicId;
        return;
    }
    // Strictly increasing within this process, so the order of two changes in one millisecond holds.
    _lastStamp = std::max(clock().nowMs(), _lastStamp + 1);
    const ReadingRow row{comicId, stateText(state), _lastStamp};
    const std::shared_ptr<Back> back = _back;
    // The row was turned into text on this thread, so later changes to the caller's state do not
    // reach the job.
    _worker->post([back, row] {
        if (back->usable)
            back->put(row);
    });
}

QCoro::Task<bool> ComicReadingStore::replaceAll(QMap<QString, LocalComicEntity> comics) {
    // All rows get one stamp, above that of earlier puts through this store, so the next put still
    // counts as more recent than any of them.
    _lastStamp = std::max(clock().nowMs(), _lastStamp + 1);
    const std::vector<ReadingRow> rows = rowsOf(comics, _lastStamp);
    const std::shared_ptr<Back> back = _back;
    auto work = _worker->run([back, rows] { return back->usable && back->putAll(rows, true); });
    const bool ok = co_await work;
    co_return ok;
}

void ComicReadingStore::flush() {
    _worker->drain();
}

} // namespace kavri
