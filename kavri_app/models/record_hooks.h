#pragma once
// Reading pieces that several hand-written hooks share.
#include "kavri_app/generated/json/base/record_support.h"

namespace kavri::records {

// A list that the server may leave out: absent or null gives an empty list; anything else
// must be a list of objects, each read by T's reader.
template <class T>
std::optional<QList<T>> listOrEmpty(const JsonValue& v, const char* record, const char* key) {
    if (absentOrNull(v))
        return QList<T>{};
    return requiredList<T>(v, record, key);
}

// The integer a text stands for; 0 for nothing, "null" or any text that is no integer.
qint64 integerOrZero(const Text& text);

} // namespace kavri::records

#include "kavri_app/json/json.h"

namespace kavri::records {

// A record from a map we wrote ourselves (a stored form that nests a server record): the
// map goes back to JSON text and through the record's own reader, so both paths read alike.
template <class T> T fromMap(const QVariantMap& map) {
    const QByteArray text = json::write(map);
    JsonDocument doc;
    if (!doc.parse(text))
        throw ConversionError("a stored record is no JSON object");
    return T::fromJson(doc.root());
}

} // namespace kavri::records
