#include "kavri_app/platform/platform_folders.h"

#include "kavri_app/framework/core/dependency_container.h"

#include <QDir>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kavri {

// The per-user cache location: a name in the shared temporary directory could be taken first
// (or replaced by a link) by another user of the machine.
QString StandardFolders::applicationTemporary() const {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.cache/kavri");
    return folder;
}

QString StandardFolders::legacyTemporary() const {
#ifdef Q_OS_UNIX
    return QDir::tempPath() + QStringLiteral("/kavri-%1").arg(::getuid());
#else
    return QDir::tempPath() + QStringLiteral("/kavri");
#endif
}

QString StandardFolders::applicationDocuments() const {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString StandardFolders::applicationSupport() const {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString StandardFolders::downloads() const {
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

QString StandardFolders::pictures() const {
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

const PlatformFolders& platformFolders() {
    if (auto* f = di().find<PlatformFolders>())
        return *f;
    static StandardFolders standard;
    return standard;
}

} // namespace kavri
