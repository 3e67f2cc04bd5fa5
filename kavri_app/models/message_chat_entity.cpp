#include "kavri_app/models/message_chat_entity.h"

#include "kavri_app/models/local_conversation_model.h"
#include "kavri_app/models/record_hooks.h"
#include "kavri_app/models/stored_value.h"

#include <QDebug>

namespace kavri {

void MessageChatEntity::readFraud(MessageChatEntity& record, const JsonValue& value) {
    record.to_ulook = records::valueText(value) == QStringLiteral("1");
}

void MessageChatEntity::readCharacters(MessageChatEntity& record, const JsonValue& value) {
    record.character = records::listOrEmpty<Character>(value, "MessageChatEntity", "character");
}

void MessageChatEntity::readCites(MessageChatEntity& record, const JsonValue& value) {
    record.cites = records::listOrEmpty<Cites>(value, "MessageChatEntity", "Cites");
}

void MessageChatEntity::readPlanInfo(MessageChatEntity& record, const JsonValue& value) {
    record.planInfo = records::listOrEmpty<PlanInfo>(value, "MessageChatEntity", "planInfo");
}

void MessageChatEntity::readPortfolioInfo(MessageChatEntity& record, const JsonValue& value) {
    record.portfolioInfo = records::listOrEmpty<PortfolioInfo>(value, "MessageChatEntity", "portfolioInfo");
}

void MessageChatEntity::readMangaInfo(MessageChatEntity& record, const JsonValue& value) {
    record.mangaInfo = records::listOrEmpty<MangaInfo>(value, "MessageChatEntity", "mangaInfo");
}

QVariant MessageChatEntity::writeCites(const MessageChatEntity& record) {
    QVariantList out;
    if (record.cites)
        for (const Cites& c : *record.cites)
            out.append(c.toJson());
    return out;
}

namespace {

// The column text of a list: NULL for no or no elements, else compact JSON of their maps.
template <class T> QVariant encodeList(const std::optional<QList<T>>& list) {
    if (!list || list->isEmpty())
        return json::null();
    QVariantList maps;
    maps.reserve(list->size());
    for (const T& e : *list)
        maps.append(e.toJson());
    return QString::fromUtf8(json::write(maps));
}

// The list back from its column; a column that does not hold a list of such records gives
// no list rather than failing the whole message.
template <class T> std::optional<QList<T>> parseJsonList(const std::optional<QString>& text) {
    if (!text || text->isEmpty())
        return std::nullopt;
    const QByteArray bytes = text->toUtf8();
    JsonDocument doc;
    if (!doc.parse(bytes) || !doc.root().isArray())
        return std::nullopt;
    try {
        QList<T> out;
        for (JsonElement e : doc.root().array()) {
            if (!e.isObject())
                return std::nullopt;
            out.append(T::fromJson(e));
        }
        return out;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString columnText(const QVariantMap& row, const char* column, const QString& fallback) {
    return stored::text(row, QString::fromLatin1(column), fallback);
}

// A column that the store keeps as an integer; its text for the record.
QString integerColumnText(const QVariant& v) {
    if (v.metaType().id() == QMetaType::Double)
        return QString::fromLatin1(json::realText(v.toDouble()));
    return v.toString();
}

} // namespace

const QStringList& MessageChatEntity::localColumns() {
    static const QStringList columns{
        QStringLiteral("e_id"),
        QStringLiteral("conversation_id"),
        QStringLiteral("mbr_id"),
        QStringLiteral("mbr_first_name"),
        QStringLiteral("to_uid"),
        QStringLiteral("type"),
        QStringLiteral("content"),
        QStringLiteral("title"),
        QStringLiteral("img_url"),
        QStringLiteral("extend_id"),
        QStringLiteral("extend_from"),
        QStringLiteral("is_undo"),
        QStringLiteral("is_look"),
        QStringLiteral("is_fraud"),
        QStringLiteral("day_time"),
        QStringLiteral("acc_time"),
        QStringLiteral("vdate"),
        QStringLiteral("cites_json"),
        QStringLiteral("plan_info_json"),
        QStringLiteral("portfolio_info_json"),
        QStringLiteral("manga_info_json"),
        QStringLiteral("character_json"),
        QStringLiteral("chat_delivery_status"),
        QStringLiteral("created_at"),
    };
    return columns;
}

// The row's values in the order of localColumns(); plain data, so a worker thread may build it.
std::optional<QVariantList> MessageChatEntity::toLocalRow(const QString& createdAt) const {
    // "e_id" is the row's key: a message whose id is no positive integer would land on id 0
    // (or another made-up id) and replace whatever message is stored there, so it is not
    // stored at all.
    bool ok = false;
    const qint64 id = eId ? eId->trimmed().toLongLong(&ok) : 0;
    if (!ok || id <= 0) {
        qWarning().noquote() << QStringLiteral("聊天消息的 id 不是正整数，不写入本地: ") +
                                    eId.value_or(QStringLiteral("null")) + QStringLiteral(" (conversation ") +
                                    ConversationId.value_or(QStringLiteral("null")) + QStringLiteral(")");
        return std::nullopt;
    }
    QVariantList row;
    row.reserve(24);
    row << QVariant::fromValue<qint64>(id) << records::toVariant(ConversationId) << records::toVariant(mbr_id)
        << records::toVariant(mbr_FirstName) << records::toVariant(to) << records::toVariant(type)
        << records::toVariant(content) << records::toVariant(title) << records::toVariant(imgUrl)
        << records::toVariant(extendId) << records::toVariant(extendFrom) << records::toVariant(IsUndo)
        << records::toVariant(is_look) << QVariant(to_ulook.value_or(false)) << records::toVariant(dayTime)
        << records::toVariant(AccTime) << records::toVariant(vdate) << encodeList(cites)
        << encodeList(planInfo) << encodeList(portfolioInfo) << encodeList(mangaInfo) << encodeList(character)
        << QVariant::fromValue<qint64>(1) << QVariant(createdAt);
    return row;
}

std::optional<QVariantMap> MessageChatEntity::toLocalMap() const {
    const std::optional<QVariantList> row = toLocalRow(localIsoNow());
    if (!row)
        return std::nullopt;
    QVariantMap map;
    const QStringList& columns = localColumns();
    for (qsizetype i = 0; i < columns.size(); ++i)
        map.insert(columns[i], row->at(i));
    return map;
}

MessageChatEntity MessageChatEntity::fromLocalMap(const QVariantMap& row) {
    MessageChatEntity m;
    const QString empty;
    const QVariant eid = row.value(QStringLiteral("e_id"));
    m.eId = json::isNull(eid) ? QStringLiteral("0") : integerColumnText(eid);
    m.is_look = columnText(row, "is_look", QStringLiteral("0"));
    m.to = columnText(row, "to_uid", empty);
    m.ConversationId = columnText(row, "conversation_id", empty);
    m.mbr_id = columnText(row, "mbr_id", empty);
    m.mbr_FirstName = columnText(row, "mbr_first_name", empty);
    m.dayTime = columnText(row, "day_time", empty);
    m.AccTime = columnText(row, "acc_time", empty);
    m.vdate = columnText(row, "vdate", empty);
    m.imgUrl = columnText(row, "img_url", empty);
    m.type = columnText(row, "type", empty);
    m.title = columnText(row, "title", empty);
    m.content = columnText(row, "content", empty);
    m.extendId = columnText(row, "extend_id", empty);
    m.extendFrom = columnText(row, "extend_from", empty);
    const QVariant undo = row.value(QStringLiteral("is_undo"));
    const QString undoText = json::isNull(undo) ? QStringLiteral("null") : integerColumnText(undo);
    m.IsUndo = undoText == QStringLiteral("null") ? QStringLiteral("0") : undoText;
    const QVariant fraud = row.value(QStringLiteral("is_fraud"));
    // The store keeps the flag as the integer 1 or 0; a map that never went through it may hold the flag
    // itself.
    const int fraudKind = fraud.metaType().id();
    m.to_ulook =
        fraudKind == QMetaType::Bool
            ? fraud.toBool()
            : (fraudKind == QMetaType::LongLong || fraudKind == QMetaType::Int) && fraud.toLongLong() == 1;
    m.cites = parseJsonList<Cites>(stored::optText(row, QStringLiteral("cites_json")));
    m.planInfo = parseJsonList<PlanInfo>(stored::optText(row, QStringLiteral("plan_info_json")));
    m.portfolioInfo =
        parseJsonList<PortfolioInfo>(stored::optText(row, QStringLiteral("portfolio_info_json")));
    m.mangaInfo = parseJsonList<MangaInfo>(stored::optText(row, QStringLiteral("manga_info_json")));
    m.character = parseJsonList<Character>(stored::optText(row, QStringLiteral("character_json")));
    return m;
}

} // namespace kavri
