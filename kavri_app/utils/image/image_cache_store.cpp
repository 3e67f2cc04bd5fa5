#include "kavri_app/utils/image/image_cache_store.h"

#include "kavri_app/platform/clock.h"
#include "kavri_app/utils/image/completion.h"
#include "kavri_app/utils/image/image_format.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/json/json.h"

#include <QCoro/QCoroNetworkReply>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <algorithm>
#include <stdexcept>

namespace kavri {

namespace {

QString key(const char* k) {
    return QString::fromLatin1(k);
}

QVariantMap entryMap(const QString& url, const QString& file, qint64 validTill, qint64 touched,
                     qint64 length) {
    QVariantMap m;
    m.insert(key("url"), url);
    m.insert(key("file"), file);
    m.insert(key("validTill"), QVariant::fromValue<qint64>(validTill));
    m.insert(key("touched"), QVariant::fromValue<qint64>(touched));
    m.insert(key("length"), QVariant::fromValue<qint64>(length));
    return m;
}

// A file name that the index may carry: our own hash names only, never a path.
bool isPlainName(const QString& name) {
    if (name.isEmpty() || name.startsWith(u'.') || name.size() > 64)
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || c == u'.';
    });
}

} // namespace

ImageCacheStore::ImageCacheStore(ImageCacheSettings settings, QObject* parent)
    : QObject(parent), _settings(std::move(settings)), _nam(new QNetworkAccessManager(this)) {
    _saveTimer.setSingleShot(true);
    _saveTimer.setInterval(300);
    connect(&_saveTimer, &QTimer::timeout, this, &ImageCacheStore::flush);
    load();
}

ImageCacheStore::~ImageCacheStore() {
    if (_dirty)
        flush();
}

void ImageCacheStore::setMaxEntries(int maxEntries) {
    _settings.maxEntries = std::max(1, maxEntries);
    trim();
}

QString ImageCacheStore::fileNameFor(const QString& url, const QString& extension) {
    const QByteArray hash = QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex();
    return extension.isEmpty() ? QString::fromLatin1(hash) : QString::fromLatin1(hash) + u'.' + extension;
}

QString ImageCacheStore::pathOf(const Entry& e) const {
    return _settings.folder + u'/' + e.file;
}

std::optional<CachedFileInfo> ImageCacheStore::fileInfo(const QString& url) const {
    const auto it = _entries.constFind(url);
    if (it == _entries.cend() || !QFileInfo::exists(pathOf(*it)))
        return std::nullopt;
    return CachedFileInfo{it->url, pathOf(*it), it->validTill};
}

struct ImageCacheStore::Download {
    QString path;
    QString error;
    Completion done;
};

QCoro::Task<QString> ImageCacheStore::getSingleFile(QString url) {
    const qint64 now = clock().nowMs();
    if (auto it = _entries.find(url); it != _entries.end()) {
        // A file deleted behind the index (start-up clean-up, another process) is fetched again.
        if (it->validTill > now && QFileInfo::exists(pathOf(*it))) {
            it->touched = now;
            scheduleSave();
            co_return pathOf(*it);
        }
    }
    // Declared outside the if: g++ 12 loses a condition variable across a suspension.
    const std::shared_ptr<Download> running = _downloads.value(url);
    if (running) {
        auto waiter = running->done.wait();
        co_await waiter;
        if (running->path.isEmpty())
            throw std::runtime_error(running->error.toStdString());
        // A copy: g++ 12 moves from the operand of co_return, and other waiters read it too.
        const QString shared = running->path;
        co_return shared;
    }
    auto mine = std::make_shared<Download>();
    _downloads.insert(url, mine);
    QPointer<ImageCacheStore> self(this);
    try {
        mine->path = co_await download(url);
    } catch (const std::exception& e) {
        mine->error = QString::fromUtf8(e.what());
    }
    if (self)
        self->_downloads.remove(url);
    mine->done.complete();
    if (mine->path.isEmpty())
        throw std::runtime_error(mine->error.toStdString());
    const QString path = mine->path; // a copy: the waiters read mine->path after we return
    co_return path;
}

QCoro::Task<QString> ImageCacheStore::download(QString url) {
    if (!isImageHostUrl(url))
        throw std::runtime_error("not an address of the image host: " + url.toStdString());

    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(_settings.timeoutMs);
    QPointer<ImageCacheStore> self(this);
    QNetworkReply* reply = co_await _nam->get(request);
    if (!self)
        throw std::runtime_error("image cache closed"); // the reply went with its manager
    const QByteArray body = reply->readAll();
    const auto error = reply->error();
    const QString errorText = reply->errorString();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    if (error != QNetworkReply::NoError || status < 200 || status >= 300)
        throw std::runtime_error(
            QStringLiteral("download failed (%1): %2").arg(status).arg(errorText).toStdString());
    if (body.isEmpty())
        throw std::runtime_error("download failed: empty answer");

    if (!QDir().mkpath(_settings.folder))
        throw std::runtime_error("cannot make the image cache folder");
    Entry e;
    e.url = url;
    e.file = fileNameFor(url, image_format::sniffedExtension(body));
    QSaveFile out(pathOf(e));
    if (!out.open(QIODevice::WriteOnly) || out.write(body) != body.size() || !out.commit())
        throw std::runtime_error("cannot write the cached picture");
    const qint64 stamp = clock().nowMs();
    e.validTill = stamp + _settings.stalePeriodMs;
    e.touched = stamp;
    e.length = body.size();
    if (auto old = _entries.constFind(url); old != _entries.cend() && old->file != e.file)
        QFile::remove(pathOf(*old));
    _entries.insert(url, e);
    trim();
    scheduleSave();
    co_return pathOf(e);
}

void ImageCacheStore::removeEntry(const QString& url) {
    const auto it = _entries.constFind(url);
    if (it == _entries.cend())
        return;
    QFile::remove(pathOf(*it));
    _entries.erase(it);
    _removed.insert(url);
    _dirty = true;
}

void ImageCacheStore::trim() {
    if (trimEntries())
        scheduleSave();
}

bool ImageCacheStore::trimEntries() {
    if (_entries.size() <= _settings.maxEntries)
        return false;
    std::vector<std::pair<qint64, QString>> byUse;
    byUse.reserve(_entries.size());
    for (const Entry& e : std::as_const(_entries))
        byUse.emplace_back(e.touched, e.url);
    std::sort(byUse.begin(), byUse.end());
    const qsizetype excess = _entries.size() - _settings.maxEntries;
    for (qsizetype i = 0; i < excess; ++i)
        removeEntry(byUse[size_t(i)].second);
    return true;
}

void ImageCacheStore::emptyCache() {
    for (const Entry& e : std::as_const(_entries))
        QFile::remove(pathOf(e));
    _entries.clear();
    _removed.clear();
    _saveTimer.stop();
    write(false); // clear all means every process's entries, not only ours
}

QHash<QString, ImageCacheStore::Entry> ImageCacheStore::readIndex() const {
    QHash<QString, Entry> out;
    QFile f(_settings.indexPath);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    QString error;
    const auto parsed = json::parse(f.readAll(), &error);
    if (!parsed) {
        qDebug().noquote() << "图片缓存索引无法读取，重新开始:" << error;
        return out;
    }
    const QVariantList list = parsed->toMap().value(key("entries")).toList();
    for (const QVariant& v : list) {
        const QVariantMap m = v.toMap();
        Entry e;
        e.url = m.value(key("url")).toString();
        e.file = m.value(key("file")).toString();
        e.validTill = m.value(key("validTill")).toLongLong();
        e.touched = m.value(key("touched")).toLongLong();
        e.length = m.value(key("length")).toLongLong();
        if (!e.url.isEmpty() && isPlainName(e.file))
            out.insert(e.url, e);
    }
    return out;
}

void ImageCacheStore::load() {
    const qint64 now = clock().nowMs();
    const QHash<QString, Entry> stored = readIndex();
    for (const Entry& e : stored) {
        if (e.touched + _settings.stalePeriodMs < now) {
            QFile::remove(pathOf(e)); // not used for the stale period
            _removed.insert(e.url);
            _dirty = true;
            continue;
        }
        _entries.insert(e.url, e);
    }
    trim();
    if (_dirty)
        scheduleSave();
}

void ImageCacheStore::scheduleSave() {
    _dirty = true;
    if (!_saveTimer.isActive())
        _saveTimer.start();
}

void ImageCacheStore::flush() {
    _saveTimer.stop();
    write(true);
}

void ImageCacheStore::write(bool merge) {
    QDir().mkpath(QFileInfo(_settings.indexPath).absolutePath());
    // Reader windows are processes of their own over the same folder: the lock and the merge
    // keep one process's write from dropping the entries another one added.
    QLockFile lock(_settings.indexPath + QStringLiteral(".lock"));
    lock.setStaleLockTime(10000);
    const bool locked = lock.tryLock(2000);
    if (merge && locked) {
        const QHash<QString, Entry> stored = readIndex();
        for (const Entry& e : stored) {
            if (_removed.contains(e.url))
                continue;
            auto mine = _entries.find(e.url);
            if (mine == _entries.end()) {
                if (QFileInfo::exists(pathOf(e)))
                    _entries.insert(e.url, e);
            } else if (e.touched > mine->touched && e.file == mine->file) {
                mine->touched = e.touched;
                mine->validTill = std::max(mine->validTill, e.validTill);
            }
        }
        trimEntries();
    }
    QVariantList list;
    list.reserve(_entries.size());
    for (const Entry& e : std::as_const(_entries))
        list.append(entryMap(e.url, e.file, e.validTill, e.touched, e.length));
    QVariantMap root;
    root.insert(key("version"), QVariant::fromValue<qint64>(1));
    root.insert(key("entries"), list);
    QSaveFile out(_settings.indexPath);
    if (out.open(QIODevice::WriteOnly) && out.write(json::write(root)) >= 0 && out.commit()) {
        _dirty = false;
        _removed.clear();
    } else {
        qDebug().noquote() << "图片缓存索引写入失败:" << out.errorString();
    }
}

} // namespace kavri
