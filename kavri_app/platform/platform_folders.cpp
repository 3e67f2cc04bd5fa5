#include "kavri_app/platform/platform_folders.h"

#include "kavri_app/framework/core/dependency_container.h"

#include <QDir>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kavri {

// The temporary folder carries the user id so that two users of one machine never share
// (or can plant files in) each other's folder.
QString StandardFolders::applicationTemporary() const {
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

const PlatformFolders& platformFolders() {
    if (auto* f = di().find<PlatformFolders>())
        return *f;
    static StandardFolders standard;
    return standard;
}

} // namespace kavri
