#pragma once
// The conversion registry: one decoded JSON value (an element of a simdjson document, or
// nothing when the key was absent) into a value of the wanted type. Conversion never throws
// to its caller: a failure is printed and gives nothing (or, for lists, an empty list).
//
// A record type takes part by specialising JsonTraits<T> with its name and its reader; the
// generated records do so. Scalars and dynamic values (QVariant) are built in.
#include "kavri_app/utils/json/json.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <simdjson.h>

namespace kavri {

using JsonElement = simdjson::dom::element;
// A member as read from an object: nothing when the key is absent.
using JsonValue = std::optional<JsonElement>;

// JsonTraits<T>::name() is the wanted type's name; JsonTraits<T>::fromJson(element) builds
// the value and throws on failure (the registry catches and prints it).
template <class T> struct JsonTraits;

template <> struct JsonTraits<QVariant> {
    static QString name() { return QStringLiteral("dynamic"); }
    static QVariant fromJson(const JsonElement& e) { return json::fromElement(e); }
};

class JsonConvert {
public:
    // Nothing for an absent value; otherwise asT.
    template <class T> static std::optional<T> convert(const JsonValue& value) {
        if (!value)
            return std::nullopt;
        return asT<T>(*value);
    }

    template <class T> static std::optional<T> asT(const JsonElement& value) {
        try {
            return JsonTraits<T>::fromJson(value);
        } catch (const std::exception& e) {
            printAsTFailure(JsonTraits<T>::name(), QString::fromUtf8(e.what()));
            return std::nullopt;
        }
    }

    static void printAsTFailure(const QString& typeName, const QString& failure);
};

} // namespace kavri
