/*
 * Keeps one process-wide storage object bound to the signed-in account, and replaces that object
 * when the account changes. Start-up and account switches move the database, the storage object
 * and the image cache to the same uid; the order of these steps differs between the two paths.
 * Saving first reduces a batch to one summary per conversation, then hands messages and summaries
 * to the DAO in a single call. Deleting clears the rows before the cached image files.
 */
#include "kavri_app/utils/chat/chat_storage.h"

#include "kavri_app/utils/chat/im/chat_database.h"
#include "kavri_app/utils/chat/im/chat_image_cache.h"

#include <QDebug>
#include <QFileInfo>
#include <QHash>

namespace kavri {

namespace {
// Never null: it starts as an instance without a uid and is only ever replaced by another
// instance. A caller that still holds the earlier shared pointer keeps that object, with its old
// uid, alive.
std::shared_ptr<ChatStorage> currentStorage = std::make_shared<ChatStorage>(std::nullopt);
} // namespace

QCoro::Task<void> ChatStorage::init(std::optional<QString> uid, bool openNow) {
    // An invalid uid is treated as signed out, so the steps below see either a valid uid or none.
    if (!ChatDatabase::isValidUid(uid))
        uid.reset();
    co_await ChatDatabase::switchAccount(uid);
    currentStorage = std::make_shared<ChatStorage>(uid);
    if (uid && openNow) {
        co_await ChatDatabase::database();
        co_await ChatImageCache::adoptEarlierCopies(uid);
    }
    ChatImageCache::init(uid);
}

// Does for the current account what init() leaves out when openNow is false. The uid is copied
// before the first await, because the current storage may be replaced while this coroutine is
// suspended.
QCoro::Task<void> ChatStorage::openCurrent() {
    const std::optional<QString> uid = currentStorage ? currentStorage->uid() : std::nullopt;
    if (!uid)
        co_return;
    co_await ChatDatabase::database();
    // Another account signed in meanwhile: its own switch moved its copies.
    if (currentUid() == uid)
        co_await ChatImageCache::adoptEarlierCopies(uid);
}

QCoro::Task<void> ChatStorage::switchAccount(std::optional<QString> uid) {
    if (!ChatDatabase::isValidUid(uid))
        uid.reset();
    // The new instance first, so nothing new starts against the old account while it drains.
    currentStorage = std::make_shared<ChatStorage>(uid);
    ChatImageCache::switchAccount(uid);
    co_await ChatDatabase::switchAccount(uid);
    if (uid) {
        co_await ChatDatabase::database();
        co_await ChatImageCache::adoptEarlierCopies(uid);
    }
}

QString ChatStorage::recalledPreview() {
    return QStringLiteral("[消息已撤回]");
}

std::shared_ptr<ChatStorage> ChatStorage::instance() {
    return currentStorage;
}

std::optional<QString> ChatStorage::currentUid() {
    return currentStorage->uid();
}

// The recall check comes first, so a recalled message never shows its text, whatever its type.
// Text of 50 units stays whole; 51 units become the first 50 and three dots.
QString ChatStorage::buildLastMsg(const MessageChatEntity& m) {
    const QString type = m.type.value_or(QString());
    const QString content = m.content.value_or(QString());
    if (m.IsUndo.value_or(QString()) == QLatin1String("1"))
        return recalledPreview();
    if (type == QLatin1String("txt") || type == QLatin1String("autoreply"))
        return content.size() <= 50 ? content : content.left(50) + QStringLiteral("...");
    static const QHash<QString, QString> labels{
        {QStringLiteral("image"), QStringLiteral("[图片]")},
        {QStringLiteral("character"), QStringLiteral("[OC角色卡片]")},
        {QStringLiteral("order"), QStringLiteral("[订单卡片]")},
        {QStringLiteral("postponed"), QStringLiteral("[延期卡片]")},
        {QStringLiteral("refundnotice"), QStringLiteral("[退款通知]")},
        {QStringLiteral("mbPlanFirst"), QStringLiteral("[企划开始]")},
        {QStringLiteral("mbPlan"), QStringLiteral("[企划进度]")},
        {QStringLiteral("chatPlan"), QStringLiteral("[聊天企划]")},
        {QStringLiteral("portfolio"), QStringLiteral("[作品集]")},
        {QStringLiteral("manga"), QStringLiteral("[漫画]")},
    };
    if (auto it = labels.constFind(type); it != labels.cend())
        return *it;
    // A type without a label shows its content uncut, or a general label when it has none.
    return content.isEmpty() ? QStringLiteral("[消息]") : content;
}

// One summary per conversation, taken from its highest eId and listed in order of first
// appearance. For A:5, B:7, A:9 the result is A with 9, then B with 7. Messages whose id does not
// parse to a positive number are passed over, so the result can be empty.
QList<ConversationSummary> ChatStorage::summariesOf(const QList<MessageChatEntity>& messages,
                                                    const QString& selfUid) {
    struct Newest {
        QString conversationId;
        qsizetype index; // of its highest message
        qint64 eid;
    };
    QList<Newest> newest;         // conversations in the order they first appear
    QHash<QString, qsizetype> at; // conversation -> its place in `newest`; not needed for one message
    for (qsizetype i = 0; i < messages.size(); ++i) {
        const MessageChatEntity& m = messages[i];
        const qint64 eid = ChatDao::parseId(m.eId.value_or(QString()));
        if (eid <= 0)
            continue;
        const QString id = m.ConversationId.value_or(QString());
        // A lone message needs no grouping, so the hash is never filled.
        if (messages.size() == 1) {
            newest.append(Newest{id, i, eid});
            break;
        }
        auto it = at.find(id);
        if (it == at.end()) {
            at.insert(id, newest.size());
            newest.append(Newest{id, i, eid});
        } else if (eid >= newest[*it].eid) {
            newest[*it].index = i;
            newest[*it].eid = eid;
        }
    }
    QList<ConversationSummary> out;
    out.reserve(newest.size());
    for (const Newest& n : std::as_const(newest)) {
        const MessageChatEntity& m = messages[n.index];
        ConversationSummary s;
        s.conversationId = n.conversationId;
        s.selfUid = selfUid;
        const QString sender = m.mbr_id.value_or(QString());
        // The other party: for self 7, a message from 7 to 9 and one from 9 both give 9.
        s.targetUid = sender == selfUid ? m.to.value_or(QString()) : sender;
        s.preview = buildLastMsg(m);
        s.lastEid = n.eid;
        const QString acc = m.AccTime.value_or(QString());
        // A message without a time counts as happening now, in local time.
        s.lastTime = acc.isEmpty() ? localIsoNow() : acc;
        out.append(s);
    }
    return out;
}

namespace {
QList<MessageChatEntity> listOf(const MessageChatEntity& message) {
    QList<MessageChatEntity> list;
    list.append(message);
    return list;
}
} // namespace

QCoro::Task<void> ChatStorage::saveMessage(MessageChatEntity message) {
    const QList<MessageChatEntity> one = listOf(message);
    // A single message always asks for restoreCleared; callers of the batch form choose.
    co_await saveMessages(one, true);
}

QCoro::Task<void> ChatStorage::saveMessages(QList<MessageChatEntity> messages, bool restoreCleared) {
    if (messages.isEmpty())
        co_return;
    const QString self = uid().value_or(QString());
    // Messages left out of the summaries are still passed on to the insert.
    QList<ConversationSummary> summaries = summariesOf(messages, self);
    co_await _dao.insertMessages(messages, summaries, restoreCleared);
}

QCoro::Task<qint64> ChatStorage::deleteConversationData(QString conversationId) {
    const ConversationClearResult cleared = co_await _dao.clearConversation(conversationId);
    // Only after the commit: a clean-up that failed keeps its files as it keeps its rows.
    std::shared_ptr<ChatImageCache> cache = ChatImageCache::instance();
    if (cache)
        cache->removeConversationFiles(uid(), conversationId);
    // The byte count is the one the clear reported, not a measure of the files removed above.
    co_return cleared.imageBytes;
}

// Gives 0 when signed out, when the file does not exist yet, or when anything throws. A 40 KB file
// with a 12 KB log counts as 52 KB.
qint64 ChatStorage::getChatDatabaseSize() {
    const auto uid = currentUid();
    if (!uid)
        return 0;
    try {
        // Commits wait in the log until a checkpoint copies them back, so the space the store
        // takes is the file's and its log's.
        const QString path = ChatDatabase::pathFor(*uid);
        const QFileInfo file(path);
        if (!file.exists())
            return 0;
        const QFileInfo log(path + QStringLiteral("-wal"));
        return file.size() + (log.exists() ? log.size() : 0);
    } catch (...) {
        return 0;
    }
}

} // namespace kavri
