#include "kavri_app/utils/storage/local_storage.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/utils/json/json.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace kavri {

namespace {

struct Store {
    bool open = false;
    QString path;
    QVariantMap values;
    QSet<QString> dirty;       // keys this process changed and has not written yet
    bool replaceWhole = false; // the file on disk is damaged: write this copy as it is
    std::function<void()> beforeReplace;
};

Store& store() {
    static Store s;
    return s;
}

bool isText(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<QString>();
}
bool isFlag(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<bool>();
}
bool isInteger(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<qint64>();
}

// The kinds the file may hold: texts, flags, integers, reals and lists of texts.
bool isStorable(const QVariant& v) {
    if (isText(v) || isFlag(v) || isInteger(v) || v.metaType() == QMetaType::fromType<double>())
        return true;
    if (v.metaType() != QMetaType::fromType<QVariantList>())
        return false;
    for (const QVariant& item : v.toList())
        if (!isText(item))
            return false;
    return true;
}

QString kindName(const QVariant& v) {
    if (isText(v))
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

enum class Load { Strict, EssentialOnly };

// The file's values. A missing file is an empty store. Strict: any value of a kind the store
// does not hold fails the load. EssentialOnly: non-essential keys are dropped unread (counted
// in *dropped), and only a damaged essential key fails.
std::optional<QVariantMap> loadFile(const QString& path, Load mode, QString* error, int* dropped = nullptr) {
    QFile f(path);
    if (!f.exists())
        return QVariantMap();
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = f.readAll();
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
        const bool essential = LocalStorage::essentialKeys().contains(it.key());
        if (mode == Load::EssentialOnly && !essential) {
            if (dropped)
                ++*dropped;
            it = values.erase(it);
            continue;
        }
        if (!isStorable(it.value())) {
            *error = QStringLiteral("unsupported value of kind %1 under key %2")
                         .arg(kindName(it.value()), it.key());
            return std::nullopt;
        }
        ++it;
    }
    return values;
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

QCoro::Task<void> LocalStorage::init(const QString& path) {
    Store& s = store();
    s.path = path.isEmpty() ? defaultPath() : path;
    s.values.clear();
    s.dirty.clear();
    s.replaceWhole = false;
    const QString folder = QFileInfo(s.path).absolutePath();
    QDir().mkpath(folder);

    QString error;
    auto values = loadFile(s.path, Load::Strict, &error);
    if (!values) {
        qWarning().noquote() << QStringLiteral("LocalStorage.init 异常，尝试清理非关键数据: ") + error;
        QString second;
        int dropped = 0;
        values = loadFile(s.path, Load::EssentialOnly, &second, &dropped);
        if (values) {
            qDebug().noquote() << QStringLiteral("LocalStorage: 清理了 %1 个非关键 key").arg(dropped);
        } else {
            qWarning().noquote() << QStringLiteral("LocalStorage.init 清理后仍失败，清空全部: ") + second;
            values = QVariantMap();
        }
        s.values = *values;
        s.open = true;
        // Whatever could not be read is replaced on disk by what survived.
        s.replaceWhole = true;
        flush();
    } else {
        s.values = *values;
        s.open = true;
    }
    checkAndClean();
    co_return;
}

bool LocalStorage::isOpen() {
    return store().open;
}
QString LocalStorage::path() {
    return store().path;
}

void LocalStorage::close() {
    Store& s = store();
    s.open = false;
    s.values.clear();
    s.dirty.clear();
    s.replaceWhole = false;
}

void LocalStorage::reload() {
    Store& s = opened();
    QString error;
    auto values = loadFile(s.path, Load::Strict, &error);
    if (!values) {
        qWarning().noquote() << QStringLiteral("LocalStorage.reload 失败，保留内存中的数据: ") + error;
        return;
    }
    // Keys this process changed but could not write yet stay as this process set them.
    for (const QString& key : std::as_const(s.dirty)) {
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

bool LocalStorage::flush() {
    Store& s = store();
    if (s.dirty.isEmpty() && !s.replaceWhole)
        return true;
    QLockFile lock(s.path + QStringLiteral(".lock"));
    if (!lock.tryLock(10000)) {
        qWarning().noquote() << QStringLiteral("LocalStorage 写入失败: 无法锁定偏好文件");
        return false;
    }
    // Start from what is on disk now, so keys another process wrote meanwhile survive.
    QString error;
    auto disk = s.replaceWhole ? std::nullopt : loadFile(s.path, Load::Strict, &error);
    QVariantMap merged = disk ? *disk : s.values;
    for (const QString& key : std::as_const(s.dirty)) {
        if (s.values.contains(key))
            merged.insert(key, s.values.value(key));
        else
            merged.remove(key);
    }
    QSaveFile out(s.path);
    if (!out.open(QIODevice::WriteOnly)) {
        qWarning().noquote() << QStringLiteral("LocalStorage 写入失败: ") + out.errorString();
        return false;
    }
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = json::write(merged);
    if (out.write(bytes) != bytes.size()) {
        qWarning().noquote() << QStringLiteral("LocalStorage 写入失败: ") + out.errorString();
        out.cancelWriting();
        return false;
    }
    if (s.beforeReplace)
        s.beforeReplace();
    if (!out.commit()) {
        qWarning().noquote() << QStringLiteral("LocalStorage 写入失败: ") + out.errorString();
        return false;
    }
    s.dirty.clear();
    s.replaceWhole = false;
    return true;
}

bool LocalStorage::write(const QString& key, const std::optional<QVariant>& value) {
    Store& s = opened();
    if (value)
        s.values.insert(key, *value);
    else
        s.values.remove(key);
    s.dirty.insert(key);
    return flush();
}

std::optional<QString> LocalStorage::getString(const QString& key) {
    const QVariant v = valueOf(key);
    if (!v.isValid())
        return std::nullopt;
    if (!isText(v))
        wrongKind(key, v, "String?");
    return v.toString();
}

QCoro::Task<bool> LocalStorage::setString(const QString& key, const QString& value) {
    co_return write(key, QVariant(value));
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
    co_return write(key, QVariant(value));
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
    co_return write(key, QVariant::fromValue<qint64>(value));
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
        co_return write(key, QVariant(stored));
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("LocalStorage.setJSON error: key=%1, error=%2")
                                    .arg(key, QString::fromStdString(e.what()));
        co_return false;
    }
}

QCoro::Task<bool> LocalStorage::remove(const QString& key) {
    co_return write(key, std::nullopt);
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
            if (isText(v))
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
    flush(); // one atomic replacement for the whole clean-up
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
