#include "kavri_app/models/message_chat_entity.h"

#include "kavri_app/models/local_conversation_model.h"
#include "kavri_app/models/record_hooks.h"
#include "kavri_app/models/stored_value.h"

#include <QDebug>

namespace kavri {

void MessageChatEntity::readFraud(MessageChatEntity& record, const JsonValue& value) {
    record.to_ulook = records::valueText(value, records::Kind::Word) == QStringLiteral("1");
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

namespace {

// Column i of a row in localColumns() order: text or null, as the store writes it.
std::optional<QString> optTextAt(const QVariantList& values, int i) {
    const QVariant& v = values.at(i);
    if (!v.isValid() || json::isNull(v))
        return std::nullopt;
    if (v.metaType().id() != QMetaType::QString)
        stored::fail(MessageChatEntity::localColumns().at(i), "text or null", v);
    return v.toString();
}

QString textAt(const QVariantList& values, int i, const QString& fallback) {
    return optTextAt(values, i).value_or(fallback);
}

} // namespace

MessageChatEntity MessageChatEntity::fromLocalMap(const QVariantMap& row) {
    QVariantList values;
    values.reserve(localColumns().size());
    for (const QString& column : localColumns())
        values.append(row.value(column));
    return fromLocalRow(values);
}

// The columns in localColumns() order (e_id 0, conversation_id 1, mbr_id 2, mbr_first_name 3,
// to_uid 4, type 5, content 6, title 7, img_url 8, extend_id 9, extend_from 10, is_undo 11,
// is_look 12, is_fraud 13, day_time 14, acc_time 15, vdate 16, then the five lists).
MessageChatEntity MessageChatEntity::fromLocalRow(const QVariantList& values) {
    MessageChatEntity m;
    if (values.size() < localColumns().size())
        throw stored::TypeError("a chat message row has too few columns");
    const QString empty;
    const QVariant& eid = values.at(0);
    m.eId = !eid.isValid() || json::isNull(eid) ? QStringLiteral("0") : integerColumnText(eid);
    m.is_look = textAt(values, 12, QStringLiteral("0"));
    m.to = textAt(values, 4, empty);
    m.ConversationId = textAt(values, 1, empty);
    m.mbr_id = textAt(values, 2, empty);
    m.mbr_FirstName = textAt(values, 3, empty);
    m.dayTime = textAt(values, 14, empty);
    m.AccTime = textAt(values, 15, empty);
    m.vdate = textAt(values, 16, empty);
    m.imgUrl = textAt(values, 8, empty);
    m.type = textAt(values, 5, empty);
    m.title = textAt(values, 7, empty);
    m.content = textAt(values, 6, empty);
    m.extendId = textAt(values, 9, empty);
    m.extendFrom = textAt(values, 10, empty);
    const QVariant& undo = values.at(11);
    const QString undoText =
        !undo.isValid() || json::isNull(undo) ? QStringLiteral("null") : integerColumnText(undo);
    m.IsUndo = undoText == QStringLiteral("null") ? QStringLiteral("0") : undoText;
    const QVariant& fraud = values.at(13);
    // The store keeps the flag as the integer 1 or 0; a map that never went through it may hold the flag
    // itself.
    const int fraudKind = fraud.metaType().id();
    m.to_ulook =
        fraudKind == QMetaType::Bool
            ? fraud.toBool()
            : (fraudKind == QMetaType::LongLong || fraudKind == QMetaType::Int) && fraud.toLongLong() == 1;
    m.cites = parseJsonList<Cites>(optTextAt(values, 17));
    m.planInfo = parseJsonList<PlanInfo>(optTextAt(values, 18));
    m.portfolioInfo = parseJsonList<PortfolioInfo>(optTextAt(values, 19));
    m.mangaInfo = parseJsonList<MangaInfo>(optTextAt(values, 20));
    m.character = parseJsonList<Character>(optTextAt(values, 21));
    return m;
}

} // namespace kavri
