/*
 * Reads the fixed part of an answer envelope and supplies the number parsing and error texts that
 * the header's templates rely on. ApiResponseHead::fromJson runs before "Data" is converted, so an
 * answer without a usable "Result" throws and its data is never looked at. There are two grades of
 * number reading: integer takes whole numbers only and decides "Result", while integerOrNumberText
 * also accepts fractions and serves "ErrorCode".
 */
#include "kavri_app/models/api_response/api_response_entity.h"

#include <charconv>
#include <cmath>

namespace kavri {

namespace json_text {

JsonValue member(const JsonElement& object, std::string_view key) {
    return object.member(key);
}

bool isNull(const JsonElement& e) {
    return e.isNull();
}

namespace {
std::optional<qint64> parseDecimal(std::string_view s) {
    qint64 v = 0;
    const char* begin = s.data();
    // std::from_chars accepts a leading minus but no plus, so the plus is stepped over: "+12"
    // parses as 12.
    if (!s.empty() && s.front() == '+')
        ++begin;
    const auto [ptr, ec] = std::from_chars(begin, s.data() + s.size(), v);
    // The whole text must be consumed, so "12a", "3.0", an empty text, a lone "+" and a value
    // beyond 64 bits all give nothing.
    if (ec != std::errc() || ptr != s.data() + s.size() || begin == s.data() + s.size())
        return std::nullopt;
    return v;
}
} // namespace

std::optional<qint64> integer(const JsonElement& e) {
    switch (e.kind()) {
    case JsonElement::Kind::Int64:
        return e.toInt64();
    case JsonElement::Kind::UInt64: {
        const quint64 u = e.toUInt64();
        // An unsigned value above 9223372036854775807 would turn negative in the cast, so it
        // counts as no integer.
        if (u > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(u);
    }
    case JsonElement::Kind::String:
        return parseDecimal(e.text());
    default:
        return std::nullopt;
    }
}

std::optional<qint64> integerOrNumberText(const JsonElement& e) {
    // Exact integers are taken first, because going through a double would lose digits above 2^53.
    // What is left is a fraction or a text such as " 7 ", whose blanks are trimmed before it is
    // read.
    if (auto i = integer(e))
        return i;
    double d = 0;
    if (e.isString()) {
        bool ok = false;
        d = textForm(e).trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else if (e.kind() == JsonElement::Kind::Double) {
        d = e.toDouble();
    } else {
        return std::nullopt;
    }
    // The bound lies just under the qint64 limit of about 9.22e18, since casting a double outside
    // the range is undefined. NaN and infinity are turned away too; -12.7 passes and becomes -12.
    if (!std::isfinite(d) || std::fabs(d) > 9.0e18)
        return std::nullopt;
    return qint64(std::trunc(d));
}

} // namespace json_text

namespace data_detail {

QString kindName(const JsonElement& e) {
    using K = JsonElement::Kind;
    switch (e.kind()) {
    case K::String:
        return QStringLiteral("String");
    case K::Int64:
    case K::UInt64:
        return QStringLiteral("int");
    case K::Double:
        return QStringLiteral("double");
    case K::Bool:
        return QStringLiteral("bool");
    case K::Null:
        return QStringLiteral("Null");
    case K::Array:
        return QStringLiteral("List<dynamic>");
    case K::Object:
        return QStringLiteral("Map<String, dynamic>");
    }
    return QStringLiteral("unknown");
}

void mismatch(const QString& wanted, const QString& why) {
    throw DataMismatch(QStringLiteral("wanted ") + wanted + QStringLiteral(", ") + why);
}

} // namespace data_detail

ApiResponseHead ApiResponseHead::fromJson(const JsonElement& object) {
    if (!object.isObject())
        throw ApiException(-1, QStringLiteral("返回数据不是 JSON 对象"));
    ApiResponseHead head;
    const JsonValue result = json_text::member(object, "Result");
    // A "Result" of 0 or "0" is accepted, while 0.5, true or null is not. A missing key and an
    // unusable value both throw, with different messages.
    const std::optional<qint64> code = result ? json_text::integer(*result) : std::nullopt;
    if (!code)
        throw ApiException(-1, result ? QStringLiteral("Result 不是整数: ") + json_text::textForm(*result)
                                      : QStringLiteral("返回数据缺少 Result"));
    head.result = *code;
    if (const JsonValue m = json_text::member(object, "Message"); m && !m->isNull())
        head.message = json_text::textForm(*m);
    // An "ErrorCode" that holds no number leaves the field unset instead of failing the answer.
    if (const JsonValue c = json_text::member(object, "ErrorCode"); c && !c->isNull())
        head.errorCode = json_text::integerOrNumberText(*c);
    return head;
}

} // namespace kavri
