#include "kavri_app/models/api_response/api_response_entity.h"

#include <charconv>
#include <cmath>

namespace kavri {

namespace json_text {

JsonValue member(const JsonElement& object, std::string_view key) {
    simdjson::dom::object o;
    if (object.get_object().get(o))
        return std::nullopt;
    JsonValue found;
    for (const simdjson::dom::key_value_pair field : o)
        if (field.key == key)
            found = field.value;
    return found;
}

bool isNull(const JsonElement& e) {
    return e.is_null();
}

namespace {
std::optional<qint64> parseDecimal(std::string_view s) {
    qint64 v = 0;
    const char* begin = s.data();
    if (!s.empty() && s.front() == '+')
        ++begin;
    const auto [ptr, ec] = std::from_chars(begin, s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size() || begin == s.data() + s.size())
        return std::nullopt;
    return v;
}
} // namespace

std::optional<qint64> integer(const JsonElement& e) {
    switch (e.type()) {
    case simdjson::dom::element_type::INT64:
        return int64_t(e);
    case simdjson::dom::element_type::UINT64: {
        const uint64_t u = uint64_t(e);
        if (u > uint64_t(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(u);
    }
    case simdjson::dom::element_type::STRING: {
        std::string_view s;
        if (e.get_string().get(s))
            return std::nullopt;
        return parseDecimal(s);
    }
    default:
        return std::nullopt;
    }
}

std::optional<qint64> integerOrNumberText(const JsonElement& e) {
    if (auto i = integer(e))
        return i;
    double d = 0;
    if (e.type() == simdjson::dom::element_type::STRING) {
        bool ok = false;
        d = textForm(e).trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else if (e.type() == simdjson::dom::element_type::DOUBLE) {
        d = double(e);
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(d) || std::fabs(d) > 9.0e18)
        return std::nullopt;
    return qint64(std::trunc(d));
}

} // namespace json_text

namespace data_detail {

QString kindName(const JsonElement& e) {
    using T = simdjson::dom::element_type;
    switch (e.type()) {
    case T::STRING:
        return QStringLiteral("String");
    case T::INT64:
    case T::UINT64:
        return QStringLiteral("int");
    case T::DOUBLE:
        return QStringLiteral("double");
    case T::BOOL:
        return QStringLiteral("bool");
    case T::NULL_VALUE:
        return QStringLiteral("Null");
    case T::ARRAY:
        return QStringLiteral("List<dynamic>");
    case T::OBJECT:
        return QStringLiteral("Map<String, dynamic>");
    }
    return QStringLiteral("unknown");
}

void mismatch(const QString& wanted, const QString& why) {
    throw DataMismatch(QStringLiteral("wanted ") + wanted + QStringLiteral(", ") + why);
}

} // namespace data_detail

ApiResponseHead ApiResponseHead::fromJson(const JsonElement& object) {
    if (!object.is_object())
        throw ApiException(-1, QStringLiteral("返回数据不是 JSON 对象"));
    ApiResponseHead head;
    const JsonValue result = json_text::member(object, "Result");
    const std::optional<qint64> code = result ? json_text::integer(*result) : std::nullopt;
    if (!code)
        throw ApiException(-1, result ? QStringLiteral("Result 不是整数: ") + json_text::textForm(*result)
                                      : QStringLiteral("返回数据缺少 Result"));
    head.result = *code;
    if (const JsonValue m = json_text::member(object, "Message"); m && !m->is_null())
        head.message = json_text::textForm(*m);
    if (const JsonValue c = json_text::member(object, "ErrorCode"); c && !c->is_null())
        head.errorCode = json_text::integerOrNumberText(*c);
    return head;
}

} // namespace kavri
