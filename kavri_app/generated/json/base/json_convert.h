#pragma once
// The conversion registry: one decoded JSON value (an element of a parsed document, or
// nothing when the key was absent) into a value of the wanted type. Conversion never throws
// to its caller: a failure is printed and gives nothing (or, for lists, an empty list).
//
// Wanted types and their names:
//   QString "String", qint64 "int" (int too, clamped to its range), double "double",
//   QDateTime "DateTime", bool "bool"     - scalars, from the value's text form;
//   a record                              - built by its generated reader, found by name
//                                           in the record table;
//   QList<X> "List<X>"                    - a plain list, through the list table;
//   QVariant "dynamic", QVariantMap       - dynamic values (kavri::json), never records.
//
// A record type takes part by specialising JsonTraits<T> with its name and its reader; the
// generated records do so, and the build registers the ones marked `table` in the schema.
#include "kavri_app/json/json.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <algorithm>
#include <any>
#include <limits>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace kavri {

// The text form of a value: a text unchanged, an integer its digits, a real its shortest
// text with ".0" kept for whole numbers, a flag "true"/"false", null "null", and an object
// or list its compact JSON text.
QString jsonTextForm(const JsonElement& e);

namespace convert_detail {
// A failure of the scalar rules; asT catches and prints it.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// The text rules, each on the text form of a value. Nothing from intFromText means
// "not a number", which is silent; the others throw Failure.
std::optional<qint64> intFromText(const QString& text);
double doubleFromText(const QString& text);
QDateTime dateTimeFromText(const QString& text);
bool boolFromText(const QString& text);
} // namespace convert_detail

namespace records {
// A value that does not fit its record. Its text names the record, the key and the kind of
// value found, never the value itself, so it may go to the log.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
} // namespace records

// JsonTraits<T>::name() is the wanted type's name; JsonTraits<T>::fromJson(element) builds
// the value and throws on failure (the registry catches and prints it).
template <class T> struct JsonTraits;

template <> struct JsonTraits<QString> {
    static constexpr bool isScalar = true;
    static QString name() { return QStringLiteral("String"); }
    static std::optional<QString> rule(const JsonElement& e) { return jsonTextForm(e); }
    static QString fromJson(const JsonElement& e) { return jsonTextForm(e); }
};

template <> struct JsonTraits<qint64> {
    static constexpr bool isScalar = true;
    static QString name() { return QStringLiteral("int"); }
    static std::optional<qint64> rule(const JsonElement& e) {
        if (e.isInt64())
            return e.toInt64();
        return convert_detail::intFromText(jsonTextForm(e));
    }
    static qint64 fromJson(const JsonElement& e) {
        if (auto r = rule(e))
            return *r;
        throw convert_detail::Failure("not an integer: " + jsonTextForm(e).toStdString());
    }
};

// For callers that hold an int: the same reading, clamped to int's range.
template <> struct JsonTraits<int> {
    static constexpr bool isScalar = true;
    static QString name() { return QStringLiteral("int"); }
    static std::optional<int> rule(const JsonElement& e) {
        auto r = JsonTraits<qint64>::rule(e);
        if (!r)
            return std::nullopt;
        return int(std::clamp<qint64>(*r, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    static int fromJson(const JsonElement& e) {
        if (auto r = rule(e))
            return *r;
        throw convert_detail::Failure("not an integer: " + jsonTextForm(e).toStdString());
    }
};

template <> struct JsonTraits<double> {
    static constexpr bool isScalar = true;
    static QString name() { return QStringLiteral("double"); }
    static std::optional<double> rule(const JsonElement& e) {
        if (e.isNumber())
            return e.toDouble();
        return convert_detail::doubleFromText(jsonTextForm(e));
    }
    static double fromJson(const JsonElement& e) { return *rule(e); }
};

template <> struct JsonTraits<bool> {
    static constexpr bool isScalar = true;
    static QString name() { return QStringLiteral("bool"); }
    static std::optional<bool> rule(const JsonElement& e) {
        if (e.isBool())
            return e.toBool();
        return convert_detail::boolFromText(jsonTextForm(e));
    }
    static bool fromJson(const JsonElement& e) { return *rule(e); }
};

template <> struct JsonTraits<QDateTime> {
    static constexpr bool isScalar = true;
    static QString name() { return QStringLiteral("DateTime"); }
    static std::optional<QDateTime> rule(const JsonElement& e) {
        return convert_detail::dateTimeFromText(jsonTextForm(e));
    }
    static QDateTime fromJson(const JsonElement& e) { return *rule(e); }
};

template <> struct JsonTraits<QVariant> {
    static QString name() { return QStringLiteral("dynamic"); }
    static QVariant fromJson(const JsonElement& e) { return json::fromElement(e); }
};

template <> struct JsonTraits<QVariantMap> {
    static QString name() { return QStringLiteral("Map<String, dynamic>"); }
    static QVariantMap fromJson(const JsonElement& e) {
        if (!e.isObject())
            throw convert_detail::Failure("expected a JSON object");
        return json::fromElement(e).toMap();
    }
};

template <class X> struct JsonTraits<QList<X>> {
    static constexpr bool isList = true;
    static QString name() { return QStringLiteral("List<") + JsonTraits<X>::name() + QLatin1Char('>'); }
};

template <class T>
concept ScalarType = requires {
    JsonTraits<T>::isScalar;
};
// A record: anything whose traits build it from one element, other than the scalars and the
// dynamic values (generated records and hand-written ones alike).
template <class T>
concept RecordType = !ScalarType<T> && !std::is_same_v<T, QVariant> && !std::is_same_v<T, QVariantMap> &&
                     requires(const JsonElement& e) {
    { JsonTraits<T>::fromJson(e) } -> std::same_as<T>;
};

// One row of the record table: a class name and how to build the record from one object.
struct RecordRow {
    QString name;
    std::any (*build)(const JsonElement& json);
};

// The records that conversion by name knows. Rows are found by name (names are unique, so
// the first equal row is the only one); the order is the order in which they were added.
class RecordTable {
public:
    template <RecordType T> void add() {
        add(RecordRow{JsonTraits<T>::name(),
                      [](const JsonElement& json) -> std::any { return JsonTraits<T>::fromJson(json); }});
    }
    void add(RecordRow row);
    const RecordRow* find(const QString& name) const;
    const QList<RecordRow>& rows() const { return _rows; }

private:
    QList<RecordRow> _rows;
    QHash<QString, qsizetype> _index;
};

// Filled by the build from the schema: every record marked `table`.
void registerRecordRows(RecordTable& table);

// What convertListNotNull tells a caller that must know why a list came back empty
// (a page reader, so that it does not take a lost page for the end of the list).
struct ListFailure {
    bool failed = false;    // no element could be read, or the value was no list
    qsizetype element = -1; // the first element left out; -1 when the value was no list
    qsizetype skipped = 0;  // elements left out
    QString message;
};

class JsonConvert {
public:
    // Nothing for an absent value or JSON null; otherwise asT.
    template <class T> static std::optional<T> convert(const JsonValue& value) {
        if (!value || value->isNull())
            return std::nullopt;
        return asT<T>(*value);
    }
    // A value already of the wanted type is handed back as it is.
    template <class T> static std::optional<T> convert(const T& value) { return value; }

    template <class T> static std::optional<T> asT(const JsonElement& value) {
        try {
            if constexpr (ScalarType<T>)
                return JsonTraits<T>::rule(value);
            else if constexpr (std::is_same_v<T, QVariant>)
                return JsonTraits<T>::fromJson(value);
            else if constexpr (std::is_same_v<T, QVariantMap>) {
                if (value.isObject())
                    return JsonTraits<T>::fromJson(value);
                return fromJsonAsT<T>(value);
            } else
                return fromJsonAsT<T>(value);
        } catch (const std::exception& e) {
            printAsTFailure(JsonTraits<T>::name(), QString::fromUtf8(e.what()));
            return std::nullopt;
        } catch (...) {
            printAsTFailure(JsonTraits<T>::name(), QStringLiteral("unknown failure"));
            return std::nullopt;
        }
    }

    // Element by element: one that cannot be read is left out and logged with its place and
    // the key that did not fit, never its values, so one bad record costs that record only.
    // Absent or null gives nothing. A value that is no list, or a list of which no element
    // could be read, gives an empty list and says so in `failure`.
    template <class T>
    static std::optional<QList<T>> convertListNotNull(const JsonValue& value,
                                                      ListFailure* failure = nullptr) {
        if (!value || value->isNull())
            return std::nullopt;
        ListFailure seen;
        QList<T> out;
        if (!value->isArray()) {
            seen = ListFailure{true, -1, 0,
                               QStringLiteral("expected a list, found ") +
                                   QString::fromStdString(kindName(*value))};
        } else {
            out = readElements<T>(value->array(), &seen);
            if (seen.skipped > 0 && out.isEmpty()) {
                seen.failed = true;
                seen.message = QStringLiteral("none of its %1 elements could be read").arg(seen.skipped);
            }
        }
        if (seen.failed)
            printListFailure(JsonTraits<T>::name(), seen.message);
        if (failure)
            *failure = seen;
        return out;
    }

    // The elements of a list that can be read, each through its record's reader (or asT for
    // what is no record); the others are counted in `seen` and logged.
    template <class X> static QList<X> readElements(const JsonElement::Array& a, ListFailure* seen) {
        QList<X> out;
        out.reserve(qsizetype(a.size()));
        qsizetype at = 0;
        for (JsonElement e : a) {
            if (std::optional<X> r = readElement<X>(e, at)) {
                out.append(std::move(*r));
            } else {
                if (seen->skipped++ == 0)
                    seen->element = at;
            }
            ++at;
        }
        return out;
    }

    template <class X> static std::optional<X> readElement(const JsonElement& e, qsizetype at) {
        if constexpr (RecordType<X>) {
            if (!e.isObject()) {
                printSkippedElement(JsonTraits<X>::name(), at,
                                    QStringLiteral("found ") + QString::fromStdString(kindName(e)));
                return std::nullopt;
            }
            const RecordRow* row = recordTable().find(JsonTraits<X>::name());
            if (!row) {
                printNotFound(JsonTraits<X>::name());
                return std::nullopt;
            }
            try {
                return std::any_cast<X>(row->build(e));
            } catch (const records::ConversionError& failure) {
                printSkippedElement(JsonTraits<X>::name(), at, QString::fromUtf8(failure.what()));
            } catch (...) {
                // Other failures may quote the value; only the place is logged.
                printSkippedElement(JsonTraits<X>::name(), at, QStringLiteral("cannot be read"));
            }
            return std::nullopt;
        } else {
            std::optional<X> r = asT<X>(e);
            if (!r)
                printSkippedElement(JsonTraits<X>::name(), at, QStringLiteral("gave nothing"));
            return r;
        }
    }

    // Absent and null give nothing; a list goes to the list table; an object to the record
    // table. Anything else is a type failure for the caller (asT) to report.
    template <class T> static std::optional<T> fromJsonAsT(const JsonValue& json) {
        if (!json || json->isNull())
            return std::nullopt;
        if (json->isArray())
            return _getListChildType<T>(*json);
        if (!json->isObject())
            throw convert_detail::Failure("type '" + kindName(*json) + "' is not a JSON object (wanted " +
                                          JsonTraits<T>::name().toStdString() + ")");
        return _fromJsonSingle<T>(*json);
    }

    // The record row named like T builds it; without a row, a message and nothing.
    template <class T> static std::optional<T> _fromJsonSingle(const JsonElement& json) {
        if constexpr (RecordType<T>) {
            if (const RecordRow* row = recordTable().find(JsonTraits<T>::name()))
                return std::any_cast<T>(row->build(json));
        }
        printNotFound(JsonTraits<T>::name());
        return std::nullopt;
    }

    // The list table: scalar rows convert each element and drop what gives nothing; a record
    // row builds every element it can read and leaves the others out, and a list of which no
    // element could be read gives nothing. A wanted type no row fits gives nothing, silently.
    template <class L> static std::optional<L> _getListChildType(const JsonElement& list) {
        if constexpr (requires { JsonTraits<L>::isList; }) {
            using X = typename L::value_type;
            const JsonElement::Array a = list.array();
            if constexpr (ScalarType<X>) {
                L out;
                for (JsonElement e : a)
                    if (auto r = convert<X>(JsonValue(e)))
                        out.append(std::move(*r));
                return out;
            } else if constexpr (std::is_same_v<X, QVariant>) {
                // Any non-null value fits a list of texts first.
                L out;
                for (JsonElement e : a)
                    if (auto r = convert<QString>(JsonValue(e)))
                        out.append(QVariant(*r));
                return out;
            } else if constexpr (RecordType<X>) {
                if (!recordTable().find(JsonTraits<X>::name()))
                    return std::nullopt;
                ListFailure seen;
                L out = readElements<X>(a, &seen);
                if (seen.skipped > 0 && out.isEmpty())
                    throw convert_detail::Failure("none of its elements could be read");
                return out;
            } else {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }

    static const RecordTable& recordTable();
    // The list table's rows in order: the five scalar kinds, then the record rows.
    static QStringList listTableNames();

    static void printAsTFailure(const QString& typeName, const QString& failure);
    static void printListFailure(const QString& elementTypeName, const QString& failure);
    static void printSkippedElement(const QString& elementTypeName, qsizetype index, const QString& failure);
    static void printNotFound(const QString& typeName);

private:
    static std::string kindName(const JsonElement& e);
    static QString failureText(std::exception_ptr failure);
};

// The one instance; every member is static, so this is only the name callers reach it by.
inline constexpr JsonConvert jsonConvert{};

} // namespace kavri
