#pragma once
// What the generated record readers and writers are made of: one function per reading mode,
// so that every mode behaves the same in every record and is tested once.
//
// Readers throw ConversionError when a value does not fit its mode; the conversion registry
// catches it, so no half-built record ever leaves a conversion.
#include "kavri_app/generated/json/base/json_convert.h"
#include "kavri_app/models/amount.h"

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

// The text form of a value: absent and null give "null".
inline Text valueText(const JsonValue& v) {
    return v ? jsonTextForm(*v) : QStringLiteral("null");
}
inline Text valueTextOr(const JsonValue& v, const QString& fallback) {
    return absentOrNull(v) ? fallback : jsonTextForm(*v);
}
inline void valueTextSkipEmpty(Text& field, const JsonValue& v) {
    QString t = v ? jsonTextForm(*v) : QStringLiteral("null");
    if (!t.isEmpty())
        field = std::move(t);
}
inline void keepText(Text& field, const JsonValue& v) {
    if (!absentOrNull(v))
        field = jsonTextForm(*v);
}
Text strictText(const JsonValue& v, const char* record, const char* key);
Text requiredText(const JsonValue& v, const char* record, const char* key);
Text nonEmptyText(const JsonValue& v);
inline Text zeroText(const JsonValue& v) {
    return absentOrNull(v) ? QStringLiteral("0") : jsonTextForm(*v);
}

std::optional<QStringList> textList(const JsonValue& v, const char* record, const char* key);
std::optional<QStringList> requiredTextList(const JsonValue& v, const char* record, const char* key);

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
inline bool isSet(const QVariant& v) {
    return v.isValid();
}

// An unset text hashes as null does.
inline size_t hashOf(const Text& t) {
    return t ? qHash(*t) : qHash(QString());
}
inline size_t hashOf(const Amount& a) {
    return hashOf(a.sent());
}

} // namespace records
} // namespace kavri
