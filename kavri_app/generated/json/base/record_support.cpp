#include "kavri_app/generated/json/base/record_support.h"

namespace kavri::records {

void fail(const char* record, const char* key, const QString& why) {
    throw ConversionError(
        QStringLiteral("%1 \"%2\" %3").arg(QLatin1String(record), QString::fromUtf8(key), why).toStdString());
}

QString kindOf(const JsonElement& e) {
    using T = simdjson::dom::element_type;
    switch (e.type()) {
    case T::STRING:
        return QStringLiteral("a text");
    case T::INT64:
    case T::UINT64:
    case T::DOUBLE:
        return QStringLiteral("a number");
    case T::BOOL:
        return QStringLiteral("a flag");
    case T::NULL_VALUE:
        return QStringLiteral("null");
    case T::ARRAY:
        return QStringLiteral("a list");
    case T::OBJECT:
        return QStringLiteral("an object");
    }
    return QStringLiteral("an unknown value");
}

void collect(const JsonElement& json, const char* record, JsonValue* out,
             int (*slotOf)(std::string_view) noexcept) {
    simdjson::dom::object object;
    if (json.get_object().get(object) != simdjson::SUCCESS)
        throw ConversionError(QStringLiteral("%1 needs a JSON object, found %2")
                                  .arg(QLatin1String(record), kindOf(json))
                                  .toStdString());
    for (const auto field : object) {
        const int slot = slotOf(field.key);
        if (slot >= 0)
            out[slot] = field.value;
    }
}

Text strictText(const JsonValue& v, const char* record, const char* key) {
    if (absentOrNull(v))
        return std::nullopt;
    if (!v->is_string())
        fail(record, key, QStringLiteral("must be a text, found ") + kindOf(*v));
    return jsonTextForm(*v);
}

Text requiredText(const JsonValue& v, const char* record, const char* key) {
    if (!v)
        fail(record, key, QStringLiteral("is absent; it must be a text"));
    if (!v->is_string())
        fail(record, key, QStringLiteral("must be a text, found ") + kindOf(*v));
    return jsonTextForm(*v);
}

Text nonEmptyText(const JsonValue& v) {
    if (absentOrNull(v))
        return std::nullopt;
    const JsonElement& e = *v;
    if (e.is_string() && std::string_view(e).empty())
        return std::nullopt;
    if (e.is_array() && simdjson::dom::array(e).size() == 0)
        return std::nullopt;
    if (e.is_object() && simdjson::dom::object(e).size() == 0)
        return std::nullopt;
    return jsonTextForm(e);
}

simdjson::dom::array arrayOf(const JsonValue& v, const char* record, const char* key) {
    if (!v)
        fail(record, key, QStringLiteral("is absent; it must be a list"));
    simdjson::dom::array a;
    if (v->get_array().get(a) != simdjson::SUCCESS)
        fail(record, key, QStringLiteral("must be a list, found ") + kindOf(*v));
    return a;
}

std::optional<QStringList> requiredTextList(const JsonValue& v, const char* record, const char* key) {
    const simdjson::dom::array a = arrayOf(v, record, key);
    QStringList out;
    out.reserve(qsizetype(a.size()));
    qsizetype i = 0;
    for (JsonElement e : a) {
        if (!e.is_string())
            fail(record, key, QStringLiteral("element %1 must be a text, found %2").arg(i).arg(kindOf(e)));
        out.append(jsonTextForm(e));
        ++i;
    }
    return out;
}

std::optional<QStringList> textList(const JsonValue& v, const char* record, const char* key) {
    if (absentOrNull(v))
        return QStringList{};
    return requiredTextList(v, record, key);
}

void strictInt(std::optional<qint64>& field, const JsonValue& v, const char* record, const char* key) {
    if (absentOrNull(v))
        return;
    if (!v->is_int64())
        fail(record, key, QStringLiteral("must be an integer, found ") + kindOf(*v));
    field = int64_t(*v);
}

void strictReal(std::optional<double>& field, const JsonValue& v, const char* record, const char* key) {
    if (absentOrNull(v))
        return;
    if (!v->is_number())
        fail(record, key, QStringLiteral("must be a number, found ") + kindOf(*v));
    field = double(*v);
}

void strictFlag(std::optional<bool>& field, const JsonValue& v, const char* record, const char* key) {
    if (absentOrNull(v))
        return;
    if (!v->is_bool())
        fail(record, key, QStringLiteral("must be a flag, found ") + kindOf(*v));
    field = bool(*v);
}

} // namespace kavri::records
