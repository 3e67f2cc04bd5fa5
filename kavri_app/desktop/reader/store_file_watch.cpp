/*
 * Keeps a QFileSystemWatcher on the open store's file and folder, remembering the path so that a
 * change of store clears the old paths first.
 */
#include "kavri_app/desktop/reader/store_file_watch.h"

#include "kavri_app/utils/storage/local_storage.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

namespace kavri {

void StoreFileWatch::watch(QFileSystemWatcher* watcher) {
    if (!watcher || !LocalStorage::isOpen())
        return;
    const QString open = LocalStorage::path();
    if (open != file) {
        end(watcher);
        file = open;
    }
    const QString dir = QFileInfo(file).absolutePath();
    if (!watcher->directories().contains(dir))
        watcher->addPath(dir);
    // The watcher drops a file that was removed or replaced, so it is added again here; one that
    // does not exist yet is left to the folder watch.
    if (QFileInfo::exists(file) && !watcher->files().contains(file))
        watcher->addPath(file);
}

void StoreFileWatch::end(QFileSystemWatcher* watcher) {
    if (watcher)
        if (const QStringList paths = watcher->files() + watcher->directories(); !paths.isEmpty())
            watcher->removePaths(paths);
    file.clear();
}

bool StoreFileWatch::storeOpen() const {
    return LocalStorage::isOpen() && LocalStorage::path() == file;
}

} // namespace kavri
