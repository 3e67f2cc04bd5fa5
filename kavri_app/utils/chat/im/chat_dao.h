#pragma once
// The chat database's statements, one asynchronous operation each, every one with bound
// parameters. A ChatDao works for the account it was made for: once another account is
// signed in, its operations fail instead of reaching the other account's file.
#include "kavri_app/models/local_conversation_model.h"
#include "kavri_app/models/message_chat_entity.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace kavri {

// The newest message of one conversation in a batch, for its summary row.
struct ConversationSummary {
    QString conversationId;
    QString selfUid;
    QString targetUid;
    QString preview;
    qint64 lastEid = 0;
    QString lastTime;
};

// What a clean-up removed, for the files to delete after the commit.
struct ConversationClearResult {
    qint64 imageBytes = 0;
    std::optional<qint64> maxEid;
};

class ChatDao {
public:
    explicit ChatDao(std::optional<QString> uid) : _uid(std::move(uid)) {}
    const std::optional<QString>& uid() const { return _uid; }

    // ---- chat_conversation --------------------------------------------------------------
    QCoro::Task<QList<LocalConversationModel>> getConversations();
    QCoro::Task<std::optional<LocalConversationModel>> getConversation(QString conversationId);
    QCoro::Task<void> insertConversation(LocalConversationModel model);
    QCoro::Task<void> updateSyncCursorEid(QString conversationId, QString eid);
    QCoro::Task<void> setChatHistorySynced(QString conversationId);
    QCoro::Task<void> resetUnreadCount(QString conversationId);

    // ---- chat_message -------------------------------------------------------------------
    // One transaction: every message (a recall already stored, or already received for a
    // message not yet stored, stays), then each summary row moved forward only, then, with
    // restoreCleared, each cleared conversation of the batch shown again. Messages whose id
    // is no positive integer are skipped and logged. Returns the number stored.
    QCoro::Task<int> insertMessages(QList<MessageChatEntity> messages,
                                    QList<ConversationSummary> summaries = {}, bool restoreCleared = false);
    QCoro::Task<QList<MessageChatEntity>> getMessages(QString conversationId, int page);
    // The page of messages just older than `beforeEid`, newest first: read from that place in the
    // conversation's index, so a page deep in a long history costs what the first one does.
    QCoro::Task<QList<MessageChatEntity>> getMessagesBefore(QString conversationId, qint64 beforeEid);
    // Marks it recalled; a recall of a message not stored yet is kept until it arrives.
    QCoro::Task<void> undoMessage(QString eid);
    QCoro::Task<qint64> getMessageCount(QString conversationId);
    QCoro::Task<qint64> getTotalMessageCount();
    QCoro::Task<qint64> deleteMessagesByConversation(QString conversationId);

    // ---- chat_image_cache ---------------------------------------------------------------
    // The image messages not yet copied (a picture, not recalled, with an address), below a
    // message id and newest first, so that a pass moves past images it could not copy instead
    // of taking them again.
    QCoro::Task<QList<QVariantMap>>
    getUncachedImageMessagesBefore(QString conversationId, std::optional<qint64> beforeEid, int limit);
    QCoro::Task<qint64> getUncachedImageCount(QString conversationId);
    // Replaces any row of the same message and address, so no two rows name one image.
    QCoro::Task<void> insertImageCache(QVariantMap row);
    QCoro::Task<std::optional<QVariantMap>> getImageCache(QString eid, QString imgUrl);
    QCoro::Task<QList<QVariantMap>> getImageCacheRows(QString conversationId);
    QCoro::Task<QList<QVariantMap>> getConversationImageStats();
    QCoro::Task<qint64> getTotalImageSize();
    QCoro::Task<qint64> getConversationImageSize(QString conversationId);
    QCoro::Task<qint64> deleteImageCacheByConversation(QString conversationId);
    // Rows whose copy lay under `from` and now lies at the same place under `to` are pointed
    // there, in one transaction; a copy that did not arrive keeps its row as it was. Returns the
    // rows moved.
    QCoro::Task<int> relocateImageCopies(QString from, QString to);

    // ---- clean-up -----------------------------------------------------------------------
    // One transaction: the cursor moves to the highest message held, the messages and image
    // rows go, the summary is blanked, unread reset, the conversation marked cleared and,
    // when it held messages, synced. Either all of it or nothing.
    QCoro::Task<ConversationClearResult> clearConversation(QString conversationId);
    // Gives the pages that deleted records left free back to the file system: the file is
    // rewritten and its log copied back and emptied, so the file shrinks by what was deleted.
    QCoro::Task<void> compact();

    // A message id as text, parsed as an integer; 0 when it is no number.
    static qint64 parseId(const QString& text);

private:
    std::optional<QString> _uid;
};

} // namespace kavri
