#pragma once
// Brings one conversation's local copy up to date with the server: the whole history page by
// page the first time (full sync), afterwards only what came after the cursor (incremental).
//
// A conversation counts as synced, and the server is told so, only after an answer that says
// no further page follows; an answer of nothing, a cursor that does not advance, a failed save
// or a cancel all end the sync without that mark, so the next one starts again.
#include "kavri_app/models/chat_sync_page.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace kavri {

class ApiService;
class ChatStorage;

class ChatSyncService {
public:
    using Progress = std::function<void(int total)>;
    using Cancelled = std::function<bool()>;

    static constexpr int kSliceSize = 200;
    static constexpr int kMaxIncrementalPages = 50;
    static constexpr int kTries = 3;

    // The store defaults to the current one when the sync starts.
    explicit ChatSyncService(ApiService* api, std::shared_ptr<ChatStorage> storage = {});

    // True when messages were saved; never throws.
    QCoro::Task<bool> syncConversation(QString conversationId, Progress progress, Cancelled cancelled);
    // Tells the server the history's images are all copied (UPDATEFULLSYNC 2) when the
    // conversation is synced and none lacks a copy; errors are ignored.
    QCoro::Task<void> checkAndMarkFullSync(QString conversationId);

    // The wait before a failed request is tried again (tests shorten it).
    static void setRetryDelayMs(int ms);

private:
    // The service belongs to a chat that may close while a sync or a check it started still
    // runs: past their first suspension they use only what they were handed, never the service.
    static QCoro::Task<bool> incrementalSync(ApiService* api, std::shared_ptr<ChatStorage> storage,
                                             QString conversationId, qint64 afterEId, Cancelled cancelled);
    static QCoro::Task<bool> fullSync(ApiService* api, std::shared_ptr<ChatStorage> storage,
                                      QString conversationId, Progress progress, Cancelled cancelled);
    static QCoro::Task<std::optional<ChatSyncPage>> fetchWithRetry(ApiService* api, QString conversationId,
                                                                   qint64 afterEId);
    static QCoro::Task<void> maybeUpdateCursor(std::shared_ptr<ChatStorage> storage, QString conversationId,
                                               std::optional<QString> cursor, qint64 afterEId);
    static QCoro::Task<void> markImagesComplete(ApiService* api, std::shared_ptr<ChatStorage> storage,
                                                QString conversationId);
    std::shared_ptr<ChatStorage> storageNow() const;

    ApiService* _api;
    std::shared_ptr<ChatStorage> _storage;
};

} // namespace kavri
