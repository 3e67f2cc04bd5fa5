#pragma once
// The disk cache of downloaded pictures: one file per address, named by a hash of the
// address, and an SQLite index of the entries (address, file, validity, last use) beside the
// folder.
//
// The UI thread only looks rows up (one indexed read) and collects the last-use times of hits,
// which go to the index in batches. Every file write, row change, trim and clean-up runs on
// the store's own worker thread, in the order it was asked for. Reader windows are processes
// of their own over the same folder and index; SQLite keeps their changes apart.
#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace kavri {

class Completion;
class SerialWorker;
class SqliteDb;

struct ImageCacheSettings {
    QString folder;    // where the files live; made 0700, and never used when it is not ours
    QString indexPath; // the SQLite index, outside the folder
    // An earlier version's JSON index and folder of files, moved into this cache once and then
    // removed. Either may be empty.
    QString legacyIndexPath;
    QString legacyFolder;
    qint64 stalePeriodMs = 30LL * 24 * 3600 * 1000;
    int maxEntries = 3000;
    int timeoutMs = 30000;
    int touchBatchMs = 1000; // hits are written at most this often
};

struct CachedFileInfo {
    QString url;
    QString filePath;
    qint64 validTill = 0; // ms since the epoch
};

class ImageCacheStore : public QObject {
    Q_OBJECT
public:
    explicit ImageCacheStore(ImageCacheSettings settings, QObject* parent = nullptr);
    // Writes the pending last-use times and waits for the worker.
    ~ImageCacheStore() override;

    const ImageCacheSettings& settings() const { return _settings; }
    void setMaxEntries(int maxEntries);

    // The file of the address; downloaded first when there is no entry, its file is gone or it
    // is no longer valid. Only an answer that is a picture is kept. Throws std::runtime_error
    // when the download fails or the answer is not a picture.
    QCoro::Task<QString> getSingleFile(QString url);

    // Keeps a downloaded answer as the file of the address, on the worker, when it is a
    // picture (one whole file of its format, see image_format::isWhole); throws
    // std::runtime_error otherwise. The path of the file.
    QCoro::Task<QString> keep(QString url, QByteArray body);

    // Drops the address's entry and its file (a kept file that no longer decodes), so the next
    // ask downloads it again.
    QCoro::Task<void> forget(QString url);

    // The entry of the address when its file is still there; never downloads.
    std::optional<CachedFileInfo> fileInfo(const QString& url) const;

    // The file of the address's valid entry, counted as a use, from the index alone: the file
    // itself is not looked at, so a reader opens it without following a link and goes through
    // getSingleFile when it is gone or no plain file. Empty when there is no valid entry, the
    // index is not open yet or a clear runs.
    QString validFile(const QString& url);

    // Every file and entry of this cache, of every process.
    QCoro::Task<void> emptyCache();

    // True once the index is open (the worker has made or migrated it).
    bool isReady() const { return _ready; }
    // Waits until the index is open; needed only by code that must not miss a hit at start-up.
    QCoro::Task<void> ready();

    // Writes the pending last-use times and waits until the worker has done everything asked
    // of it so far. Blocks: for shut-down, tests and tools.
    void flush();
    // Rows in the index, after flush(). Blocks: for tests and tools.
    int entryCount();

    static QString fileNameFor(const QString& url, const QString& extension);

    struct Entry {
        QString url;
        QString file; // name inside the folder
        qint64 validTill = 0;
        qint64 touched = 0;
        qint64 length = 0;
    };
    struct Back; // the worker's side: its connection and statements

private:
    struct Download;

    std::optional<Entry> lookup(const QString& url) const;
    QString pathOf(const QString& file) const;
    QCoro::Task<QString> download(QString url);
    void postTouches();
    void noteUse(const QString& url, qint64 now);
    void openIndex(std::shared_ptr<Completion> done);
    void becomeReady();
    QCoro::Task<void> retryLockedIndex();

    ImageCacheSettings _settings;
    bool _ready = false;
    bool _closing = false; // set once the destructor runs: aborted downloads end with an error
    int _clearing = 0;     // while a clear runs, no row counts as a hit
    std::shared_ptr<Completion> _readyDone;
    std::shared_ptr<Completion> _reopening; // a locked index being tried again
    qint64 _retryAtMs = 0;                  // when a locked index is tried again
    bool _indexLocked = false;              // the last try found another process holding it
    std::unique_ptr<SqliteDb> _reader;      // UI thread: lookups only
    QHash<QString, qint64> _touches;        // hits not yet written
    QTimer _touchTimer;
    QHash<QString, std::shared_ptr<Download>> _downloads; // one download per address at a time
    QPointer<QNetworkAccessManager> _nam; // ImageLoader::network(), which the application owns
    std::shared_ptr<Back> _back;
    std::unique_ptr<SerialWorker> _worker;
};

} // namespace kavri
