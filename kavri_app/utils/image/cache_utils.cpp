/*
 * Measures and empties the application's temporary folder together with the picture cache inside
 * it. The picture folder is handled by its manager, and the walks here pass over it by name, so
 * its bytes are not counted twice and its files are not deleted behind the store's back. The walks
 * are blocking and run in a worker on copied arguments.
 */
#include "kavri_app/utils/image/cache_utils.h"

#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/platform/private_folder.h"
#include "kavri_app/utils/image/app_image_cache_manager.h"
#include "kavri_app/utils/image/background_worker.h"
#include "kavri_app/utils/image/image_memory_cache.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace kavri {

// Adds up file sizes recursively. A name in skip leaves out a folder at whatever depth it occurs,
// the starting folder included, but a plain file of that name still counts. Links and missing
// paths give 0.
qint64 CacheUtils::reduce(const QString& path, const QStringList& skip) {
    const QFileInfo info(path);
    if (info.isSymLink())
        return 0;
    if (info.isFile()) {
        if (!info.exists())
            throw std::runtime_error("vanished: " + path.toStdString());
        return info.size();
    }
    if (!info.isDir())
        return 0;
    if (skip.contains(info.fileName()))
        return 0;
    qint64 sum = 0;
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entries) {
        // exists() follows links, so a dangling link would look like a vanished file; links are
        // therefore exempt and count as 0 in the recursive call.
        if (!e.isSymLink() && !e.exists())
            throw std::runtime_error("vanished: " + e.filePath().toStdString());
        sum += reduce(e.filePath(), skip);
    }
    return sum;
}

bool CacheUtils::isOwnFolder(const QString& folder) {
    // A link in place of the folder would hand its target's files to the clear-all.
    if (folder.isEmpty() || !isOwnRealFolder(folder))
        return false;
    // Made absolute and cleaned so that another spelling of a forbidden folder still matches. The
    // match is exact: "/tmp" is refused while "/tmp/a" passes.
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QStringList forbidden = {QDir::cleanPath(QDir::tempPath()), QDir::cleanPath(QDir::homePath()),
                                   QDir::cleanPath(QDir::rootPath())};
    return !forbidden.contains(clean);
}

// Names in keep are compared at the top level; a folder of the same name deeper down goes with its
// parent.
void CacheUtils::clearDirectory(const QString& folder, const QStringList& keep) {
    if (!isOwnFolder(folder))
        return;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entries) {
        if (keep.contains(e.fileName()))
            continue;
        // A link is removed as itself; what it points at is not ours.
        if (e.isDir() && !e.isSymLink())
            QDir(e.filePath()).removeRecursively();
        else
            QFile::remove(e.filePath());
    }
}

QCoro::Task<qint64> CacheUtils::total() {
    const qint64 images = co_await AppImageCacheManager::getTotalCacheSize();
    const QString temp = platformFolders().applicationTemporary();
    qint64 rest = 0;
    // A failed walk counts as 0, so the answer falls back to the picture cache's size. The first
    // measurement lies outside this try, and its failure reaches the caller.
    try {
        auto work = inWorker([temp] {
            return reduce(temp, QStringList{QLatin1String(AppImageCacheManager::kCacheFolderName)});
        });
        rest = co_await work;
    } catch (const std::exception& e) {
        qDebug().noquote() << "临时文件夹大小无法测量:" << e.what();
        rest = 0;
    }
    co_return images + rest;
}

QCoro::Task<void> CacheUtils::clear() {
    co_await AppImageCacheManager::clearAllCache();
    imageMemoryCache().clear();
    const QString temp = platformFolders().applicationTemporary();
    // The picture cache has just emptied itself; its open index stays in place.
    const QString index = QLatin1String(AppImageCacheManager::kIndexName);
    // SQLite keeps its write-ahead log and shared memory in these two companion files; deleting
    // them beside an open index could lose or damage its data.
    const QStringList keep{QLatin1String(AppImageCacheManager::kCacheFolderName), index,
                           index + QStringLiteral("-wal"), index + QStringLiteral("-shm")};
    auto work = inWorker([temp, keep] { clearDirectory(temp, keep); });
    co_await work;
}

} // namespace kavri
