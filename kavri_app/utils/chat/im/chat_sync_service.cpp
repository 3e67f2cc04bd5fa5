/*
 * Brings a conversation's messages from the server into local storage, page by page, along a
 * cursor that has to grow. syncConversation reads the stored row: a conversation marked as synced
 * goes on from its saved cursor in incrementalSync, any other is read from 0 by fullSync, which
 * sets the mark once the last page is in. Both save a page's messages before its cursor, so an
 * interruption repeats a page instead of losing one. Separately, checkAndMarkFullSync tells the
 * server when a synced conversation has no uncached images left.
 */
#include "kavri_app/utils/chat/im/chat_sync_service.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/json/json.h"
#include "kavri_app/json/json_element.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/chat/chat_storage.h"

#include <QCoro/QCoroTimer>
#include <QDebug>
#include <QTimer>

namespace kavri {

namespace {

// One value for the whole process: setRetryDelayMs changes it for all service objects, from the
// next wait on.
int retryDelayMs = 1000;

// Missing and null become nullopt, which callers treat as "no cursor sent". An empty string stays
// a cursor here and fails later in cursorNumber.
std::optional<QString> cursorText(const QVariant& v) {
    if (!v.isValid() || json::isNull(v))
        return std::nullopt;
    if (v.metaType().id() == QMetaType::QString)
        return v.toString();
    if (v.metaType().id() == QMetaType::Double)
        return QString::fromLatin1(json::realText(v.toDouble()));
    return v.toString();
}

// Surrounding spaces are accepted, so " 120 " gives 120; "abc", an empty text or a number beyond
// 64 bits gives nullopt rather than 0.
std::optional<qint64> cursorNumber(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 n = text->trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

QCoro::Task<void> waitMs(int ms) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
}

} // namespace

ChatSyncPage ChatSyncPage::fromData(const QVariant& data) {
    ChatSyncPage page;
    const QVariantMap map = data.toMap();
    page.cursor = cursorText(map.value(QStringLiteral("sync_cursor_eid")));
    const QVariant more = map.value(QStringLiteral("has_more"));
    // Only a real true or the exact text "true" counts. Anything else, such as the number 1, reads
    // as false and ends the paging.
    page.hasMore = more.metaType().id() == QMetaType::Bool ? more.toBool()
                                                           : (more.metaType().id() == QMetaType::QString &&
                                                              more.toString() == QLatin1String("true"));
    const QVariant list = map.value(QStringLiteral("list"));
    // The page returned here already carries cursor and hasMore, so an empty list can still move
    // the sync forward.
    if (list.metaType().id() != QMetaType::QVariantList || list.toList().isEmpty())
        return page;
    // One parse of the whole list, then each message read on its own: one bad entry costs
    // that entry only.
    const QByteArray text = json::write(list);
    JsonDocument doc;
    if (!doc.parse(text) || !doc.root().isArray())
        return page;
    for (JsonElement e : doc.root().array()) {
        try {
            if (!e.isObject())
                throw std::runtime_error("not an object");
            page.list.append(MessageChatEntity::fromJson(e));
        } catch (const std::exception& error) {
            ++page.skipped;
            qWarning().noquote() << QStringLiteral("同步到的聊天消息无法读取，已跳过: ") + errorText(error);
        }
    }
    return page;
}

void ChatSyncService::setRetryDelayMs(int ms) {
    retryDelayMs = ms;
}

ChatSyncService::ChatSyncService(ApiService* api, std::shared_ptr<ChatStorage> storage)
    : _api(api), _storage(std::move(storage)) {}

// A store given to the constructor wins; otherwise the shared one is looked up anew at each call.
std::shared_ptr<ChatStorage> ChatSyncService::storageNow() const {
    return _storage ? _storage : ChatStorage::instance();
}

QCoro::Task<bool> ChatSyncService::syncConversation(QString conversationId, Progress progress,
                                                    Cancelled cancelled) {
    // The store of this moment, kept for the whole sync: after an account switch its writes
    // fail rather than land in the next account's file.
    std::shared_ptr<ChatStorage> storage = storageNow();
    ApiService* const api = _api;
    try {
        const std::optional<LocalConversationModel> row = co_await storage->getConversation(conversationId);
        if (row && row->chatHistorySynced == 1) {
            // A missing or unreadable saved cursor becomes 0, which fetches from the beginning
            // again.
            const qint64 after = cursorNumber(row->syncCursorEid).value_or(0);
            co_return co_await incrementalSync(api, storage, conversationId, after, cancelled);
        }
        // Awaited inside the try, so an exception from the sync ends in the catch below and
        // becomes false. False therefore means either a failure or that nothing was saved.
        co_return co_await fullSync(api, storage, conversationId, progress, cancelled);
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("聊天记录同步失败: ") + errorText(e);
        co_return false;
    }
}

QCoro::Task<void> ChatSyncService::maybeUpdateCursor(std::shared_ptr<ChatStorage> storage,
                                                     QString conversationId, std::optional<QString> cursor,
                                                     qint64 afterEId) {
    if (!cursor)
        co_return;
    const qint64 n = cursorNumber(cursor).value_or(0);
    // The stored cursor only moves forward: after 100, a cursor of "90" or "100" writes nothing
    // and "120" is stored. An unreadable one counts as 0.
    if (n > afterEId) {
        const QString text = QString::number(n);
        co_await storage->updateSyncCursorEid(conversationId, text);
    }
}

// Only exceptions are retried, up to kTries calls in all; the last one is passed on. An answer of
// nullopt is returned at once.
QCoro::Task<std::optional<QVariant>> ChatSyncService::fetchWithRetry(ApiService* api, QString conversationId,
                                                                     qint64 afterEId) {
    for (int attempt = 1;; ++attempt) {
        try {
            co_return co_await api->msgChatSync(conversationId, afterEId);
        } catch (const std::exception& e) {
            if (attempt >= kTries)
                throw;
            qWarning().noquote() << QStringLiteral("聊天同步请求失败，稍后重试: ") + errorText(e);
        }
        // Outside the handler because C++ does not allow co_await inside a catch block.
        co_await waitMs(retryDelayMs);
    }
}

QCoro::Task<bool> ChatSyncService::incrementalSync(ApiService* api, std::shared_ptr<ChatStorage> storage,
                                                   QString conversationId, qint64 afterEId,
                                                   Cancelled cancelled) {
    bool saved = false;
    // The page limit bounds one run. What is left comes with the next sync, which starts from the
    // cursor saved so far.
    for (int page = 0; page < kMaxIncrementalPages; ++page) {
        if (cancelled && cancelled())
            break;
        // The answer as it came goes once it is read: it would stay beside its messages for every
        // save (with long messages, tens of megabytes after the chat had closed).
        ChatSyncPage answer;
        {
            // Called without retries: an exception leaves the loop and reaches syncConversation,
            // while pages already saved stay saved.
            const std::optional<QVariant> data = co_await api->msgChatSync(conversationId, afterEId);
            if (!data)
                break;
            answer = ChatSyncPage::fromData(*data);
        }
        if (!answer.list.isEmpty()) {
            co_await storage->saveMessages(answer.list, true);
            saved = true;
        }
        co_await maybeUpdateCursor(storage, conversationId, answer.cursor, afterEId);
        if (!answer.hasMore)
            break;
        const std::optional<qint64> next = cursorNumber(answer.cursor);
        // With afterEId 100, a cursor of 100 would fetch the same page again, so paging stops
        // unless it has grown.
        if (!next || *next <= afterEId) {
            qWarning().noquote() << QStringLiteral("聊天增量同步的游标没有前进，停止翻页: ") + conversationId;
            break;
        }
        afterEId = *next;
    }
    co_return saved;
}

QCoro::Task<bool> ChatSyncService::fullSync(ApiService* api, std::shared_ptr<ChatStorage> storage,
                                            QString conversationId, Progress progress, Cancelled cancelled) {
    bool result = false;
    int total = 0;
    // The saved cursor is not consulted: without the synced mark the history is read from its
    // start.
    qint64 afterEId = 0;
    bool reachedEnd = false;
    while (!(cancelled && cancelled())) {
        // As in the incremental sync, the answer as it came goes once it is read.
        ChatSyncPage answer;
        {
            const std::optional<QVariant> data = co_await fetchWithRetry(api, conversationId, afterEId);
            if (!data)
                break; // the request layer has shown the failure; the history is not complete
            answer = ChatSyncPage::fromData(*data);
        }
        if (!answer.list.isEmpty()) {
            // Saved in slices, the last one shorter: with a slice of 100, 250 messages would go in
            // as 100, 100 and 50.
            for (qsizetype from = 0; from < answer.list.size(); from += kSliceSize) {
                const QList<MessageChatEntity> slice = answer.list.mid(from, kSliceSize);
                co_await storage->saveMessages(slice, false);
            }
            total += int(answer.list.size());
            if (progress)
                progress(total);
            result = true;
        }
        // Kept because afterEId is overwritten below, and the test for progress needs the old
        // value.
        const qint64 cycleAfter = afterEId;
        if (answer.cursor) {
            co_await maybeUpdateCursor(storage, conversationId, answer.cursor, cycleAfter);
            // An unreadable cursor leaves afterEId unchanged, so the progress test below stops the
            // loop if more pages were promised.
            afterEId = cursorNumber(answer.cursor).value_or(afterEId);
        }
        if (!answer.hasMore) {
            // Set nowhere else: a cancelled run, a missing answer or a stuck cursor leaves it
            // false, and the next sync does the full read again.
            reachedEnd = true;
            break;
        }
        if (afterEId <= cycleAfter) {
            qWarning().noquote() << QStringLiteral("聊天全量同步的游标没有前进，停止同步: ") +
                                        conversationId + QStringLiteral(" afterEId=") +
                                        QString::number(cycleAfter);
            break;
        }
    }
    if (reachedEnd && !(cancelled && cancelled())) {
        // The local mark comes first and decides how the next sync runs. A failed report to the
        // server is ignored and does not undo it.
        co_await storage->setChatHistorySynced(conversationId);
        try {
            co_await api->updateFullSync(conversationId, 1);
        } catch (const std::exception&) {
        }
    }
    // True once a page brought readable messages, even if the history is still incomplete.
    co_return result;
}

QCoro::Task<void> ChatSyncService::checkAndMarkFullSync(QString conversationId) {
    return markImagesComplete(_api, storageNow(), std::move(conversationId));
}

// Reports 2 only if the local row is marked as synced and no image is uncached. It changes nothing
// locally and swallows failures, so it can simply be called again later.
QCoro::Task<void> ChatSyncService::markImagesComplete(ApiService* api, std::shared_ptr<ChatStorage> storage,
                                                      QString conversationId) {
    try {
        const auto row = co_await storage->getConversation(conversationId);
        if (!row || row->chatHistorySynced != 1)
            co_return;
        auto counting = storage->getUncachedImageCount(conversationId);
        const qint64 uncached = co_await std::move(counting);
        if (uncached != 0)
            co_return;
        co_await api->updateFullSync(conversationId, 2);
    } catch (const std::exception&) {
    }
}

} // namespace kavri
