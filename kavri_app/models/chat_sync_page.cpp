/*
 * Turns the data of one chat sync answer into a page of messages plus the cursor and the flag for
 * a further page. The small members go through dynamic values, whereas the list is walked directly
 * on the parsed document. Cursor and flag are read before the list, so a page whose list is
 * missing still carries them.
 */
#include "kavri_app/models/chat_sync_page.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/json/json.h"

#include <QDebug>

namespace kavri {

namespace {

std::optional<QString> cursorText(const QVariant& v) {
    if (!v.isValid() || json::isNull(v))
        return std::nullopt;
    if (v.metaType().id() == QMetaType::QString)
        return v.toString();
    // A cursor sent as a fraction or exponent number is written by the JSON number rule rather
    // than by QVariant's own conversion.
    if (v.metaType().id() == QMetaType::Double)
        return QString::fromLatin1(json::realText(v.toDouble()));
    return v.toString();
}

// A member's value as a dynamic one; none when absent. Only for the page's small members.
QVariant memberValue(const JsonElement& data, std::string_view key) {
    const JsonValue v = data.member(key);
    return v ? JsonTraits<QVariant>::fromJson(*v) : QVariant();
}

} // namespace

ChatSyncPage ChatSyncPage::fromJson(const JsonElement& data) {
    ChatSyncPage page;
    if (!data.isObject())
        return page;
    page.cursor = cursorText(memberValue(data, "sync_cursor_eid"));
    const QVariant more = memberValue(data, "has_more");
    // Only a boolean true or the exact text "true" announces another page; 1, "1", null and an
    // absent key all read as false.
    page.hasMore = more.metaType().id() == QMetaType::Bool ? more.toBool()
                                                           : (more.metaType().id() == QMetaType::QString &&
                                                              more.toString() == QLatin1String("true"));
    const JsonValue list = data.member("list");
    if (!list || !list->isArray())
        return page;
    // Each message read on its own: one bad entry costs that entry only.
    for (JsonElement e : list->array()) {
        try {
            if (!e.isObject())
                throw std::runtime_error("not an object");
            page.list.append(MessageChatEntity::fromJson(e));
        } catch (const std::exception& error) {
            // Skipped entries are counted, so a caller can tell a page that was empty from one
            // whose entries were unreadable.
            ++page.skipped;
            qWarning().noquote() << QStringLiteral("同步到的聊天消息无法读取，已跳过: ") + errorText(error);
        }
    }
    return page;
}

} // namespace kavri
