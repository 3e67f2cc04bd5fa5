/*
 * Keeps local files of chat images, a database row naming each stored file, and an in-memory map
 * for lookups that cannot wait. A sync pass reads uncached messages page by page and starts a task
 * per usable row; the task goes through the pass's limiter to the download, a read and a write on
 * a worker, the row insert and last the map entry. The account and the instance are process-wide
 * statics. Work takes the uid at its start and carries it along, so an account switch in the
 * middle does not redirect it. Until init or switchAccount has run, instance returns null.
 */
#include "kavri_app/utils/chat/im/chat_image_cache.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/models/local_conversation_model.h"
#include "kavri_app/platform/desktop_db.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/platform/private_folder.h"
#include "kavri_app/utils/chat/im/chat_dao.h"
#include "kavri_app/utils/chat/im/chat_database.h"
#include "kavri_app/utils/image/app_image_cache_manager.h"
#include "kavri_app/utils/image/background_worker.h"
#include "kavri_app/utils/image/completion.h"
#include "kavri_app/utils/image/concurrency_limiter.h"
#include "kavri_app/utils/image/image_url.h"

#include <QCoro/QCoroTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <chrono>

namespace kavri {

namespace {

// Copied at the start of an operation and compared again in remember. Unset is a legal value:
// imageCacheDir then uses the folder "default".
std::optional<QString> accountUid;
std::shared_ptr<ChatImageCache> cacheInstance;

// The pattern has neither dot nor slash, so "..", "a/b" and the empty string fail, while "conv_12"
// passes.
bool isSafeSegment(const QString& id) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-Za-z_-]{1,128}$"));
    return pattern.match(id).hasMatch();
}

// Beside the chat databases, in the program's own data folder: the pictures of a conversation
// are as private as its messages.
QString imagesRoot() {
    return QDir(DesktopDb::databaseDirectoryPath()).filePath(QStringLiteral("chat_images"));
}

// Where earlier versions kept them, open to every user of the machine.
QString earlierImagesRoot() {
    return QDir(platformFolders().applicationDocuments()).filePath(QStringLiteral("chat_images"));
}

constexpr QFileDevice::Permissions kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool privateFolder(const QString& path) {
    QString why;
    if (ensurePrivateFolder(path, &why))
        return true;
    qWarning().noquote() << QStringLiteral("聊天图片目录无法设为仅本人可用: ") + why;
    return false;
}

// Moves one account's copies out of the earlier folder, file by file, never through a link;
// a copy already at its new place wins. Blocking: runs on a worker.
bool moveEarlierCopies(const QString& from, const QString& to) {
    // The source is checked before the target is made, so a refused source leaves no new folder
    // behind.
    if (!isOwnRealFolder(from) || !privateFolder(to))
        return false;
    const QFileInfoList conversations =
        QDir(from).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& conversation : conversations) {
        const QString name = conversation.fileName();
        if (!isSafeSegment(name) || !isOwnRealFolder(conversation.filePath()))
            continue;
        const QString target = to + QLatin1Char('/') + name;
        if (!privateFolder(target))
            continue;
        QDir source(conversation.filePath());
        const QFileInfoList files = source.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo& file : files) {
            // What is skipped here stays in the old folder, which makes the rmdir below fail and
            // keeps that folder.
            if (!isPlainFileNoFollow(file.filePath()))
                continue;
            const QString moved = target + QLatin1Char('/') + file.fileName();
            // The duplicate is deleted rather than left, since a leftover would keep the old
            // folder from being removed.
            if (QFileInfo::exists(moved)) {
                QFile::remove(file.filePath());
                continue;
            }
            // A rename where both lie on one file system, else a copy and a removal.
            if (QFile::rename(file.filePath(), moved))
                QFile::setPermissions(moved, kPrivateFile);
        }
        QDir().rmdir(conversation.filePath()); // only when it is empty now
    }
    QDir().rmdir(from);
    // True means both account folders were usable, not that each file moved. A path whose file is
    // missing is caught later by the exists checks made before it is used.
    return true;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("无法读取图片文件");
    return f.readAll();
}

// Written under a temporary name and renamed, so a copy is either whole or absent.
void writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    // The order matters: the mode is narrowed before the first byte is written, and commit, which
    // does the rename, comes last. Any failure before it skips the commit, and QSaveFile then
    // drops its temporary file.
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(kPrivateFile) || f.write(bytes) != bytes.size() ||
        !f.commit())
        throw std::runtime_error("无法写入聊天图片");
}

} // namespace

// State shared by the copy tasks of one syncConversationImages call, held by shared_ptr so that a
// task still running keeps it alive. The counters are plain ints without a lock, so the tasks have
// to resume on one thread.
struct ChatImageCache::Pass {
    ConcurrencyLimiter limiter{3};
    // The account at the start of the pass; its tasks use this and not accountUid.
    std::optional<QString> uid;
    // Tasks started and not yet finished, those waiting for the limiter included.
    int running = 0;
    int handled = 0;
    // Replaced for each page of rows; completed by a task that brings running down to 0.
    std::shared_ptr<Completion> idle;
};

// Replaces the instance, so the map starts empty. Coroutines of the former instance hold it
// through shared_from_this and finish on it.
void ChatImageCache::init(std::optional<QString> uid) {
    accountUid = std::move(uid);
    cacheInstance = std::make_shared<ChatImageCache>();
}

// Keeps the instance and empties only the map. Copies under way go on with their old uid, and
// remember then drops their paths.
void ChatImageCache::switchAccount(std::optional<QString> uid) {
    accountUid = std::move(uid);
    if (!cacheInstance)
        cacheInstance = std::make_shared<ChatImageCache>();
    cacheInstance->_paths.clear();
}

std::shared_ptr<ChatImageCache> ChatImageCache::instance() {
    return cacheInstance;
}

std::optional<QString> ChatImageCache::currentUid() {
    return accountUid;
}

QString ChatImageCache::cacheKey(const QString& eid, const QString& url) {
    return eid + QLatin1Char('@') + url;
}

QString ChatImageCache::simpleHash(const QString& url) {
    quint32 h = 0;
    // Unsigned arithmetic wraps at 32 bits, which the hash relies on. The text "a" ends the mixing
    // as ca2e9442, the mask makes it 0a2e9442, and the padding keeps the leading zero. An empty
    // text skips the loop, stays 0 and gives "00000001".
    for (QChar unit : url) {
        h += unit.unicode();
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    h &= 0x3FFFFFFF;
    if (h == 0)
        h = 1;
    return QStringLiteral("%1").arg(h, 8, 16, QLatin1Char('0'));
}

QString ChatImageCache::guessExtension(const QString& url) {
    const QUrl parsed(url);
    if (!parsed.isValid())
        return QStringLiteral(".jpg");
    // Only the path is looked at, so a query or a dot in the host name cannot supply the
    // extension. "/a/B.PNG" gives ".png"; in "/v1.2/pic" the last dot is at 3 and the last slash
    // at 5, so the dot belongs to a folder and the result is ".jpg".
    const QString path = parsed.path().toLower();
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (dot < 0 || dot < slash)
        return QStringLiteral(".jpg");
    const QString ext = path.mid(dot);
    // Only a plain extension becomes part of a file name.
    static const QRegularExpression plain(QStringLiteral("^\\.[a-z0-9]{1,10}$"));
    // A path ending in a bare dot gives "." here, which fails the pattern and falls back to
    // ".jpg".
    return plain.match(ext).hasMatch() ? ext : QStringLiteral(".jpg");
}

// The same message and address give the same name, so a repeated copy replaces its file instead of
// adding one. The hash keeps several images of one message apart: "42" with the address "a" gives
// "42_0a2e9442.jpg".
QString ChatImageCache::fileNameFor(const QString& eid, const QString& url) {
    return eid + QLatin1Char('_') + simpleHash(url) + guessExtension(url);
}

std::optional<QString> ChatImageCache::imageCacheDir(const std::optional<QString>& uid,
                                                     const QString& conversationId) {
    // A missing or invalid uid falls back to a shared folder name, whereas a bad conversation id
    // is refused.
    const QString user = ChatDatabase::isValidUid(uid) ? *uid : QStringLiteral("default");
    if (!isSafeSegment(conversationId)) {
        qWarning().noquote() << QStringLiteral("拒绝不安全的会话目录: ") + conversationId;
        return std::nullopt;
    }
    const QString root = QDir::cleanPath(imagesRoot());
    const QString account = root + QLatin1Char('/') + user;
    const QString dir = QDir::cleanPath(account + QLatin1Char('/') + conversationId);
    // The slash belongs to the comparison: without it a sibling such as "chat_images_old" would
    // pass as lying inside.
    if (!dir.startsWith(root + QLatin1Char('/')))
        return std::nullopt;
    // Every level the user's alone, as the database's folder is.
    if (!privateFolder(root) || !privateFolder(account) || !privateFolder(dir))
        return std::nullopt;
    return dir;
}

QCoro::Task<int> ChatImageCache::adoptEarlierCopies(std::optional<QString> uid) {
    // Unlike imageCacheDir there is no fallback to "default": without a valid uid nothing is
    // moved.
    if (!ChatDatabase::isValidUid(uid))
        co_return 0;
    const QString from = QDir::cleanPath(earlierImagesRoot() + QLatin1Char('/') + *uid);
    // Once an earlier run has emptied and removed the folder, a call ends here without touching a
    // worker or the database.
    if (!QFileInfo(from).isDir())
        co_return 0;
    const QString root = QDir::cleanPath(imagesRoot());
    const QString to = root + QLatin1Char('/') + *uid;
    auto move = [root, from, to] {
        // The root has to be private before moveEarlierCopies creates the account's folder beneath
        // it.
        if (!privateFolder(root))
            return false;
        const bool moved = moveEarlierCopies(from, to);
        QDir().rmdir(QFileInfo(from).path()); // the earlier root, once no account is left in it
        return moved;
    };
    const bool relocated = co_await inWorker(move);
    if (!relocated)
        co_return 0;
    try {
        // The rows are changed only after the move has returned true. A failure here gives 0
        // although the files have moved by then.
        ChatDao dao(uid);
        const int rows = co_await dao.relocateImageCopies(from, to);
        qInfo().noquote() << QStringLiteral("聊天图片已移入程序数据目录: %1 条").arg(rows);
        co_return rows;
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("聊天图片索引迁移失败: ") + QString::fromUtf8(e.what());
        co_return 0;
    }
}

// Steps are powers of 1024 and the unit is chosen before rounding: 1023 gives "1023 B", 1536 gives
// "1.5 KB", and 1048575 still counts as KB and prints "1024.0 KB".
QString ChatImageCache::formatFileSize(qint64 bytes) {
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < 1048576)
        return QString::number(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
    if (bytes < 1073741824)
        return QString::number(double(bytes) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
    return QString::number(double(bytes) / 1073741824.0, 'f', 1) + QStringLiteral(" GB");
}

std::optional<QString> ChatImageCache::getLocalPathSync(const QString& eid, const QString& url) const {
    const auto it = _paths.constFind(cacheKey(eid, url));
    // The file is checked on each call because it can vanish after its path was remembered. The
    // stale entry stays in the map and simply gives no answer.
    if (it == _paths.cend() || !QFileInfo::exists(*it))
        return std::nullopt;
    return *it;
}

// Reached after a co_await, when the account may have changed. A path of another account is
// dropped silently; its file and row remain.
void ChatImageCache::remember(const std::optional<QString>& uid, const QString& key, const QString& path) {
    if (uid == accountUid) // the map belongs to the current account only
        _paths.insert(key, path);
}

QCoro::Task<void> ChatImageCache::preloadLocalPaths(QString conversationId) {
    // Holds the object while the coroutine is suspended, since init may replace the instance
    // meanwhile.
    auto self = shared_from_this();
    const std::optional<QString> uid = accountUid;
    try {
        ChatDao dao(uid);
        const QList<QVariantMap> rows = co_await dao.getImageCacheRows(conversationId);
        // Paths go in without a look at the disk; getLocalPathSync does that when asked.
        for (const QVariantMap& row : rows)
            remember(uid,
                     cacheKey(row.value(QStringLiteral("e_id")).toString(),
                              row.value(QStringLiteral("img_url")).toString()),
                     row.value(QStringLiteral("local_path")).toString());
    } catch (const std::exception&) {
    }
}

// Not a coroutine itself: accountUid is read at the call, before any suspension, and cacheImageFor
// holds its own copies of the arguments.
QCoro::Task<std::optional<QString>> ChatImageCache::cacheImage(QString conversationId, QString eid,
                                                               QByteArray bytes, QString url) {
    return cacheImageFor(accountUid, conversationId, eid, bytes, url);
}

// Writes the file first, then the row, then the map entry. If the insert fails, the file left
// behind is overwritten by the next try under the same name, whereas the other order could leave a
// row naming no file. Exceptions derived from std::exception are logged and become nullopt.
QCoro::Task<std::optional<QString>> ChatImageCache::cacheImageFor(std::optional<QString> uid,
                                                                  QString conversationId, QString eid,
                                                                  QByteArray bytes, QString url) {
    auto self = shared_from_this();
    const QString key = cacheKey(eid, url);
    try {
        ChatDao dao(uid);
        const auto cached = co_await dao.getImageCache(eid, url);
        if (cached) {
            const QString stored = cached->value(QStringLiteral("local_path")).toString();
            // A row counts only while its file exists; then the new bytes are ignored. If the file
            // has gone, the image is written again.
            if (!stored.isEmpty() && QFileInfo::exists(stored)) {
                remember(uid, key, stored);
                co_return stored;
            }
        }
        const std::optional<QString> dir = imageCacheDir(uid, conversationId);
        if (!dir)
            co_return std::nullopt;
        const QString path = *dir + QLatin1Char('/') + fileNameFor(eid, url);
        // Named, not a temporary inside the co_await: g++ 12 destroys such temporaries twice.
        auto write = [path, bytes] { writeFile(path, bytes); };
        co_await inWorker(write);
        QVariantMap row;
        row.insert(QStringLiteral("conversation_id"), conversationId);
        row.insert(QStringLiteral("e_id"), QVariant::fromValue<qint64>(ChatDao::parseId(eid)));
        row.insert(QStringLiteral("img_url"), url);
        row.insert(QStringLiteral("local_path"), path);
        row.insert(QStringLiteral("file_size"), QVariant::fromValue<qint64>(bytes.size()));
        // The bytes are not decoded here, so no pixel size is known and 0 is stored.
        row.insert(QStringLiteral("width"), QVariant::fromValue<qint64>(0));
        row.insert(QStringLiteral("height"), QVariant::fromValue<qint64>(0));
        row.insert(QStringLiteral("created_at"), localIsoNow());
        co_await dao.insertImageCache(row);
        remember(uid, key, path);
        co_return path;
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("缓存聊天图片失败: ") + QString::fromUtf8(e.what());
        co_return std::nullopt;
    }
}

QCoro::Task<void> ChatImageCache::downloadFor(std::optional<QString> uid, QString conversationId, QString eid,
                                              QString url) {
    auto self = shared_from_this();
    const QString key = cacheKey(eid, url);
    // The map speaks for the current account alone, so a pass of another account must not take its
    // answer.
    if (uid == accountUid && getLocalPathSync(eid, url))
        co_return;
    // Two passes over one conversation share one copy of each image.
    if (auto running = _inFlight.value(key)) {
        // The waiter does not retry: it returns normally even if the copy it waited for failed.
        co_await running->wait();
        co_return;
    }
    auto done = std::make_shared<Completion>();
    // No suspension lies between the lookup above and this insert, so two tasks cannot both find
    // the key free.
    _inFlight.insert(key, done);
    // Its destructor runs on a return and on an exception alike, so waiters are woken in either
    // case. Being declared after self, it is destroyed first, while the cache is still held.
    struct Finish {
        ChatImageCache* cache;
        QString key;
        std::shared_ptr<Completion> done;
        ~Finish() {
            // Removes the entry only if it is still this call's own, and does so before waking the
            // waiters.
            if (cache->_inFlight.value(key) == done)
                cache->_inFlight.remove(key);
            done->complete();
        }
    } finish{this, key, done};

    const QString address = imageUrl(url);
    QString file;
    // A file already in the app's image cache is used without a download.
    if (const auto info = AppImageCacheManager::getFileInfo(address);
        info && QFileInfo::exists(info->filePath))
        file = info->filePath;
    else
        file = co_await AppImageCacheManager::getCachedFile(address); // a failed download is thrown
    if (file.isEmpty() || !QFileInfo::exists(file))
        co_return;
    auto read = [file] { return readFile(file); };
    const QByteArray bytes = co_await inWorker(read);
    // The result is dropped: cacheImageFor logs its own failures, and the caller gets no sign of
    // them.
    co_await cacheImageFor(uid, conversationId, eid, bytes, url);
}

// Gives the limiter's run<bool> a value to return. True means that nothing was thrown, not that a
// copy exists; an exception passes through to copyOne.
QCoro::Task<bool> ChatImageCache::downloadOkay(std::optional<QString> uid, QString conversationId,
                                               QString eid, QString url) {
    auto self = shared_from_this();
    co_await downloadFor(uid, conversationId, eid, url);
    co_return true;
}

QCoro::Task<void> ChatImageCache::copyOne(std::shared_ptr<Pass> pass, QString conversationId, QString eid,
                                          QString url) {
    auto self = shared_from_this();
    ++pass->running;
    try {
        // The lambda hands back a task instead of being a coroutine, so its captures are not
        // needed once it returns: downloadOkay has its own copies.
        std::function<QCoro::Task<bool>()> job = [self, pass, conversationId, eid, url]() {
            return self->downloadOkay(pass->uid, conversationId, eid, url);
        };
        auto running = pass->limiter.run<bool>(std::move(job));
        const bool handled = co_await std::move(running);
        if (handled)
            ++pass->handled;
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("聊天图片下载失败，本轮跳过: ") + url + QStringLiteral(" ") +
                                  QString::fromUtf8(e.what());
    }
    // Placed after the catch so that a failed download is counted down too; otherwise the pass
    // could wait for ever.
    if (--pass->running == 0 && pass->idle)
        pass->idle->complete();
}

QCoro::Task<int> ChatImageCache::syncConversationImages(QString conversationId,
                                                        std::function<bool()> cancelled) {
    auto self = shared_from_this();
    auto pass = std::make_shared<Pass>();
    pass->uid = accountUid;
    try {
        ChatDao dao(pass->uid);
        std::optional<qint64> before;
        for (;;) {
            // Asked between pages only; tasks already started run on. An empty function means the
            // pass cannot be cancelled.
            if (cancelled && cancelled())
                break;
            const QList<QVariantMap> rows =
                co_await dao.getUncachedImageMessagesBefore(conversationId, before, 50);
            if (rows.isEmpty())
                break;
            pass->idle = std::make_shared<Completion>();
            for (const QVariantMap& row : rows) {
                const qint64 id = row.value(QStringLiteral("e_id")).toLongLong();
                // Lowered for skipped rows as well, so the next page begins below everything seen:
                // ids 90, 70, 80 leave 70. This is also why a failed image is not offered again in
                // the same pass.
                before = before ? std::min(*before, id) : id;
                const QString eid = id > 0 ? QString::number(id) : QStringLiteral("0");
                const QString url = row.value(QStringLiteral("img_url")).toString();
                QString conversation = row.value(QStringLiteral("conversation_id")).toString();
                if (conversation.isEmpty())
                    conversation = conversationId;
                if (id <= 0 || url.isEmpty())
                    continue;
                spawn(copyOne(pass, conversation, eid, url));
            }
            // A page whose rows were all skipped starts no task to complete idle, and waiting for
            // it would never end.
            if (pass->running > 0)
                co_await pass->idle->wait();
            // A timer of 0 ms goes back through the event loop, so other events get their turn
            // between pages.
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(0);
            co_await timer;
        }
        co_return pass->handled;
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("聊天图片缓存失败: ") + QString::fromUtf8(e.what());
        // Also 0 when some images were handled before the exception.
        co_return 0;
    }
}

QCoro::Task<qint64> ChatImageCache::clearConversationImages(QString conversationId) {
    auto self = shared_from_this();
    const std::optional<QString> uid = accountUid;
    ChatDao dao(uid);
    // Asked first, because after the deletions there would be nothing left to measure.
    const qint64 size = co_await dao.getConversationImageSize(conversationId);
    // Going through imageCacheDir applies the id checks before a recursive delete. If it gives no
    // folder, the disk is left alone but the rows still go.
    if (const auto dir = imageCacheDir(uid, conversationId))
        QDir(*dir).removeRecursively();
    co_await dao.deleteImageCacheByConversation(conversationId);
    // Keys hold no conversation id, so the whole map goes. Other conversations keep their files
    // and rows, and preloadLocalPaths can fill it again.
    _paths.clear();
    co_return size;
}

// Touches no rows and does not suspend. The caller names the account, which need not be the
// current one.
void ChatImageCache::removeConversationFiles(const std::optional<QString>& uid,
                                             const QString& conversationId) {
    if (const auto dir = imageCacheDir(uid, conversationId))
        QDir(*dir).removeRecursively();
    _paths.clear();
}

QCoro::Task<qint64> ChatImageCache::getConversationImageSize(QString conversationId) {
    ChatDao dao(accountUid);
    co_return co_await dao.getConversationImageSize(conversationId);
}

QCoro::Task<qint64> ChatImageCache::getTotalImageSize() {
    ChatDao dao(accountUid);
    co_return co_await dao.getTotalImageSize();
}

} // namespace kavri
