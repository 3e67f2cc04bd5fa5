#include "kavri_app/pages/home/comic/comic_reading_watch.h"

#include "kavri_app/config/comic_reading_store.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>

namespace kavri::comic {

namespace {
QFileSystemWatcher* gReadingWatcher = nullptr;
} // namespace

ReadingWatch& ReadingWatch::instance() {
    static ReadingWatch* watch = nullptr;
    if (!watch) {
        watch = new ReadingWatch();
        watch->setParent(QCoreApplication::instance());
    }
    watch->watch(); // the preferences folder moves between tests and accounts
    return *watch;
}

ReadingWatch::ReadingWatch() {
    gReadingWatcher = new QFileSystemWatcher(this);
    // A commit in another process lands in the write-ahead log first; a checkpoint or a fresh file
    // changes the database itself, and a file made anew must be watched again.
    connect(gReadingWatcher, &QFileSystemWatcher::fileChanged, this, [this](const QString& file) {
        watch();
        const QString db = ComicReadingStore::currentPath();
        if (!db.isEmpty() && file.startsWith(db))
            Q_EMIT changed();
    });
    connect(gReadingWatcher, &QFileSystemWatcher::directoryChanged, this, [this] { watch(); });
    watch();
}

// Watches the files of the open preferences' store only: a folder left behind (another
// account's, a test's) is let go, and an event never opens a store by itself.
void ReadingWatch::watch() {
    const QString db = ComicReadingStore::currentPath();
    QStringList wanted;
    if (!db.isEmpty()) {
        wanted << QFileInfo(db).absolutePath();
        for (const QString& f : {db, QString(db + QStringLiteral("-wal"))})
            if (QFileInfo::exists(f))
                wanted << f;
    }
    const QStringList held = gReadingWatcher->files() + gReadingWatcher->directories();
    QStringList stale;
    for (const QString& p : held)
        if (!wanted.contains(p))
            stale << p;
    if (!stale.isEmpty())
        gReadingWatcher->removePaths(stale);
    QStringList missing;
    for (const QString& p : wanted)
        if (!held.contains(p))
            missing << p;
    if (!missing.isEmpty())
        gReadingWatcher->addPaths(missing);
}

} // namespace kavri::comic

#include "moc_comic_reading_watch.cpp"
