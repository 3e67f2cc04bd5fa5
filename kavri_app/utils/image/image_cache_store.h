#pragma once
// The disk cache of downloaded pictures: one file per address, named by a hash of the
// address, and a JSON index of the entries (address, file, validity, last use) kept beside
// the folder. Runs on the UI thread.
#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <optional>

class QNetworkAccessManager;

namespace kavri {

struct ImageCacheSettings {
    QString folder;    // where the files live
    QString indexPath; // the JSON index, outside the folder
    qint64 stalePeriodMs = 30LL * 24 * 3600 * 1000;
    int maxEntries = 3000;
    int timeoutMs = 30000;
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
    ~ImageCacheStore() override;

    const ImageCacheSettings& settings() const { return _settings; }
    void setMaxEntries(int maxEntries);

    // The file of the address; downloaded first when there is no entry, its file is gone or it
    // is no longer valid. Throws std::runtime_error when the download fails.
    QCoro::Task<QString> getSingleFile(QString url);

    // The entry of the address when its file is still there; never downloads.
    std::optional<CachedFileInfo> fileInfo(const QString& url) const;

    // Every file and entry of this cache.
    void emptyCache();

    int entryCount() const { return int(_entries.size()); }
    // Writes the index now instead of on the next turn of the debounce timer. Entries that
    // another process (a reader window) wrote meanwhile are kept.
    void flush();

    static QString fileNameFor(const QString& url, const QString& extension);

private:
    struct Entry {
        QString url;
        QString file; // name inside the folder
        qint64 validTill = 0;
        qint64 touched = 0;
        qint64 length = 0;
    };

    struct Download;

    QString pathOf(const Entry& e) const;
    QCoro::Task<QString> download(QString url);
    QHash<QString, Entry> readIndex() const;
    void write(bool merge);
    void load();
    void scheduleSave();
    void trim();
    bool trimEntries();
    void removeEntry(const QString& url);

    ImageCacheSettings _settings;
    QHash<QString, Entry> _entries;
    QSet<QString> _removed; // dropped here since the last write: not merged back from the file
    QHash<QString, std::shared_ptr<Download>> _downloads; // one download per address at a time
    QNetworkAccessManager* _nam;
    QTimer _saveTimer;
    bool _dirty = false;
};

} // namespace kavri
