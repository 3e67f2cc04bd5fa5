#pragma once
// The process-wide chat store of the signed-in account: it follows the account, keeps each
// conversation's summary row in step with the messages saved, builds the preview of the
// newest message and clears a conversation's local records while keeping its sync cursor.
//
// There is one current instance, made anew on every account change. An instance works for
// the account it was made for only, so whoever keeps one across an await (a running sync, an
// open chat page) can never write into the next account's file: its operations fail instead.
#include "kavri_app/utils/chat/im/chat_dao.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>

namespace kavri {

class ChatStorage {
public:
    explicit ChatStorage(std::optional<QString> uid) : _dao(std::move(uid)) {}

    // Start-up: attaches the store to that account (none: to no account) and opens its file.
    // With `openNow` false the file opens at openCurrent(), or at the first query before it: the
    // main window's first frame does not wait for it.
    static QCoro::Task<void> init(std::optional<QString> uid, bool openNow = true);
    // Opens the current account's file and moves an earlier version's picture copies into it.
    static QCoro::Task<void> openCurrent();
    // Sign-in of another account, or sign-out (none). Work pending on the old file finishes
    // before that file closes.
    static QCoro::Task<void> switchAccount(std::optional<QString> uid);
    static std::shared_ptr<ChatStorage> instance();
    static std::optional<QString> currentUid();

    const std::optional<QString>& uid() const { return _dao.uid(); }
    ChatDao& dao() { return _dao; }

    // ---- forwarded ----------------------------------------------------------------------
    QCoro::Task<QList<LocalConversationModel>> getConversations() { return _dao.getConversations(); }
    QCoro::Task<std::optional<LocalConversationModel>> getConversation(const QString& id) {
        return _dao.getConversation(id);
    }
    QCoro::Task<QList<MessageChatEntity>> getMessages(const QString& id, int page) {
        return _dao.getMessages(id, page);
    }
    QCoro::Task<QList<MessageChatEntity>> getMessagesBefore(const QString& id, qint64 beforeEid) {
        return _dao.getMessagesBefore(id, beforeEid);
    }
    QCoro::Task<qint64> getMessageCount(const QString& id) { return _dao.getMessageCount(id); }
    QCoro::Task<qint64> getTotalMessageCount() { return _dao.getTotalMessageCount(); }
    QCoro::Task<qint64> getUncachedImageCount(const QString& id) { return _dao.getUncachedImageCount(id); }
    QCoro::Task<void> resetUnreadCount(const QString& id) { return _dao.resetUnreadCount(id); }
    QCoro::Task<void> updateSyncCursorEid(const QString& id, const QString& eid) {
        return _dao.updateSyncCursorEid(id, eid);
    }
    QCoro::Task<void> setChatHistorySynced(const QString& id) { return _dao.setChatHistorySynced(id); }
    QCoro::Task<void> undoMessage(const QString& eid) { return _dao.undoMessage(eid); }

    // ---- saving with the summary upkeep --------------------------------------------------
    QCoro::Task<void> saveMessage(MessageChatEntity message);
    // One transaction: the messages, then per conversation the summary row moved forward to
    // the batch's highest message id (never back), then, with restoreCleared, a cleared
    // conversation shown again. Nothing for an empty list.
    QCoro::Task<void> saveMessages(QList<MessageChatEntity> messages, bool restoreCleared = false);

    // Clears one conversation's local records in one transaction; its image files are deleted
    // after the commit. Returns the bytes of images freed.
    QCoro::Task<qint64> deleteConversationData(QString conversationId);
    // After a clean-up: the freed space goes back to the file system (on the store's thread).
    QCoro::Task<void> compact() { return _dao.compact(); }

    // Bytes of the current account's database file and its write-ahead log; 0 without one, or on
    // any failure.
    static qint64 getChatDatabaseSize();

    // The preview text of a message in the conversation list ("[消息已撤回]" once recalled).
    static QString buildLastMsg(const MessageChatEntity& message);
    static QString recalledPreview();
    // The summary a batch gives each of its conversations: its highest message id.
    static QList<ConversationSummary> summariesOf(const QList<MessageChatEntity>& messages,
                                                  const QString& selfUid);

private:
    ChatDao _dao;
};

} // namespace kavri
