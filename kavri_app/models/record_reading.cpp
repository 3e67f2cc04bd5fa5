/*
 * Turns JSON values into text, with the key lookups built in layers: text and textOr call
 * optionalText, which calls textForm. A change in textForm therefore reaches every lookup.
 */
#include "kavri_app/models/record_reading.h"

#include "kavri_app/utils/json/json.h"

#include <stdexcept>
#include <string>

namespace kavri::records {

simdjson::dom::object objectOf(const JsonElement& e, const char* record) {
    simdjson::dom::object o;
    // get returns an error code that is zero on success, so a true condition means failure.
    if (e.get_object().get(o))
        throw std::runtime_error(std::string(record) + ": not an object");
    return o;
}

std::optional<QString> textForm(const JsonElement& e) {
    using simdjson::dom::element_type;
    switch (e.type()) {
    case element_type::NULL_VALUE:
        return std::nullopt;
    case element_type::STRING: {
        // value_unsafe skips the error check; the case label has already settled the type.
        const std::string_view s = e.get_string().value_unsafe();
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    }
    case element_type::INT64:
        return QString::number(e.get_int64().value_unsafe());
    // simdjson reports this type only for integers too large for qint64, which keep all their
    // digits this way.
    case element_type::UINT64:
        return QString::number(e.get_uint64().value_unsafe());
    case element_type::DOUBLE:
        return QString::fromLatin1(json::realText(e.get_double().value_unsafe()));
    case element_type::BOOL:
        return e.get_bool().value_unsafe() ? QStringLiteral("true") : QStringLiteral("false");
    // Arrays and objects are left; they become their JSON text.
    default:
        return QString::fromUtf8(json::write(json::fromElement(e)));
    }
}

std::optional<QString> optionalText(const simdjson::dom::object& o, const char* key) {
    JsonElement v;
    if (o.at_key(key).get(v))
        return std::nullopt;
    return textForm(v);
}

QString text(const simdjson::dom::object& o, const char* key) {
    return optionalText(o, key).value_or(QStringLiteral("null"));
}

QString textOr(const simdjson::dom::object& o, const char* key, const QString& fallback) {
    return optionalText(o, key).value_or(fallback);
}

bool isEmptyText(const std::optional<QString>& s) { return !s || s->isEmpty() || *s == u"null"; }

} // namespace kavri::records
