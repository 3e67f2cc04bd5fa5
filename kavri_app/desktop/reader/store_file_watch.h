#pragma once

#include <QString>

class QFileSystemWatcher;

namespace kavri {

// A watch of the preferences store's file, set for the store open when it was set. The store
// replaces its file by renaming a new one over it: the folder tells of that, and the file itself
// must be watched again each time. Once that store has closed (the program's end, a fixture's) or
// another has opened in its place, a late change of the old file is nobody's: the watch ends.
struct StoreFileWatch {
    QString file; // the file of the store the watch was set for

    // Watches the open store's file and folder; a store other than the one watched ends that watch.
    void watch(QFileSystemWatcher* watcher);
    void end(QFileSystemWatcher* watcher);
    // Whether the store the watch was set for is still the one open.
    bool storeOpen() const;
};

} // namespace kavri
