#pragma once
// The one disk cache of pictures of this process, its limits and its start-up trim.
#include "kavri_app/utils/image/image_cache_store.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace kavri {

class AppImageCacheManager {
public:
    static constexpr const char* kCacheFolderName = "kavri_image_cache";
    static constexpr const char* kIndexName = "kavri_image_cache.db";

    // Reads the disk limits and makes the manager; once per process.
    static QCoro::Task<void> initialize();
    // The manager, made on first use.
    static ImageCacheStore* instance();

    static void setupDeviceAwareLimits();
    static void setupMemoryCacheLimits(int images, int megabytes);

    // Deletes the oldest files when the folder is above the disk size limit; once per process.
    static QCoro::Task<void> cleanupOnStartup();
    static QCoro::Task<qint64> getTotalCacheSize();

    static QCoro::Task<QString> getCachedFile(const QString& url);
    static std::optional<CachedFileInfo> getFileInfo(const QString& url);
    static QCoro::Task<void> clearAllCache();

    static int diskFileLimit();
    static int diskSizeLimitMB();

    // Finishes the index's pending work and drops the manager and its limits, so that the next use starts
    // afresh from the current folders (tests, a new temporary folder).
    static void shutdown();

    // Blocking steps, run in a worker.
    static qint64 folderSize(const QString& folder);
    struct Cleanup {
        qint64 freed = 0;
        int deleted = 0;
    };
    static Cleanup cleanupByLRU(const QString& folder, qint64 bytesToFree);

    static QString cacheDirectory(); // the folder path, existing or not
};

} // namespace kavri
