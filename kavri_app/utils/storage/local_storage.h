#pragma once
// The typed preferences store of this process: one JSON file in the per-user data folder.
//
// Reads are answered from an in-memory copy loaded at init(). Every write updates the copy at
// once and then the file: under an exclusive lock it re-reads the file, applies only the keys
// this process changed and replaces the file atomically (temporary file, then rename), so
// neither a crash nor a second process (a reader window) loses a key. Other processes' changes
// reach this copy only through reload().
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
#include <optional>

namespace kavri {

class LocalStorage {
public:
    static constexpr qint64 kSizeCap = 2097152;          // estimated bytes; above it the store is cleaned
    static constexpr qsizetype kLargeJsonChars = 256000; // a longer JSON text is logged as large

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
    // Forgets the opened store (tests).
    static void close();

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

    // Called after the new file is written and before it replaces the old one (crash tests).
    static void setBeforeReplaceHook(std::function<void()> hook);

private:
    static bool write(const QString& key, const std::optional<QVariant>& value);
    static bool flush();
    static int clearNonEssential();
    static void checkAndClean();
};

} // namespace kavri
