/*
 * Maps one conversation between its database row and the model, and supplies the local time text
 * for rows without their own times. fromMap and toMap share the column names below, so a renamed
 * column changes on both sides at once. Message ids change form on the way: idText makes them text
 * for the model and idValue makes them integers for the row. toMap calls localIsoNow when a time
 * is unset.
 */
#include "kavri_app/models/local_conversation_model.h"

#include "kavri_app/json/json.h"
#include "kavri_app/models/stored_value.h"
#include "kavri_app/platform/clock.h"

namespace kavri {

QString localIsoNow() {
    // The clock is read once and date and time are taken from that one value; two reads around
    // midnight could join the old day with the new time.
    const QDateTime now = clock().now().toLocalTime();
    const QDate date = now.date();
    const QTime time = now.time();
    const int year = date.year();
    // The year has four places below. Without this check 12024 would lose its first digit and be
    // written as "2024".
    if (year < 1 || year > 9999)
        return now.toString(Qt::ISODateWithMs);
    // Written digit by digit: every stored row carries this time, and the general formatter
    // costs as much as all the rest of a one-row save's work on the UI thread.
    char16_t text[23];
    auto put = [&text](int at, int value, int digits) {
        // Fills from the right and pads with zeros: put(20, 7, 3) writes '7' at 22, then '0' at 21
        // and 20, giving "007". Digits beyond the width are dropped, so value must fit and not be
        // negative.
        for (int i = at + digits - 1; i >= at; --i, value /= 10)
            text[i] = char16_t(u'0' + value % 10);
    };
    put(0, year, 4);
    text[4] = u'-';
    put(5, date.month(), 2);
    text[7] = u'-';
    put(8, date.day(), 2);
    text[10] = u'T';
    put(11, time.hour(), 2);
    text[13] = u':';
    put(14, time.minute(), 2);
    text[16] = u':';
    put(17, time.second(), 2);
    text[19] = u'.';
    put(20, time.msec(), 3);
    return QStringView(text, 23).toString();
}

namespace {

const QString kConversationId = QStringLiteral("conversation_id");
const QString kSelfUid = QStringLiteral("self_uid");
const QString kTargetUid = QStringLiteral("target_uid");
const QString kLastMsg = QStringLiteral("last_msg");
const QString kLastMsgTime = QStringLiteral("last_msg_time");
const QString kLastMsgEid = QStringLiteral("last_msg_eid");
const QString kUnreadCount = QStringLiteral("unread_count");
const QString kSyncCursorEid = QStringLiteral("sync_cursor_eid");
const QString kHistorySynced = QStringLiteral("chat_history_synced");
const QString kCleared = QStringLiteral("chat_cleared");
const QString kCreatedAt = QStringLiteral("created_at");
const QString kUpdatedAt = QStringLiteral("updated_at");

// A message id column: the database keeps an integer; any other value is taken as its text.
std::optional<QString> idText(const QVariantMap& row, const QString& key) {
    // An absent id stays unset, which idValue writes back as null rather than as 0.
    if (stored::isAbsent(row, key))
        return std::nullopt;
    const QVariant& v = row[key];
    if (v.metaType().id() == QMetaType::QString)
        return v.toString();
    // A real number goes through the JSON number form instead of QVariant's own conversion to
    // text.
    if (v.metaType().id() == QMetaType::Double)
        return QString::fromLatin1(json::realText(v.toDouble()));
    return v.toString();
}

// Message ids are integers in the row; a text that is none stands for "no message" (0).
QVariant idValue(const std::optional<QString>& id) {
    if (!id)
        return json::null();
    bool ok = false;
    const qint64 n = id->trimmed().toLongLong(&ok);
    // " 42 " gives 42, while "", "abc" and a number beyond 64 bits give 0. The explicit qint64
    // keeps the type of the column's value the same in either case.
    return QVariant::fromValue<qint64>(ok ? n : 0);
}

} // namespace

LocalConversationModel LocalConversationModel::fromMap(const QVariantMap& row) {
    LocalConversationModel c;
    c.conversationId = stored::text(row, kConversationId, QString());
    c.selfUid = stored::text(row, kSelfUid, QString());
    c.targetUid = stored::text(row, kTargetUid, QString());
    c.lastMsg = stored::optText(row, kLastMsg);
    c.lastMsgTime = stored::optText(row, kLastMsgTime);
    c.lastMsgEid = idText(row, kLastMsgEid);
    // Absent counters and flags read as 0, so a row without them counts as nothing unread, not
    // synced and not cleared.
    c.unreadCount = stored::optInteger(row, kUnreadCount).value_or(0);
    c.syncCursorEid = idText(row, kSyncCursorEid);
    c.chatHistorySynced = stored::optInteger(row, kHistorySynced).value_or(0);
    c.chatCleared = stored::optInteger(row, kCleared).value_or(0);
    c.createdAt = stored::optText(row, kCreatedAt);
    c.updatedAt = stored::optText(row, kUpdatedAt);
    return c;
}

QVariantMap LocalConversationModel::toMap() const {
    // One time serves both columns, so a row with neither time set gets equal created_at and
    // updated_at values. With both set, the clock is not read at all.
    const QString now = (createdAt && updatedAt) ? QString() : localIsoNow();
    return {
        {kConversationId, conversationId},
        {kSelfUid, selfUid},
        {kTargetUid, targetUid},
        {kLastMsg, stored::value(lastMsg)},
        {kLastMsgTime, stored::value(lastMsgTime)},
        {kLastMsgEid, idValue(lastMsgEid)},
        {kUnreadCount, QVariant::fromValue<qint64>(unreadCount)},
        {kSyncCursorEid, idValue(syncCursorEid)},
        {kHistorySynced, QVariant::fromValue<qint64>(chatHistorySynced)},
        {kCleared, QVariant::fromValue<qint64>(chatCleared)},
        {kCreatedAt, createdAt.value_or(now)},
        {kUpdatedAt, updatedAt.value_or(now)},
    };
}

} // namespace kavri
