#pragma once
// Local copies of the signed-in account's chat images: one file per message image beside the
// chat databases ("chat_images/<user id>/<conversation id>/", folders 0700, files 0600), a row
// per copy in the chat database, and a memory map that answers without waiting whether a
// message's image has one.
//
// Folders are built from validated ids only and must stay inside "chat_images". Work is bound
// to the account it started for: a copy pass of one account never writes into another
// account's folder or file.
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace kavri {

class Completion;

class ChatImageCache : public std::enable_shared_from_this<ChatImageCache> {
public:
    static void init(std::optional<QString> uid);
    static void switchAccount(std::optional<QString> uid);
    static std::shared_ptr<ChatImageCache> instance(); // none before init
    static std::optional<QString> currentUid();

    // "<message id>@<address>".
    static QString cacheKey(const QString& eid, const QString& url);
    // Jenkins one-at-a-time over the UTF-16 units, low 30 bits (1 for 0), 8 lower-case hex digits.
    static QString simpleHash(const QString& url);
    // The path's extension (dot included, lower case) when its last segment has one; ".jpg" otherwise.
    static QString guessExtension(const QString& url);
    static QString fileNameFor(const QString& eid, const QString& url);
    // "<databases>/chat_images/<uid or default>/<conversation id>", created private when missing;
    // none when an id could escape its folder.
    static std::optional<QString> imageCacheDir(const std::optional<QString>& uid,
                                                const QString& conversationId);
    static QString formatFileSize(qint64 bytes);
    // Moves the copies an earlier version left in the documents folder for this account to their
    // private place and points the account's rows at them. Returns the rows moved.
    static QCoro::Task<int> adoptEarlierCopies(std::optional<QString> uid);

    // The local copy when the map knows one and the file is there.
    std::optional<QString> getLocalPathSync(const QString& eid, const QString& url) const;
    // Puts every stored copy of the conversation into the map; failures are ignored.
    QCoro::Task<void> preloadLocalPaths(QString conversationId);
    // Copies the conversation's uncached images, newest first, 50 rows at a time and 3 at
    // once; each image is tried once per pass. Returns the number handled.
    QCoro::Task<int> syncConversationImages(QString conversationId, std::function<bool()> cancelled);
    // Stores one copy (written under a temporary name, then renamed); none on any failure.
    QCoro::Task<std::optional<QString>> cacheImage(QString conversationId, QString eid, QByteArray bytes,
                                                   QString url);
    // Deletes the conversation's copies and rows; returns the bytes freed.
    QCoro::Task<qint64> clearConversationImages(QString conversationId);
    // After a committed clean-up of the store: the folder goes, and the map is emptied.
    void removeConversationFiles(const std::optional<QString>& uid, const QString& conversationId);

    QCoro::Task<qint64> getConversationImageSize(QString conversationId);
    QCoro::Task<qint64> getTotalImageSize();

    int mapSize() const { return int(_paths.size()); }

private:
    struct Pass;
    QCoro::Task<std::optional<QString>> cacheImageFor(std::optional<QString> uid, QString conversationId,
                                                      QString eid, QByteArray bytes, QString url);
    QCoro::Task<void> downloadFor(std::optional<QString> uid, QString conversationId, QString eid,
                                  QString url);
    QCoro::Task<bool> downloadOkay(std::optional<QString> uid, QString conversationId, QString eid,
                                   QString url);
    QCoro::Task<void> copyOne(std::shared_ptr<Pass> pass, QString conversationId, QString eid, QString url);
    void remember(const std::optional<QString>& uid, const QString& key, const QString& path);

    QHash<QString, QString> _paths;                        // cache key -> local path
    QHash<QString, std::shared_ptr<Completion>> _inFlight; // one copy of an image at a time
};

} // namespace kavri
