#pragma once
// The typed preferences store of this process: one JSON file in the per-user data folder.
//
// Reads are answered from an in-memory copy loaded at init(). Every write updates the copy at
// once; the file follows on the store's own worker thread, so the UI thread never waits for
// the disk or the lock. Writes asked for in one event-loop turn become one file write: under
// an exclusive lock it re-reads the file (skipped when its size, modification time and inode
// are those this process last wrote or read), applies only the keys this process changed and
// replaces the file atomically (temporary file, then rename), so neither a crash nor a second
// process (a reader window) loses a key. A write still pending when the program quits reaches
// the file first. Other processes' changes reach this copy only through reload().
//
// A damaged file is kept beside the store under a timestamped name (the latest one only), and
// what can still be read of it is carried over before the store starts afresh.
//
// Values are texts, flags, integers, and JSON values kept as their JSON text. Reading a key
// with an accessor of another kind throws kavri::Error (getJSON handles that itself).
#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

namespace kavri {

class LocalStorage {
public:
    static constexpr qint64 kSizeCap = 2097152;          // estimated bytes; above it the store is cleaned
    static constexpr qsizetype kLargeJsonChars = 256000; // a longer JSON text is logged as large
    // How long the worker waits for another live writer. A dead writer's lock is gone with it.
    static constexpr int kLockWaitMs = 5000;

    // The keys the clean-up never removes.
    static const QStringList& essentialKeys();

    // Opens the store at the default place, or at `path` (tests, tools).
    static QCoro::Task<void> init(const QString& path = {});
    static bool isOpen();
    static QString path();
    static QString defaultPath();
    // Moves the default place (tests and tools run against a folder of their own).
    static void setDefaultPath(const QString& path);
    // Re-reads the file, dropping this process's copy (changes not yet written are kept).
    static void reload();
    // Writes what is still pending and forgets the opened store (tests, shut-down).
    static void close();
    // Blocks until every value set so far is in the file (or its write failed). For the
    // program's exit; quitting the application object does it by itself.
    static void flushNow();

    static std::optional<QString> getString(const QString& key);
    static QCoro::Task<bool> setString(const QString& key, const QString& value);
    static bool getBool(const QString& key);                // false when absent
    static std::optional<bool> boolean(const QString& key); // none when absent
    static QCoro::Task<bool> setBool(const QString& key, bool value);
    static std::optional<qint64> getInt(const QString& key);
    static QCoro::Task<bool> setInt(const QString& key, qint64 value);
    // The decoded value; an invalid QVariant for none (absent, or the JSON text null). A value
    // that does not decode is logged and removed.
    static QVariant getJSON(const QString& key);
    static QCoro::Task<bool> setJSON(const QString& key, const QVariant& value);
    static QCoro::Task<bool> remove(const QString& key);

    static bool containsKey(const QString& key);
    static QStringList keys();

    // Two bytes per character of key and text, eight for a flag or a number.
    static qint64 estimateTotalSize();
    static QString formatBytes(qint64 n);

    // Called on the worker after the new file is written and before it replaces the old one (crash tests).
    static void setBeforeReplaceHook(std::function<void()> hook);
    // How often this process has read the file since init (the re-read that an unchanged file skips).
    static int fileReads();
    // Whether a change is still on its way to the file (queued for this turn's write, or written
    // on the worker and not come back): what waits for a write has not happened yet.
    static bool writing();

    struct Batch;

private:
    static std::shared_ptr<Batch> write(const QString& key, const std::optional<QVariant>& value);
    static QCoro::Task<bool> written(std::shared_ptr<Batch> batch);
    static void scheduleFlush();
    static void flushQueued();
    static int clearNonEssential();
    static void checkAndClean();
};

} // namespace kavri
