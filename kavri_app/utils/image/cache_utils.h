#pragma once
// The storage page's figure of space used and its clear-all action, limited to the
// program's own temporary folder (the per-user cache location).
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
    // Deletes every entry of folder but those named in keep, ignoring what cannot be deleted.
    // Links are removed as themselves; what they point at is never touched.
    static void clearDirectory(const QString& folder, const QStringList& keep = {});
    // Only a real folder of this user (no link), and none of the system's shared ones, may be
    // emptied wholesale.
    static bool isOwnFolder(const QString& folder);
};

} // namespace kavri
