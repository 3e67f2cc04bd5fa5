/*
 * Keeps the process's picture cache on disk behind static functions that share one state record.
 * The store is made lazily by the first call that needs it and takes the file count limit in force
 * at that moment. The byte limit works separately: the start-up trim measures the cache folder in
 * a worker and deletes files there directly, without going through the store. Initialisation
 * should come before that trim, which otherwise works with the built-in limit of 500 MB.
 */
#include "kavri_app/utils/image/app_image_cache_manager.h"

#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/platform/private_folder.h"
#include "kavri_app/utils/image/background_worker.h"
#include "kavri_app/utils/image/device_aware_image_config.h"
#include "kavri_app/utils/image/image_memory_cache.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>

namespace kavri {

namespace {

// No lock guards this record, so the worker jobs below are given copies of the values they need
// instead of reading it from their own thread.
struct State {
    // Owned by the application object, so it writes its index and goes before the process's
    // static objects do (and never outlives the event loop it needs).
    QPointer<ImageCacheStore> store;
    // These two limits hold until initialize() replaces them with the device's own.
    int diskFileLimit = 3000;
    int diskSizeLimitMB = 500;
    bool initialized = false;
    bool cleanupStarted = false;
};

State& state() {
    static State s;
    return s;
}

// The pointer reads null before the first call and again once the store has been deleted, so
// either case makes a new store.
void makeStore() {
    State& s = state();
    if (s.store)
        return;
    const QString temp = platformFolders().applicationTemporary();
    ImageCacheSettings settings;
    settings.folder = temp + u'/' + QLatin1String(AppImageCacheManager::kCacheFolderName);
    settings.indexPath = temp + u'/' + QLatin1String(AppImageCacheManager::kIndexName);
    // Earlier versions kept both in the shared temporary directory; they move over once.
    const QString legacy = platformFolders().legacyTemporary();
    // Both paths are cleaned before comparing, so "/tmp/a/" and "/tmp/a" count as the same folder
    // and no move from a folder onto itself is set up.
    if (!legacy.isEmpty() && QDir::cleanPath(legacy) != QDir::cleanPath(temp)) {
        settings.legacyFolder = legacy + u'/' + QLatin1String(AppImageCacheManager::kCacheFolderName);
        settings.legacyIndexPath = legacy + u'/' + QLatin1String(AppImageCacheManager::kIndexName);
    }
    settings.maxEntries = s.diskFileLimit;
    s.store = new ImageCacheStore(settings, QCoreApplication::instance());
}

constexpr qint64 kMB = 1048576;

} // namespace

QString AppImageCacheManager::cacheDirectory() {
    return platformFolders().applicationTemporary() + u'/' + QLatin1String(kCacheFolderName);
}

int AppImageCacheManager::diskFileLimit() {
    return state().diskFileLimit;
}
int AppImageCacheManager::diskSizeLimitMB() {
    return state().diskSizeLimitMB;
}

QCoro::Task<void> AppImageCacheManager::initialize() {
    State& s = state();
    if (s.initialized)
        co_return;
    // Set before the limits are read, so a repeated call leaves them as they are.
    s.initialized = true;
    // A store made earlier took the default count, hence the hand-over below. The size limit is
    // not passed to the store; cleanupOnStartup() reads it from the state.
    s.diskFileLimit = DeviceAwareImageConfig::getRecommendedDiskCacheCount();
    s.diskSizeLimitMB = DeviceAwareImageConfig::getRecommendedDiskCacheSizeMB();
    // The store (its index file, a thread and a network manager) is made by the first picture
    // asked for, or once the main window's first frame is up: no first screen shows a cached one.
    if (s.store)
        s.store->setMaxEntries(s.diskFileLimit);
    qDebug().noquote() << QStringLiteral("磁盘缓存配置: 最大 %1 个文件, 最大 %2 MB")
                              .arg(s.diskFileLimit)
                              .arg(s.diskSizeLimitMB);
}

ImageCacheStore* AppImageCacheManager::instance() {
    makeStore();
    return state().store.data();
}

void AppImageCacheManager::setupMemoryCacheLimits(int images, int megabytes) {
    // Widened before multiplying: 4096 MB is 4294967296 bytes, which does not fit a 32-bit int.
    imageMemoryCache().setLimits(images, qint64(megabytes) * kMB);
    qDebug().noquote()
        << QStringLiteral("内存缓存限制设置：最大 %1 张图片，总大小 %2MB").arg(images).arg(megabytes);
}

void AppImageCacheManager::setupDeviceAwareLimits() {
    const int images = DeviceAwareImageConfig::getRecommendedCacheCount();
    const int mb = DeviceAwareImageConfig::getRecommendedCacheSizeMB();
    setupMemoryCacheLimits(images, mb);
    qDebug().noquote() << QStringLiteral("设备感知内存缓存限制已应用: %1张图片, %2MB").arg(images).arg(mb);
}

qint64 AppImageCacheManager::folderSize(const QString& folder) {
    qint64 total = 0;
    if (!isOwnRealFolder(folder))
        return 0; // a link planted in place of the folder is not followed
    // Links to files are left out, and the iterator does not descend into linked folders, so the
    // sum stays within this folder's own tree.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += std::max<qint64>(0, it.fileInfo().size());
    }
    return total;
}

// Age is the modification time, not the last read. Whole files go, so more than asked may be
// freed: with files of 30, 50 and 40 MB, oldest first, and 60 MB to free, the first two go (80 MB)
// and the third stays.
AppImageCacheManager::Cleanup AppImageCacheManager::cleanupByLRU(const QString& folder, qint64 bytesToFree) {
    Cleanup result;
    if (!isOwnRealFolder(folder))
        return result; // never a link, never another user's folder
    struct File {
        QString path;
        qint64 modified;
    };
    std::vector<File> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files.push_back({it.filePath(), it.fileInfo().lastModified().toMSecsSinceEpoch()});
    }
    std::sort(files.begin(), files.end(),
              [](const File& a, const File& b) { return a.modified < b.modified; });
    for (const File& f : files) {
        // Tested before each deletion, so a request of zero or less removes nothing.
        if (result.freed >= bytesToFree)
            break;
        // The size has to be read while the file still exists.
        const qint64 length = QFileInfo(f.path).size();
        QFile file(f.path);
        // A file that cannot be removed adds nothing to the freed total, so the loop goes on to
        // newer files to make up for it.
        if (!file.remove()) {
            qDebug().noquote() << QStringLiteral("删除文件失败: ") + file.errorString();
            continue;
        }
        result.freed += length;
        ++result.deleted;
        qDebug().noquote()
            << QStringLiteral("已删除旧缓存文件: %1, 大小: %2KB").arg(f.path).arg(length / 1024);
    }
    qDebug().noquote() << QStringLiteral("LRU清理完成，释放: %1MB").arg(result.freed / kMB);
    return result;
}

QCoro::Task<qint64> AppImageCacheManager::getTotalCacheSize() {
    const QString folder = cacheDirectory();
    auto work = inWorker([folder] { return folderSize(folder); });
    const qint64 size = co_await work;
    co_return size;
}

QCoro::Task<void> AppImageCacheManager::cleanupOnStartup() {
    State& s = state();
    if (s.cleanupStarted)
        co_return;
    // Set before the first suspension, so a second call made while the worker is busy returns at
    // once, without waiting for the trim.
    s.cleanupStarted = true;
    const QString folder = cacheDirectory();
    const qint64 limit = qint64(s.diskSizeLimitMB) * kMB;
    const int limitMB = s.diskSizeLimitMB;
    QString failure;
    try {
        // The walk and the deletions are blocking file work: one worker does both.
        auto work = inWorker([folder, limit, limitMB] {
            const qint64 total = folderSize(folder);
            if (total > limit) {
                qDebug().noquote()
                    << QStringLiteral("磁盘缓存超限: %1MB > %2MB，开始LRU清理").arg(total / kMB).arg(limitMB);
                // Just the excess is asked for: 620 MB in the folder against a limit of 500 MB
                // frees at least 120 MB, if enough files can be removed.
                cleanupByLRU(folder, total - limit);
            }
        });
        co_await work;
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (failure.isEmpty())
        qDebug().noquote() << QStringLiteral("启动缓存清理完成");
    else
        qDebug().noquote() << QStringLiteral("启动缓存清理失败: ") + failure;
}

QCoro::Task<QString> AppImageCacheManager::getCachedFile(const QString& url) {
    QString path = co_await instance()->getSingleFile(url);
    co_return path;
}

std::optional<CachedFileInfo> AppImageCacheManager::getFileInfo(const QString& url) {
    return instance()->fileInfo(url);
}

// Goes through instance(), so when no picture has been asked for yet the store is made here first
// and then emptied.
QCoro::Task<void> AppImageCacheManager::clearAllCache() {
    QPointer<ImageCacheStore> store(instance());
    co_await store->emptyCache();
}

void AppImageCacheManager::shutdown() {
    // Resetting the state would merely forget the pointer, so the store is deleted first; deleting
    // null does nothing. The reset also clears both once-per-process flags, letting initialize()
    // and cleanupOnStartup() run again.
    delete state().store.data();
    state() = State{};
}

} // namespace kavri
