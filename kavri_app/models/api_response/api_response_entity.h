#pragma once
// The answer envelope of every command: {"Result", "Message", "ErrorCode", "Data"}.
//
// "Data" is converted straight from the parsed document into the type the calling
// method asked for (a record, a list, a page, a flag, text or a dynamic value), so the
// document must outlive fromJson; nothing of it is kept afterwards.
#include "kavri_app/generated/json/base/json_convert.h"
#include "kavri_app/request/exception.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <any>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace kavri {

// Reading values as the server means them.
namespace json_text {

// A member of an object; nothing when the key is absent or the element is no object. A key
// that occurs twice gives its last value, as the record readers and a decoded map do.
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

// "Data" of a kind the calling method cannot use (a list where a record is wanted, a record
// that does not convert, ...). The converters throw it with the detail; the answer keeps the
// detail, and the request layer logs it once with the command's name and fails the call as
// an unreadable answer, so the user never sees the parser's words.
class DataMismatch : public std::runtime_error {
public:
    explicit DataMismatch(const QString& detail) : std::runtime_error(detail.toStdString()) {}
};

namespace data_detail {

// "List<dynamic>", "Map<String, dynamic>", "String", ... for mismatch details.
QString kindName(const JsonElement& e);
[[noreturn]] void mismatch(const QString& wanted, const QString& why);

// One value converted by the registry's rules, with a failure thrown as DataMismatch instead
// of printed: the request layer reports it once, with the command.
template <class T> T convertOne(const JsonElement& e) {
    if constexpr (std::is_same_v<T, QVariant>) {
        return JsonTraits<QVariant>::fromJson(e);
    } else if constexpr (ScalarType<T>) {
        std::optional<T> r;
        try {
            r = JsonTraits<T>::rule(e);
        } catch (const std::exception& failure) {
            mismatch(JsonTraits<T>::name(), QString::fromUtf8(failure.what()));
        }
        if (!r)
            mismatch(JsonTraits<T>::name(), QStringLiteral("found ") + kindName(e));
        return std::move(*r);
    } else {
        if (!e.isObject())
            mismatch(JsonTraits<T>::name(), QStringLiteral("found ") + kindName(e));
        if constexpr (std::is_same_v<T, QVariantMap>) {
            return JsonTraits<QVariantMap>::fromJson(e);
        } else {
            const RecordRow* row = JsonConvert::recordTable().find(JsonTraits<T>::name());
            if (!row)
                mismatch(JsonTraits<T>::name(), QStringLiteral("no row in the record table"));
            try {
                return std::any_cast<T>(row->build(e));
            } catch (const std::exception& failure) {
                mismatch(JsonTraits<T>::name(), QString::fromUtf8(failure.what()));
            }
        }
    }
}

} // namespace data_detail

// "Data" into the requested type. `result` is the answer's "Result" (a flag depends on it).
// Data of another kind than the requested one throws DataMismatch.
template <class T> struct DataConverter {
    static std::optional<T> convert(const JsonElement& data, qint64) {
        return data_detail::convertOne<T>(data);
    }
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
    static std::optional<QList<X>> convert(const JsonElement& data, qint64) {
        if (!data.isArray())
            data_detail::mismatch(JsonTraits<QList<X>>::name(),
                                  QStringLiteral("found ") + data_detail::kindName(data));
        const JsonElement::Array a = data.array();
        if constexpr (RecordType<X>) {
            // A record that cannot be read is left out and logged; the answer is unreadable
            // only when none of them can be read.
            ListFailure seen;
            QList<X> records = JsonConvert::readElements<X>(a, &seen);
            if (seen.skipped > 0 && records.isEmpty())
                data_detail::mismatch(
                    JsonTraits<QList<X>>::name(),
                    QStringLiteral("none of its %1 elements could be read").arg(seen.skipped));
            return records;
        }
        QList<X> out;
        out.reserve(qsizetype(a.size()));
        qsizetype at = 0;
        for (JsonElement e : a) {
            try {
                out.append(data_detail::convertOne<X>(e));
            } catch (const DataMismatch& failure) {
                data_detail::mismatch(JsonTraits<QList<X>>::name(), QStringLiteral("element %1: ").arg(at) +
                                                                        QString::fromUtf8(failure.what()));
            }
            ++at;
        }
        return out;
    }
};

// What an empty success ("Result" 0 with "暂无数据" and no usable "Data") hands on: a list
// with nothing in it where a list was asked for, so the caller shows its empty view, and
// nothing for every other kind (a record or a flag cannot be made up from no data).
template <class T> struct EmptyAnswer {
    static std::optional<T> value() { return std::nullopt; }
};
template <class X> struct EmptyAnswer<QList<X>> {
    static std::optional<QList<X>> value() { return QList<X>(); }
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
    // Why "Data" could not be taken as T; the data is then none.
    std::optional<QString> dataFailure;

    static ApiResponse fromJson(const JsonElement& object) {
        ApiResponse r;
        static_cast<ApiResponseHead&>(r) = ApiResponseHead::fromJson(object);
        if (const JsonValue d = json_text::member(object, "Data"); d && !json_text::isNull(*d)) {
            try {
                r.data = DataConverter<T>::convert(*d, r.result);
            } catch (const DataMismatch& failure) {
                r.dataFailure = QString::fromUtf8(failure.what());
            }
        }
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
