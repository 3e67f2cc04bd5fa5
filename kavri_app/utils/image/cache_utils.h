#pragma once
// The storage page's figure of space used and its clear-all action, limited to the
// program's own temporary folder.
#include <QCoro/QCoroTask>
#include <QStringList>

namespace kavri {

class CacheUtils {
public:
    // Bytes of the picture cache plus the rest of the program's temporary folder.
    static QCoro::Task<qint64> total();
    // Empties the picture caches (disk and memory) and the program's temporary folder.
    static QCoro::Task<void> clear();

    // Bytes below path, not counting folders named in skip; throws when an entry cannot be measured.
    static qint64 reduce(const QString& path, const QStringList& skip);
    // Deletes every entry of folder, ignoring what cannot be deleted.
    static void clearDirectory(const QString& folder);
    // Only a folder of our own may be emptied wholesale.
    static bool isOwnFolder(const QString& folder);
};

} // namespace kavri
