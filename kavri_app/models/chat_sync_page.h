#pragma once
// One MSGCHATSYNC answer, read where the request layer reads every answer: a page of long
// messages (each kept whole for the chat store) is read off the UI thread like any other long
// answer, instead of being written back to JSON and read again on it.
#include "kavri_app/models/api_response/api_response_entity.h"
#include "kavri_app/models/message_chat_entity.h"

#include <QList>
#include <QString>
#include <optional>

namespace kavri {

struct ChatSyncPage {
    QList<MessageChatEntity> list;
    std::optional<QString> cursor; // "sync_cursor_eid" as text, when present
    bool hasMore = false;
    int skipped = 0; // entries that were no message
    // "Data" of the answer; anything but an object is an empty last page.
    static ChatSyncPage fromJson(const JsonElement& data);
};

template <> struct DataConverter<ChatSyncPage> {
    static std::optional<ChatSyncPage> convert(const JsonElement& data, qint64) {
        return ChatSyncPage::fromJson(data);
    }
};

} // namespace kavri
