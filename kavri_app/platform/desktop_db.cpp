#include "kavri_app/platform/desktop_db.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/platform/private_folder.h"

#include <QDebug>
#include <QDir>
#include <sqlite3.h>

namespace kavri {

namespace {
bool bootstrapped = false;
}

void DesktopDb::bootstrap() {
    if (bootstrapped)
        return;
    bootstrapped = true;
    // The chat store opens SQLite through its C interface; make sure the library is usable
    // and thread-safe before the first database is opened.
    if (sqlite3_initialize() != SQLITE_OK || !sqlite3_threadsafe())
        throw Error(QStringLiteral("SQLite 初始化失败"));
    qDebug().noquote() << QStringLiteral("数据库层已切换到 SQLite C 接口: ") +
                              QString::fromLatin1(sqlite3_libversion());
}

bool DesktopDb::isBootstrapped() {
    return bootstrapped;
}

QString DesktopDb::databaseDirectoryPath() {
    return QDir(platformFolders().applicationSupport()).filePath(QStringLiteral("databases"));
}

QCoro::Task<QString> DesktopDb::databaseDirectory() {
    const QString path = databaseDirectoryPath();
    QString why;
    if (!ensurePrivateFolder(platformFolders().applicationSupport(), &why) ||
        !ensurePrivateFolder(path, &why))
        throw Error(QStringLiteral("无法创建数据库目录: ") + why);
    co_return path;
}

} // namespace kavri
