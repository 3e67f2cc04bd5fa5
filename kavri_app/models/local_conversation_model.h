#pragma once
// One conversation as the chat store keeps it in its table "chat_conversation".
#include <QString>
#include <QVariantMap>
#include <optional>

namespace kavri {

struct LocalConversationModel {
    QString conversationId;
    QString selfUid;
    QString targetUid;
    std::optional<QString> lastMsg; // preview of the last message
    std::optional<QString> lastMsgTime;
    std::optional<QString> lastMsgEid; // message id: text here, integer in the row
    qint64 unreadCount = 0;
    std::optional<QString> syncCursorEid; // message id up to which history is synced
    qint64 chatHistorySynced = 0;         // 0 or 1
    qint64 chatCleared = 0;               // 0 or 1
    std::optional<QString> createdAt;     // ISO-8601 local time
    std::optional<QString> updatedAt;

    // A row as the database gives it. Throws stored::TypeError for a column of the wrong kind.
    static LocalConversationModel fromMap(const QVariantMap& row);
    // The row to insert; unset times become the current local time.
    QVariantMap toMap() const;

    bool operator==(const LocalConversationModel&) const = default;
};

// The current local time as ISO-8601 text without a zone ("2024-01-31T08:00:00.123"), from the
// registered clock.
QString localIsoNow();

} // namespace kavri
