#include "kavri_app/generated/json/base/record_support.h"

#include "kavri_app/json/json_element_p.h"

namespace kavri::records {

void fail(const char* record, const char* key, const QString& why) {
    throw ConversionError(
        QStringLiteral("%1 \"%2\" %3").arg(QLatin1String(record), QString::fromUtf8(key), why).toStdString());
}

QString kindOf(const JsonElement& e) {
    using K = JsonElement::Kind;
    switch (e.kind()) {
    case K::String:
        return QStringLiteral("a text");
    case K::Int64:
    case K::UInt64:
    case K::Double:
        return QStringLiteral("a number");
    case K::Bool:
        return QStringLiteral("a flag");
    case K::Null:
        return QStringLiteral("null");
    case K::Array:
        return QStringLiteral("a list");
    case K::Object:
        return QStringLiteral("an object");
    }
    return QStringLiteral("an unknown value");
}

void collect(const JsonElement& json, const char* record, JsonValue* out,
             int (*slotOf)(std::string_view) noexcept) {
    if (!json.isObject())
        throw ConversionError(QStringLiteral("%1 needs a JSON object, found %2")
                                  .arg(QLatin1String(record), kindOf(json))
                                  .toStdString());
    // The hottest loop of every record reader: straight over the parser's own object.
    for (const auto field : simdjson::dom::object(JsonElementAccess::unwrap(json))) {
        const int slot = slotOf(field.key);
        if (slot >= 0)
            out[slot] = JsonElementAccess::wrap(field.value);
    }
}

Text textOf(const JsonElement& e, Kind kind) {
    if (e.isString()) {
        const std::string_view s = e.text();
        return bounded::asRead(QByteArrayView(s.data(), qsizetype(s.size())), kind);
    }
    return bounded::asRead(jsonTextForm(e), kind);
}

Text strictText(const JsonValue& v, const char* record, const char* key, Kind kind) {
    if (absentOrNull(v))
        return std::nullopt;
    if (!v->isString())
        fail(record, key, QStringLiteral("must be a text, found ") + kindOf(*v));
    return textOf(*v, kind);
}

Text requiredText(const JsonValue& v, const char* record, const char* key, Kind kind) {
    if (!v)
        fail(record, key, QStringLiteral("is absent; it must be a text"));
    if (!v->isString())
        fail(record, key, QStringLiteral("must be a text, found ") + kindOf(*v));
    Text t = textOf(*v, kind);
    if (!t)
        fail(record, key, QStringLiteral("is longer than any such text can be"));
    return t;
}

Text nonEmptyText(const JsonValue& v, Kind kind) {
    if (absentOrNull(v))
        return std::nullopt;
    const JsonElement& e = *v;
    if (e.isString() && e.text().empty())
        return std::nullopt;
    if ((e.isArray() || e.isObject()) && e.size() == 0)
        return std::nullopt;
    return textOf(e, kind);
}

JsonElement::Array arrayOf(const JsonValue& v, const char* record, const char* key) {
    if (!v)
        fail(record, key, QStringLiteral("is absent; it must be a list"));
    if (!v->isArray())
        fail(record, key, QStringLiteral("must be a list, found ") + kindOf(*v));
    return v->array();
}

std::optional<QStringList> requiredTextList(const JsonValue& v, const char* record, const char* key,
                                            Kind kind) {
    const JsonElement::Array a = arrayOf(v, record, key);
    QStringList out;
    out.reserve(qsizetype(a.size()));
    qsizetype i = 0;
    for (JsonElement e : a) {
        if (!e.isString())
            fail(record, key, QStringLiteral("element %1 must be a text, found %2").arg(i).arg(kindOf(e)));
        if (Text t = textOf(e, kind))
            out.append(std::move(*t));
        ++i;
    }
    return out;
}

std::optional<QStringList> textList(const JsonValue& v, const char* record, const char* key, Kind kind) {
    if (absentOrNull(v))
        return QStringList{};
    return requiredTextList(v, record, key, kind);
}

void strictInt(std::optional<qint64>& field, const JsonValue& v, const char* record, const char* key) {
    if (absentOrNull(v))
        return;
    if (!v->isInt64())
        fail(record, key, QStringLiteral("must be an integer, found ") + kindOf(*v));
    field = v->toInt64();
}

void strictReal(std::optional<double>& field, const JsonValue& v, const char* record, const char* key) {
    if (absentOrNull(v))
        return;
    if (!v->isNumber())
        fail(record, key, QStringLiteral("must be a number, found ") + kindOf(*v));
    field = v->toDouble();
}

void strictFlag(std::optional<bool>& field, const JsonValue& v, const char* record, const char* key) {
    if (absentOrNull(v))
        return;
    if (!v->isBool())
        fail(record, key, QStringLiteral("must be a flag, found ") + kindOf(*v));
    field = v->toBool();
}

} // namespace kavri::records
