#pragma once
// What the generated record readers and writers are made of: one function per reading mode,
// so that every mode behaves the same in every record and is tested once.
//
// Readers throw ConversionError when a value does not fit its mode; the conversion registry
// catches it, so no half-built record ever leaves a conversion.
#include "kavri_app/generated/json/base/json_convert.h"
#include "kavri_app/models/amount.h"
#include "kavri_app/models/count.h"
#include "kavri_app/utils/bounded_text.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace kavri {

// A server text as a record holds it: unset until read or assigned.
using Text = std::optional<QString>;

namespace records {

[[noreturn]] void fail(const char* record, const char* key, const QString& why);
// "a text", "a number", "null", ... for failure messages.
QString kindOf(const JsonElement& e);

// Fills out[i] with the member whose key slotOf maps to i; throws unless json is an object.
// A key that occurs twice keeps its last value, as a decoded map would.
void collect(const JsonElement& json, const char* record, JsonValue* out,
             int (*slotOf)(std::string_view) noexcept);

inline bool absentOrNull(const JsonValue& v) {
    return !v || v->isNull();
}

using bounded::Kind;

// The text form of a value as a field of this kind keeps it (bounded::asRead): prose cut, any
// other kind whole; nothing when it is longer than any value of its kind. Only what is kept of a
// long text is decoded.
Text textOf(const JsonElement& e, Kind kind);
// True for a text value too long to be read as a value of at most `most` characters, decided on
// its bytes before any of it is decoded.
inline bool tooLong(const JsonValue& v, qsizetype most) {
    return v && v->isString() && qsizetype(v->text().size()) > most * 4;
}
// A field a hand-written hook filled, bounded as the reader bounds the others.
inline void bound(Text& field, Kind kind) {
    if (field)
        field = bounded::asRead(std::move(*field), kind);
}

// The text form of a value: absent and null give "null", and so does one too long for its kind.
inline Text valueText(const JsonValue& v, Kind kind) {
    Text t = v ? textOf(*v, kind) : Text();
    return t ? std::move(t) : QStringLiteral("null");
}
inline Text valueTextOr(const JsonValue& v, const QString& fallback, Kind kind) {
    Text t = absentOrNull(v) ? Text() : textOf(*v, kind);
    return t ? std::move(t) : fallback;
}
inline void valueTextSkipEmpty(Text& field, const JsonValue& v, Kind kind) {
    Text t = v ? textOf(*v, kind) : QStringLiteral("null");
    if (t && !t->isEmpty())
        field = std::move(t);
}
inline void keepText(Text& field, const JsonValue& v, Kind kind) {
    if (absentOrNull(v))
        return;
    if (Text t = textOf(*v, kind))
        field = std::move(t);
}
Text strictText(const JsonValue& v, const char* record, const char* key, Kind kind);
Text requiredText(const JsonValue& v, const char* record, const char* key, Kind kind);
Text nonEmptyText(const JsonValue& v, Kind kind);
inline Text zeroText(const JsonValue& v, Kind kind) {
    Text t = absentOrNull(v) ? Text() : textOf(*v, kind);
    return t ? std::move(t) : QStringLiteral("0");
}

// Each element as its kind keeps it; an element too long for its kind is left out.
std::optional<QStringList> textList(const JsonValue& v, const char* record, const char* key, Kind kind);
std::optional<QStringList> requiredTextList(const JsonValue& v, const char* record, const char* key,
                                            Kind kind);

JsonElement::Array arrayOf(const JsonValue& v, const char* record, const char* key);

template <class T>
std::optional<QList<T>> requiredList(const JsonValue& v, const char* record, const char* key) {
    const JsonElement::Array a = arrayOf(v, record, key);
    QList<T> out;
    out.reserve(qsizetype(a.size()));
    for (JsonElement e : a)
        out.append(T::fromJson(e));
    return out;
}

template <class T>
void guardedList(std::optional<QList<T>>& field, const JsonValue& v, const char* record, const char* key) {
    if (!absentOrNull(v))
        field = requiredList<T>(v, record, key);
}

template <class T> std::optional<T> requiredObject(const JsonValue& v, const char* record, const char* key) {
    if (!v)
        fail(record, key, QStringLiteral("is absent"));
    return T::fromJson(*v);
}

template <class T>
void guardedObject(std::optional<T>& field, const JsonValue& v, const char* record, const char* key) {
    if (!absentOrNull(v))
        field = T::fromJson(*v);
}

// Through the registry's own rules (integer and real texts, flag texts, dates); a value that
// gives nothing leaves the field as it was.
template <class T> void keepConverted(std::optional<T>& field, const JsonValue& v) {
    if (auto r = JsonConvert::convert<T>(v))
        field = std::move(*r);
}

// Stored forms: the value must be of the kind that was written; absent or null keeps the default.
void strictInt(std::optional<qint64>& field, const JsonValue& v, const char* record, const char* key);
void strictReal(std::optional<double>& field, const JsonValue& v, const char* record, const char* key);
void strictFlag(std::optional<bool>& field, const JsonValue& v, const char* record, const char* key);

inline void dynamicValue(QVariant& field, const JsonValue& v) {
    if (v)
        field = json::fromElement(*v);
}

// Writers: an unset field is JSON null; nested records become their own maps.
inline QVariant toVariant(const Text& t) {
    return t ? QVariant(*t) : json::null();
}
inline QVariant toVariant(const Amount& a) {
    return toVariant(a.sent());
}
// A stock without limit is written as the server wrote it, so a stored record reads it again.
inline QVariant toVariant(const Count& c) {
    if (c.isWithoutLimit())
        return QVariant::fromValue(qint64(-1));
    return c.value() ? QVariant::fromValue(*c.value()) : json::null();
}
inline QVariant toVariant(const QVariant& v) {
    return v.isValid() ? v : json::null();
}
inline QVariant toVariant(const std::optional<QStringList>& l) {
    if (!l)
        return json::null();
    QVariantList out;
    out.reserve(l->size());
    for (const QString& s : *l)
        out.append(s);
    return out;
}
inline QVariant toVariant(const std::optional<QVariantMap>& m) {
    return m ? QVariant(*m) : json::null();
}
inline QVariant toVariant(const std::optional<QDateTime>& d) {
    return d ? QVariant(d->toString(Qt::ISODateWithMs)) : json::null();
}
template <class T>
requires std::is_arithmetic_v<T> QVariant toVariant(const std::optional<T>& n) {
    return n ? QVariant::fromValue(*n) : json::null();
}
template <class T>
requires requires(const T& t) {
    t.toJson();
}
QVariant toVariant(const std::optional<T>& r) {
    return r ? QVariant(r->toJson()) : json::null();
}
template <class T> QVariant toVariant(const std::optional<QList<T>>& l) {
    if (!l)
        return json::null();
    QVariantList out;
    out.reserve(l->size());
    for (const T& e : *l)
        out.append(e.toJson());
    return out;
}

template <class T> bool isSet(const std::optional<T>& f) {
    return f.has_value();
}
inline bool isSet(const Amount& a) {
    return a.isSet();
}
inline bool isSet(const Count& c) {
    return c.isKnown() || c.isWithoutLimit();
}
inline bool isSet(const QVariant& v) {
    return v.isValid();
}

// An unset text hashes as null does.
inline size_t hashOf(const Text& t) {
    return t ? qHash(*t) : qHash(QString());
}
inline size_t hashOf(const Amount& a) {
    return hashOf(a.sent()) ^ size_t(a.isUnreadable());
}
inline size_t hashOf(const Count& c) {
    return c.value() ? ::qHash(*c.value()) : ::qHash(QString());
}

} // namespace records
} // namespace kavri
