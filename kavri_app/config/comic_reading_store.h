#pragma once
// The comic reading state of every comic read on this machine: one SQLite row per comic,
// written one row at a time on the store's worker thread, and bounded to the comics read
// most recently. It lives beside the preferences file; the map the preferences kept under
// "storage_comic_key" in earlier versions is moved into it once and then removed.
#include "kavri_app/models/local_comic_entity.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>
#include <memory>
#include <optional>

namespace kavri {

class SerialWorker;

class ComicReadingStore {
public:
    static constexpr const char* kFileName = "comic_reading.db";
    // Far more comics than anyone keeps reading; the least recently read go beyond it.
    static constexpr int kMaxComics = 5000;

    // The store beside the open preferences file; made (and migrated) on first use. While no
    // preferences file is open it has no file: it reads nothing and keeps nothing.
    static ComicReadingStore& instance();
    // Where the store of the open preferences lives; empty while none is open. Asks for no store.
    static QString currentPath();
    // Finishes the pending writes and forgets the store (tests, a new preferences folder).
    static void close();
    // Changes whenever the store is closed or another one is made: a read that spans a change
    // came from a file that is no longer this process's.
    static quint64 generation();

    // Every comic's state, read on the worker.
    QCoro::Task<QMap<QString, LocalComicEntity>> loadAll();
    // The same, blocking (tests and tools).
    QMap<QString, LocalComicEntity> loadAllNow();
    // One comic's row, blocking (a process that did not load every comic: a reader window).
    std::optional<LocalComicEntity> findNow(const QString& comicId);
    // One comic's row as the file holds it now, read on the worker: what a reader window wrote
    // shows here too.
    QCoro::Task<std::optional<LocalComicEntity>> find(QString comicId);
    // One comic's state; the row is written on the worker.
    void put(const QString& comicId, const LocalComicEntity& state);
    // Replaces every row by the map (the stored JSON form of comic id → state).
    QCoro::Task<bool> replaceAll(QMap<QString, LocalComicEntity> comics);
    // Blocks until every write asked for so far is in the file.
    void flush();

    QString path() const { return _path; }

    struct Back;
    ~ComicReadingStore();

private:
    explicit ComicReadingStore(QString path);
    void migrateFromPreferences();

    QString _path;
    qint64 _lastStamp = 0;
    std::shared_ptr<Back> _back;
    std::unique_ptr<SerialWorker> _worker;
};

} // namespace kavri
