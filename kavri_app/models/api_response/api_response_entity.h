#pragma once
// The answer envelope of every command: {"Result", "Message", "ErrorCode", "Data"}.
//
// "Data" is converted straight from the simdjson document into the type the calling
// method asked for (a record, a list, a page, a flag, text or a dynamic value), so the
// document must outlive fromJson; nothing of it is kept afterwards.
#include "kavri_app/generated/json/base/json_convert.h"
#include "kavri_app/request/exception.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <string_view>
#include <type_traits>

namespace kavri {

// Reading values as the server means them.
namespace json_text {

// A member of an object; nothing when the key is absent or the element is no object.
JsonValue member(const JsonElement& object, std::string_view key);
bool isNull(const JsonElement& e);
// The value's text form (the registry's "String" rule).
inline QString textForm(const JsonElement& e) {
    return jsonTextForm(e);
}
// The text form read as a decimal integer (3 and "3" give 3; 3.5, "3.0" and "x" give nothing).
std::optional<qint64> integer(const JsonElement& e);
// An integer, or a text that holds a number, cut toward zero ("12.7" gives 12).
std::optional<qint64> integerOrNumberText(const JsonElement& e);

} // namespace json_text

// Lists converted element by element by the registry; a value that is no array, or an
// element that cannot be converted, gives an empty list (and the registry's failure line).
template <class X> QList<X> convertList(const JsonElement& value) {
    return JsonConvert::convertListNotNull<X>(value).value_or(QList<X>());
}

// "Data" into the requested type. `result` is the answer's "Result" (a flag depends on it).
template <class T> struct DataConverter {
    static std::optional<T> convert(const JsonElement& data, qint64) { return JsonConvert::asT<T>(data); }
};
template <> struct DataConverter<bool> {
    static std::optional<bool> convert(const JsonElement&, qint64 result) { return result != 0; }
};
template <> struct DataConverter<QString> {
    static std::optional<QString> convert(const JsonElement& data, qint64) {
        return json_text::textForm(data);
    }
};
template <class X> struct DataConverter<QList<X>> {
    static std::optional<QList<X>> convert(const JsonElement& data, qint64) { return convertList<X>(data); }
};

// The JSON form of a held value, for toJson.
template <class T> QVariant toJsonValue(const T& value);

template <class T> struct IsQList : std::false_type {};
template <class X> struct IsQList<QList<X>> : std::true_type {};

template <class T> QVariant toJsonValue(const T& value) {
    if constexpr (std::is_same_v<T, QVariant>) {
        return value;
    } else if constexpr (requires { value.toJson(); }) {
        return QVariant(value.toJson());
    } else if constexpr (IsQList<T>::value && !std::is_same_v<T, QStringList>) {
        QVariantList list;
        list.reserve(value.size());
        for (const auto& item : value)
            list.append(toJsonValue(item));
        return list;
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        return QVariant::fromValue<qint64>(value);
    } else {
        return QVariant::fromValue(value);
    }
}

// The three fields every answer has, whatever its data.
struct ApiResponseHead {
    qint64 result = 0;
    std::optional<QString> message;
    std::optional<qint64> errorCode;

    // Throws ApiException (-1) when the element is no object or has no integer "Result".
    static ApiResponseHead fromJson(const JsonElement& object);
};

template <class T> struct ApiResponse : ApiResponseHead {
    std::optional<T> data;

    static ApiResponse fromJson(const JsonElement& object) {
        ApiResponse r;
        static_cast<ApiResponseHead&>(r) = ApiResponseHead::fromJson(object);
        if (const JsonValue d = json_text::member(object, "Data"); d && !json_text::isNull(*d))
            r.data = DataConverter<T>::convert(*d, r.result);
        return r;
    }

    QVariantMap toJson() const {
        QVariantMap m;
        m.insert(QStringLiteral("Result"), QVariant::fromValue<qint64>(result));
        m.insert(QStringLiteral("Message"), message ? QVariant(*message) : json::null());
        m.insert(QStringLiteral("ErrorCode"),
                 errorCode ? QVariant::fromValue<qint64>(*errorCode) : json::null());
        m.insert(QStringLiteral("Data"), data ? toJsonValue(*data) : json::null());
        return m;
    }
};

} // namespace kavri
