#pragma once
// The desktop database layer's start-up: SQLite is set up once per process and every chat
// database lives in one folder of the application-support directory.
#include <QCoro/QCoroTask>
#include <QString>

namespace kavri {

class DesktopDb {
public:
    // Runs once per process; later calls do nothing. Throws when SQLite cannot start.
    static void bootstrap();
    static bool isBootstrapped();
    // "<application support>/databases", created (with its parents) when missing.
    static QCoro::Task<QString> databaseDirectory();
    static QString databaseDirectoryPath();
};

} // namespace kavri
