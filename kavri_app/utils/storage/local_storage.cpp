#include "kavri_app/utils/storage/local_storage.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/json/json.h"
#include "kavri_app/platform/private_folder.h"
#include "kavri_app/utils/image/completion.h"
#include "kavri_app/utils/storage/file_replace.h"
#include "kavri_app/utils/storage/serial_worker.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kavri {

namespace {

// The file as one version of it: a write by rename always makes a new inode.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    quint64 inode = 0;
    bool operator==(const FileStamp&) const = default;
};

// What the file held when this process last read or wrote it. Used by the worker; init fills
// it before the worker's first job.
struct DiskState {
    bool known = false;
    FileStamp stamp;
    QVariantMap values;
    // Each key's `"key":value` text as last written: a write encodes only the keys it changes.
    QMap<QString, QByteArray> encoded;
};

QByteArray encodeEntry(const QString& key, const QVariant& value) {
    QByteArray out;
    json::appendString(out, key);
    out += ':';
    out += json::write(value);
    return out;
}

QMap<QString, QByteArray> encodeAll(const QVariantMap& values) {
    QMap<QString, QByteArray> out;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        out.insert(it.key(), encodeEntry(it.key(), it.value()));
    return out;
}

// The file's text: one JSON object of the encoded entries, in key order.
QByteArray assemble(const QMap<QString, QByteArray>& encoded) {
    qsizetype size = 2 + encoded.size();
    for (const QByteArray& e : encoded)
        size += e.size();
    QByteArray out;
    out.reserve(size);
    out += '{';
    bool first = true;
    for (const QByteArray& e : encoded) {
        if (!first)
            out += ',';
        first = false;
        out += e;
    }
    out += '}';
    return out;
}

// One file write: the keys this process changed (none: removed), or, for a damaged file, the
// whole copy to put in its place.
struct Changes {
    QHash<QString, std::optional<QVariant>> keys;
    std::optional<QVariantMap> whole;
    FileStamp damagedStamp; // the damaged file as it was read; only that version is set aside
    QString damagedCopy;    // where it goes
};

struct Store {
    bool open = false;
    QString path;
    QVariantMap values;
    QSet<QString> dirty;          // keys this process changed and has not handed to the worker yet
    QHash<QString, int> inFlight; // keys handed to the worker whose write has not come back
    bool replaceWhole = false;    // the file on disk is damaged: write this copy as it is
    FileStamp damagedStamp;
    QString damagedCopy;
    std::function<void()> beforeReplace;
    std::shared_ptr<LocalStorage::Batch> batch; // the writes of this event-loop turn
    bool flushScheduled = false;
    quint64 generation = 0; // a new one at every init and close
    std::shared_ptr<DiskState> disk;
    std::unique_ptr<SerialWorker> worker;
    bool quitHooked = false;
};

std::atomic<int> reads{0};

Store& store() {
    static Store s;
    return s;
}

bool isFlag(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<bool>();
}
bool isInteger(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<qint64>();
}

// The kinds the file may hold: texts, flags, integers, reals and lists of texts.
bool isStorable(const QVariant& v) {
    if (json::isText(v) || isFlag(v) || isInteger(v) || v.metaType() == QMetaType::fromType<double>())
        return true;
    if (v.metaType() != QMetaType::fromType<QVariantList>())
        return false;
    for (const QVariant& item : v.toList())
        if (!json::isText(item))
            return false;
    return true;
}

QString kindName(const QVariant& v) {
    if (json::isText(v))
        return QStringLiteral("String");
    if (isFlag(v))
        return QStringLiteral("bool");
    if (isInteger(v))
        return QStringLiteral("int");
    if (v.metaType() == QMetaType::fromType<double>())
        return QStringLiteral("double");
    if (v.metaType() == QMetaType::fromType<QVariantList>())
        return QStringLiteral("List<String>");
    return QString::fromLatin1(v.metaType().name());
}

enum class Load { Strict, DropUnreadable };

struct FileRead {
    bool ok = false; // false: the file is there but cannot be read
    QByteArray bytes;
    FileStamp stamp;
    QString error;
};

FileStamp stampOf(const QString& path) {
    FileStamp st;
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return st;
    st.exists = true;
    st.size = info.st_size;
    st.mtimeNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    st.inode = info.st_ino;
#else
    const QFileInfo info(path);
    if (!info.exists())
        return st;
    st.exists = true;
    st.size = info.size();
    st.mtimeNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
#endif
    return st;
}

// The bytes and the stamp of the very version read: taken from the open file, so a
// replacement between the two cannot pair new bytes with an old stamp or the other way round.
FileRead readStamped(const QString& path) {
    FileRead r;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.ok = !f.exists();
        r.error = f.errorString();
        return r;
    }
    ++reads;
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::fstat(f.handle(), &info) == 0) {
        r.stamp.exists = true;
        r.stamp.size = info.st_size;
        r.stamp.mtimeNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        r.stamp.inode = info.st_ino;
    }
#else
    r.stamp = stampOf(path);
#endif
    r.bytes = f.readAll();
    r.ok = true;
    return r;
}

// The file's values. An empty file is an empty store. Strict: any value of a kind the store
// does not hold fails the load. DropUnreadable: such values are dropped (counted in *dropped)
// and every other key is kept.
std::optional<QVariantMap> parseValues(const QByteArray& bytes, Load mode, QString* error,
                                       int* dropped = nullptr) {
    if (bytes.trimmed().isEmpty())
        return QVariantMap();
    QString parseError;
    const auto parsed = json::parse(bytes, &parseError);
    if (!parsed) {
        *error = QStringLiteral("FormatException: ") + parseError;
        return std::nullopt;
    }
    if (parsed->metaType() != QMetaType::fromType<QVariantMap>()) {
        *error = QStringLiteral("FormatException: the preferences file is not a JSON object");
        return std::nullopt;
    }
    QVariantMap values = parsed->toMap();
    for (auto it = values.begin(); it != values.end();) {
        if (!isStorable(it.value())) {
            if (mode == Load::DropUnreadable) {
                if (dropped)
                    ++*dropped;
                it = values.erase(it);
                continue;
            }
            *error = QStringLiteral("unsupported value of kind %1 under key %2")
                         .arg(kindName(it.value()), it.key());
            return std::nullopt;
        }
        ++it;
    }
    return values;
}

// The end of the JSON text literal that starts at bytes[from] (a quote), or -1.
qsizetype endOfText(const QByteArray& bytes, qsizetype from) {
    for (qsizetype i = from + 1; i < bytes.size(); ++i) {
        if (bytes[i] == '\\')
            ++i;
        else if (bytes[i] == '"')
            return i;
    }
    return -1;
}

// One past the end of the JSON value that starts at bytes[from], or -1 when the bytes end
// first. Only its extent is found here (texts, brackets, the run of a literal); whether it
// reads is for the parser to tell.
qsizetype endOfValue(const QByteArray& bytes, qsizetype from) {
    if (from >= bytes.size())
        return -1;
    if (bytes[from] == '"') {
        const qsizetype end = endOfText(bytes, from);
        return end < 0 ? -1 : end + 1;
    }
    if (bytes[from] == '[' || bytes[from] == '{') {
        int depth = 0;
        for (qsizetype i = from; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c == '"') {
                i = endOfText(bytes, i);
                if (i < 0)
                    return -1;
            } else if (c == '[' || c == '{') {
                ++depth;
            } else if ((c == ']' || c == '}') && --depth == 0) {
                return i + 1;
            }
        }
        return -1;
    }
    qsizetype i = from;
    while (i < bytes.size() && bytes[i] != ',' && bytes[i] != '}' && !QChar::isSpace(uchar(bytes[i])))
        ++i;
    return i < bytes.size() ? i : -1;
}

qsizetype skipBlanks(const QByteArray& bytes, qsizetype i) {
    while (i < bytes.size() && QChar::isSpace(uchar(bytes[i])))
        ++i;
    return i;
}

// The member ("key": value) that starts at bytes[at], when it is whole and reads: the key, the
// value, and where the member ends.
struct Member {
    QString key;
    QVariant value;
    qsizetype end = -1;
};
std::optional<Member> memberAt(const QByteArray& bytes, qsizetype at) {
    if (at >= bytes.size() || bytes[at] != '"')
        return std::nullopt;
    const qsizetype keyEnd = endOfText(bytes, at);
    if (keyEnd < 0)
        return std::nullopt;
    const auto key = json::parse(bytes.mid(at, keyEnd - at + 1));
    if (!key || !json::isText(*key))
        return std::nullopt;
    qsizetype i = skipBlanks(bytes, keyEnd + 1);
    if (i >= bytes.size() || bytes[i] != ':')
        return std::nullopt;
    i = skipBlanks(bytes, i + 1);
    const qsizetype valueEnd = endOfValue(bytes, i);
    if (valueEnd < 0)
        return std::nullopt;
    const auto value = json::parse(bytes.mid(i, valueEnd - i));
    if (!value)
        return std::nullopt;
    // A member is whole only where the next one, or the end of the object, follows.
    const qsizetype next = skipBlanks(bytes, valueEnd);
    if (next >= bytes.size() || (bytes[next] != ',' && bytes[next] != '}'))
        return std::nullopt;
    return Member{key->toString(), *value, next};
}

// What can still be read from a file that no longer parses (cut off, or a stretch of it
// overwritten with NULs): every whole member of the top object whose value the store holds.
// Past a damaged stretch the scan goes on at the next member that reads, so the keys after
// the damage survive as well as those before it; a key met twice keeps its last value. The
// store's values are texts, flags, numbers and lists of texts, so a member can never start
// inside another member's value except as a text of a list, which is no member.
// Junk before the opening brace is damage like any other: the scan starts at the first "{"
// that a member (or the end of the object) follows.
QVariantMap salvageMembers(const QByteArray& bytes) {
    QVariantMap found;
    qsizetype open = bytes.indexOf('{');
    while (open >= 0) {
        const qsizetype first = skipBlanks(bytes, open + 1);
        if (first < bytes.size() && (bytes[first] == '}' || memberAt(bytes, first)))
            break;
        open = bytes.indexOf('{', open + 1);
    }
    if (open < 0)
        return found;
    qsizetype i = skipBlanks(bytes, open + 1);
    while (i < bytes.size()) {
        if (const std::optional<Member> m = memberAt(bytes, i)) {
            if (isStorable(m->value))
                found.insert(m->key, m->value);
            if (bytes[m->end] == '}')
                break;
            i = skipBlanks(bytes, m->end + 1);
            continue;
        }
        // Damaged: on at the next "," that a member follows.
        qsizetype next = bytes.indexOf(',', i + 1);
        while (next >= 0 && !memberAt(bytes, skipBlanks(bytes, next + 1)))
            next = bytes.indexOf(',', next + 1);
        if (next < 0)
            break;
        i = skipBlanks(bytes, next + 1);
    }
    return found;
}

// Temporary files of writers that died before their rename. Called under the lock: a live
// writer makes its temporary file only while it holds it.
void removeLeftovers(const QString& path) {
    const QFileInfo info(path);
    static const QRegularExpression leftover(QStringLiteral("^\\.tmp-[0-9]+-[0-9]+$|^\\.[A-Za-z0-9]{6}$"));
    const QString prefix = info.fileName();
    const QStringList names =
        info.dir().entryList({prefix + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    for (const QString& name : names)
        if (leftover.match(name.mid(prefix.size())).hasMatch())
            QFile::remove(info.dir().filePath(name));
}

// Sets the damaged file aside under its timestamped name; earlier copies go, one is kept.
void keepDamaged(const QString& path, const QString& copy) {
    const QFileInfo info(path);
    const QStringList old =
        info.dir().entryList({info.fileName() + QStringLiteral(".damaged-*")}, QDir::Files | QDir::Hidden);
    for (const QString& name : old)
        if (info.dir().filePath(name) != copy)
            QFile::remove(info.dir().filePath(name));
    if (!replaceFile(path, copy))
        logLine(QtWarningMsg, QStringLiteral("LocalStorage 无法保留损坏的偏好文件: ") + copy);
}

// Writes bytes beside path and renames them over it; the temporary name tells a leftover apart.
bool atomicReplace(const QString& path, const QByteArray& bytes, const std::function<void()>& beforeReplace,
                   QString* error) {
    static std::atomic<int> counter{0};
    const QString temp =
        path + QStringLiteral(".tmp-%1-%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    QFile out(temp);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::NewOnly)) {
        *error = out.errorString();
        return false;
    }
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    bool ok = out.write(bytes) == bytes.size() && out.flush();
#ifdef Q_OS_UNIX
    ok = ok && ::fdatasync(out.handle()) == 0;
#endif
    if (!ok)
        *error = out.errorString();
    out.close();
    if (ok && beforeReplace)
        beforeReplace();
    if (ok && !replaceFile(temp, path)) {
        *error = QStringLiteral("rename failed");
        ok = false;
    }
    if (!ok)
        QFile::remove(temp);
    return ok;
}

// The writers' exclusive lock, taken on the worker only. On Unix it is a kernel lock (flock)
// on a lock file that is never removed: a writer that dies loses it at once, so there is no
// stale lock to wait out, whatever an earlier writer left in the file (an empty one
// included), and taking it costs no disk sync.
class WriterLock {
public:
    WriterLock() = default;
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;
    ~WriterLock() {
#ifdef Q_OS_UNIX
        if (_fd >= 0)
            ::close(_fd);
#endif
    }

    bool lock(const QString& path, int waitMs) {
        QElapsedTimer waited;
        waited.start();
#ifdef Q_OS_UNIX
        const QByteArray name = QFile::encodeName(path);
        for (;;) {
            _fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (_fd >= 0 && ::flock(_fd, LOCK_EX | LOCK_NB) == 0) {
                // Another program's lock object may remove the file on release: the lock counts
                // only on the file that is still at the path.
                struct stat held {
                }, atPath{};
                if (::fstat(_fd, &held) == 0 && ::stat(name.constData(), &atPath) == 0 &&
                    held.st_ino == atPath.st_ino && held.st_dev == atPath.st_dev)
                    return true;
            }
            if (_fd >= 0)
                ::close(_fd);
            _fd = -1;
            if (waited.elapsed() >= waitMs)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
#else
        _lock = std::make_unique<QLockFile>(path);
        _lock->setStaleLockTime(3000);
        return _lock->tryLock(waitMs);
#endif
    }

private:
#ifdef Q_OS_UNIX
    int _fd = -1;
#else
    std::unique_ptr<QLockFile> _lock;
#endif
};

// One file write, on the worker: lock, re-read unless the file is the version this process
// knows, apply this process's keys, replace atomically.
bool writeToFile(const QString& path, DiskState& disk, const Changes& changes,
                 const std::function<void()>& beforeReplace) {
    WriterLock lock;
    if (!lock.lock(path + QStringLiteral(".lock"), LocalStorage::kLockWaitMs)) {
        logLine(QtWarningMsg, QStringLiteral("LocalStorage 写入失败: 无法锁定偏好文件"));
        return false;
    }
    const FileStamp current = stampOf(path);
    QVariantMap merged;
    std::optional<QMap<QString, QByteArray>> encoded; // none: encode the whole base
    if (changes.whole && current == changes.damagedStamp) {
        if (current.exists)
            keepDamaged(path, changes.damagedCopy);
        merged = *changes.whole;
    } else if (disk.known && current == disk.stamp) {
        merged = disk.values; // unchanged since this process last wrote or read it
        if (disk.encoded.size() == disk.values.size())
            encoded = disk.encoded;
    } else {
        const FileRead r = readStamped(path);
        QString error;
        const auto values = r.ok ? parseValues(r.bytes, Load::Strict, &error) : std::nullopt;
        if (values)
            merged = *values;
        else if (changes.whole)
            merged = *changes.whole;
        else
            merged = disk.values; // unreadable now: what this process last knew is the best base
    }
    if (!encoded)
        encoded = encodeAll(merged);
    for (auto it = changes.keys.cbegin(); it != changes.keys.cend(); ++it) {
        if (it.value()) {
            merged.insert(it.key(), *it.value());
            encoded->insert(it.key(), encodeEntry(it.key(), *it.value()));
        } else {
            merged.remove(it.key());
            encoded->remove(it.key());
        }
    }
    QString error;
    if (!atomicReplace(path, assemble(*encoded), beforeReplace, &error)) {
        logLine(QtWarningMsg, QStringLiteral("LocalStorage 写入失败: ") + error);
        disk.known = false;
        return false;
    }
    disk.values = std::move(merged);
    disk.encoded = std::move(*encoded);
    disk.stamp = stampOf(path);
    disk.known = disk.stamp.exists;
    return true;
}

Store& opened() {
    Store& s = store();
    if (!s.open)
        throw Error(QStringLiteral("LocalStorage is used before LocalStorage.init"));
    return s;
}

QVariant valueOf(const QString& key) {
    return opened().values.value(key);
}

[[noreturn]] void wrongKind(const QString& key, const QVariant& v, const char* wanted) {
    throw Error(QStringLiteral("type '%1' is not a subtype of type '%2' in type cast (key %3)")
                    .arg(kindName(v), QLatin1String(wanted), key));
}

QString fallbackFolder() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.kavri");
    return base;
}

} // namespace

const QStringList& LocalStorage::essentialKeys() {
    static const QStringList keys{
        QStringLiteral("user_profile"),       QStringLiteral("device_already_open"),
        QStringLiteral("user_local_setting"), QStringLiteral("theme_mode"),
        QStringLiteral("isPictureFailed"),    QStringLiteral("isOnSell"),
        QStringLiteral("home_pop_date"),      QStringLiteral("home_pop_num"),
        QStringLiteral("xiao_e_login"),       QStringLiteral("xiao_e_url"),
        QStringLiteral("reegistration_id"),
    };
    return keys;
}

static QString& defaultPathOverride() {
    static QString path;
    return path;
}

QString LocalStorage::defaultPath() {
    if (!defaultPathOverride().isEmpty())
        return defaultPathOverride();
    return fallbackFolder() + QStringLiteral("/preferences.json");
}

void LocalStorage::setDefaultPath(const QString& path) {
    defaultPathOverride() = path;
}

struct LocalStorage::Batch {
    Completion done;
    bool ok = false;
};

QCoro::Task<void> LocalStorage::init(const QString& path) {
    close();
    Store& s = store();
    s.path = path.isEmpty() ? defaultPath() : path;
    ++s.generation;
    reads = 0;
    // The program's data folder is the user's alone, as the files in it are.
    const QString folder = QFileInfo(s.path).absolutePath();
    if (QString why; !ensurePrivateFolder(folder, &why)) {
        qWarning().noquote() << QStringLiteral("LocalStorage: 数据目录不是私有目录: ") + why;
        QDir().mkpath(folder);
    }
    s.disk = std::make_shared<DiskState>();
    s.worker = std::make_unique<SerialWorker>();
    if (!s.quitHooked && QCoreApplication::instance()) {
        // A quit from anywhere (the window, the tray, a signal turned into quit) writes first.
        s.quitHooked = true;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         QCoreApplication::instance(), [] { flushNow(); });
    }

    const FileRead file = readStamped(s.path);
    QString error = file.error;
    auto values = file.ok ? parseValues(file.bytes, Load::Strict, &error) : std::nullopt;
    if (values) {
        s.disk->known = true;
        s.disk->stamp = file.stamp;
        s.disk->values = *values;
        s.values = *values;
        s.open = true;
    } else {
        qWarning().noquote() << QStringLiteral("LocalStorage.init 异常，尝试清理非关键数据: ") + error;
        // Only what is damaged goes: a value of a kind the store does not hold, or, in a file
        // that no longer parses, the members the damage reached.
        QString second;
        int dropped = 0;
        values = file.ok ? parseValues(file.bytes, Load::DropUnreadable, &second, &dropped) : std::nullopt;
        if (values) {
            qDebug().noquote() << QStringLiteral("LocalStorage: 清理了 %1 个无法读取的 key").arg(dropped);
        } else {
            qWarning().noquote() << QStringLiteral("LocalStorage.init 清理后仍失败，清空全部: ") + second;
            values = salvageMembers(file.bytes);
            if (!values->isEmpty())
                qWarning().noquote()
                    << QStringLiteral("LocalStorage: 从损坏的文件中恢复了 %1 个 key").arg(values->size());
        }
        s.values = *values;
        s.open = true;
        // Whatever could not be read is replaced on disk by what survived; the damaged file
        // itself is kept beside it.
        s.replaceWhole = true;
        s.damagedStamp = file.stamp;
        if (file.stamp.exists) {
            s.damagedCopy = s.path + QStringLiteral(".damaged-") +
                            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
            qWarning().noquote() << QStringLiteral("LocalStorage: 损坏的偏好文件保留为 ") + s.damagedCopy;
        }
        scheduleFlush();
    }
    // Leftovers of writers killed before their rename go under the lock, on the worker, whatever
    // the file itself holds: a writer killed before its first rename left no file at all.
    const QString p = s.path;
    s.worker->post([p] {
        WriterLock lock;
        if (lock.lock(p + QStringLiteral(".lock"), kLockWaitMs))
            removeLeftovers(p);
    });
    checkAndClean();
    co_return;
}

bool LocalStorage::isOpen() {
    return store().open;
}
QString LocalStorage::path() {
    return store().path;
}

int LocalStorage::fileReads() {
    return reads;
}

bool LocalStorage::writing() {
    const Store& s = store();
    return s.open && (s.flushScheduled || !s.inFlight.isEmpty());
}

void LocalStorage::close() {
    Store& s = store();
    if (s.open)
        flushNow();
    s.worker.reset(); // runs what is queued, then ends
    s.disk.reset();
    ++s.generation;
    s.open = false;
    s.values.clear();
    s.dirty.clear();
    s.inFlight.clear();
    s.replaceWhole = false;
    s.damagedCopy.clear();
    s.flushScheduled = false;
    if (s.batch) {
        s.batch->done.complete(); // nothing was left to write for it
        s.batch.reset();
    }
}

void LocalStorage::reload() {
    Store& s = opened();
    const FileRead file = readStamped(s.path);
    QString error = file.error;
    auto values = file.ok ? parseValues(file.bytes, Load::Strict, &error) : std::nullopt;
    if (!values) {
        qWarning().noquote() << QStringLiteral("LocalStorage.reload 失败，保留内存中的数据: ") + error;
        return;
    }
    // Keys this process changed and whose write has not come back stay as this process set them.
    QSet<QString> mine = s.dirty;
    for (auto it = s.inFlight.cbegin(); it != s.inFlight.cend(); ++it)
        mine.insert(it.key());
    for (const QString& key : std::as_const(mine)) {
        if (s.values.contains(key))
            values->insert(key, s.values.value(key));
        else
            values->remove(key);
    }
    s.values = *values;
}

void LocalStorage::setBeforeReplaceHook(std::function<void()> hook) {
    store().beforeReplace = std::move(hook);
}

void LocalStorage::scheduleFlush() {
    Store& s = store();
    if (s.flushScheduled)
        return;
    s.flushScheduled = true;
    const quint64 generation = s.generation;
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [generation] {
                if (store().generation == generation)
                    flushQueued();
            },
            Qt::QueuedConnection);
}

// Hands every change of this event-loop turn to the worker as one file write.
void LocalStorage::flushQueued() {
    Store& s = store();
    s.flushScheduled = false;
    if (!s.open || !s.worker || (s.dirty.isEmpty() && !s.replaceWhole))
        return;
    Changes changes;
    for (const QString& key : std::as_const(s.dirty)) {
        const auto it = s.values.constFind(key);
        changes.keys.insert(key, it == s.values.cend() ? std::nullopt : std::optional<QVariant>(*it));
    }
    if (s.replaceWhole) {
        changes.whole = s.values;
        changes.damagedStamp = s.damagedStamp;
        changes.damagedCopy = s.damagedCopy;
    }
    const QStringList keys(s.dirty.cbegin(), s.dirty.cend());
    for (const QString& key : keys)
        ++s.inFlight[key];
    s.dirty.clear();
    s.replaceWhole = false;
    std::shared_ptr<Batch> batch = std::exchange(s.batch, nullptr);
    const std::shared_ptr<DiskState> disk = s.disk;
    const QString path = s.path;
    const std::function<void()> hook = s.beforeReplace;
    const quint64 generation = s.generation;
    s.worker->post([disk, path, changes, hook, batch, keys, generation] {
        const bool ok = writeToFile(path, *disk, changes, hook);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [ok, batch, keys, generation] {
                Store& st = store();
                if (st.open && st.generation == generation) {
                    for (const QString& key : keys) {
                        if (auto it = st.inFlight.find(key); it != st.inFlight.end() && --*it <= 0)
                            st.inFlight.erase(it);
                        // Kept for the next write, which tries again with the latest values.
                        if (!ok)
                            st.dirty.insert(key);
                    }
                }
                if (batch) {
                    batch->ok = ok;
                    batch->done.complete();
                }
            },
            Qt::QueuedConnection);
    });
}

void LocalStorage::flushNow() {
    Store& s = store();
    if (!s.worker)
        return;
    flushQueued();
    s.worker->drain();
}

std::shared_ptr<LocalStorage::Batch> LocalStorage::write(const QString& key,
                                                         const std::optional<QVariant>& value) {
    Store& s = opened();
    if (value)
        s.values.insert(key, *value);
    else
        s.values.remove(key);
    s.dirty.insert(key);
    if (!s.batch)
        s.batch = std::make_shared<Batch>();
    std::shared_ptr<Batch> batch = s.batch;
    scheduleFlush();
    return batch;
}

QCoro::Task<bool> LocalStorage::written(std::shared_ptr<Batch> batch) {
    co_await batch->done.wait();
    co_return batch->ok;
}

std::optional<QString> LocalStorage::getString(const QString& key) {
    const QVariant v = valueOf(key);
    if (!v.isValid())
        return std::nullopt;
    if (!json::isText(v))
        wrongKind(key, v, "String?");
    return v.toString();
}

QCoro::Task<bool> LocalStorage::setString(const QString& key, const QString& value) {
    // Runs up to the wait at once; a store not opened fails the task, not the caller.
    auto batch = write(key, QVariant(value));
    const bool ok = co_await written(batch);
    co_return ok;
}

bool LocalStorage::getBool(const QString& key) {
    return boolean(key).value_or(false);
}

std::optional<bool> LocalStorage::boolean(const QString& key) {
    const QVariant v = valueOf(key);
    if (!v.isValid())
        return std::nullopt;
    if (!isFlag(v))
        wrongKind(key, v, "bool?");
    return v.toBool();
}

QCoro::Task<bool> LocalStorage::setBool(const QString& key, bool value) {
    // Runs up to the wait at once; a store not opened fails the task, not the caller.
    auto batch = write(key, QVariant(value));
    const bool ok = co_await written(batch);
    co_return ok;
}

std::optional<qint64> LocalStorage::getInt(const QString& key) {
    const QVariant v = valueOf(key);
    if (!v.isValid())
        return std::nullopt;
    if (!isInteger(v))
        wrongKind(key, v, "int?");
    return v.toLongLong();
}

QCoro::Task<bool> LocalStorage::setInt(const QString& key, qint64 value) {
    // Runs up to the wait at once; a store not opened fails the task, not the caller.
    auto batch = write(key, QVariant::fromValue<qint64>(value));
    const bool ok = co_await written(batch);
    co_return ok;
}

QVariant LocalStorage::getJSON(const QString& key) {
    try {
        const auto text = getString(key);
        if (!text)
            return {};
        QString error;
        const auto value = json::parse(text->toUtf8(), &error);
        if (!value)
            throw Error(QStringLiteral("FormatException: ") + error);
        if (json::isNull(*value))
            return {};
        return *value;
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("LocalStorage.getJSON error: key=%1, error=%2")
                                    .arg(key, QString::fromStdString(e.what()));
        if (isOpen())
            write(key, std::nullopt);
        return {};
    }
}

QCoro::Task<bool> LocalStorage::setJSON(const QString& key, const QVariant& value) {
    try {
        const QByteArray text = json::write(value);
        const QString stored = QString::fromUtf8(text);
        if (stored.size() > kLargeJsonChars)
            qWarning().noquote() << QStringLiteral("LocalStorage.setJSON 警告: key=") + key +
                                        QStringLiteral(" 数据较大 ") + formatBytes(qint64(stored.size()) * 2);
        auto batch = write(key, QVariant(stored));
        const bool ok = co_await written(batch);
        co_return ok;
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("LocalStorage.setJSON error: key=%1, error=%2")
                                    .arg(key, QString::fromStdString(e.what()));
        co_return false;
    }
}

QCoro::Task<bool> LocalStorage::remove(const QString& key) {
    // Runs up to the wait at once; a store not opened fails the task, not the caller.
    auto batch = write(key, std::nullopt);
    const bool ok = co_await written(batch);
    co_return ok;
}

bool LocalStorage::containsKey(const QString& key) {
    return opened().values.contains(key);
}
QStringList LocalStorage::keys() {
    return opened().values.keys();
}

qint64 LocalStorage::estimateTotalSize() {
    qint64 total = 0;
    try {
        const QVariantMap& values = opened().values;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            total += qint64(it.key().size()) * 2;
            const QVariant& v = it.value();
            if (json::isText(v))
                total += qint64(v.toString().size()) * 2;
            else if (v.metaType() == QMetaType::fromType<QVariantList>())
                for (const QVariant& item : v.toList())
                    total += qint64(item.toString().size()) * 2;
            else if (isFlag(v) || isInteger(v) || v.metaType() == QMetaType::fromType<double>())
                total += 8;
        }
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("LocalStorage 估算大小失败: ") +
                                    QString::fromStdString(e.what());
    }
    return total;
}

QString LocalStorage::formatBytes(qint64 n) {
    if (n < 1024)
        return QString::number(n) + QStringLiteral(" B");
    if (n < 1048576)
        return QString::number(double(n) / 1024.0, 'f', 1) + QStringLiteral(" KB");
    return QString::number(double(n) / 1048576.0, 'f', 2) + QStringLiteral(" MB");
}

int LocalStorage::clearNonEssential() {
    Store& s = opened();
    int count = 0;
    for (const QString& key : s.values.keys()) {
        if (essentialKeys().contains(key))
            continue;
        s.values.remove(key);
        s.dirty.insert(key);
        ++count;
    }
    // The removals of one turn are one atomic replacement of the file.
    qDebug().noquote() << QStringLiteral("LocalStorage: 清理了 %1 个非关键 key").arg(count);
    return count;
}

void LocalStorage::checkAndClean() {
    const qint64 size = estimateTotalSize();
    if (size <= kSizeCap)
        return;
    qWarning().noquote() << QStringLiteral("LocalStorage 存储超限: ") + formatBytes(size) +
                                QStringLiteral("，自动清理非关键数据");
    clearNonEssential();
    qDebug().noquote() << QStringLiteral("LocalStorage 清理完成: ") + formatBytes(estimateTotalSize());
}

} // namespace kavri
