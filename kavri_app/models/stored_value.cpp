/*
 * Moves values in and out of a QVariantMap without converting between kinds. The single-value
 * readers ask isAbsent first, then compare the metatype, and only then convert; a mismatch goes to
 * fail, which throws. The check has to come before the conversion because QVariant converts
 * leniently and would turn the text "12" into 12. The value overloads go the other way and write
 * an unset optional as JSON null, which isAbsent later treats like a missing key.
 */
#include "kavri_app/models/stored_value.h"

#include "kavri_app/json/json.h"

namespace kavri::stored {

QString kindName(const QVariant& v) {
    if (json::isNull(v))
        return QStringLiteral("null");
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return QStringLiteral("text");
    case QMetaType::Bool:
        return QStringLiteral("flag");
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("real");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QStringLiteral("integer");
    case QMetaType::QVariantMap:
        return QStringLiteral("object");
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return QStringLiteral("list");
    // A kind not named above, such as a QDateTime, shows Qt's own type name.
    default:
        return QString::fromUtf8(v.typeName());
    }
}

// An integer wanted under "age" but stored as text gives: "age": expected an integer, got text.
// The three-argument arg fills all places in one pass, so a key that contains "%2" is not expanded
// again.
void fail(const QString& key, const char* wanted, const QVariant& got) {
    throw TypeError(QStringLiteral("\"%1\": expected %2, got %3")
                        .arg(key, QString::fromUtf8(wanted), kindName(got))
                        .toStdString());
}

bool isAbsent(const QVariantMap& m, const QString& key) {
    const auto it = m.constFind(key);
    return it == m.cend() || json::isNull(*it);
}

namespace {

// An int put into a map has another metatype than a qint64, so every width has to be accepted.
bool isAnyInteger(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<QString> optText(const QVariantMap& m, const QString& key) {
    if (isAbsent(m, key))
        return std::nullopt;
    // On a const map, operator[] returns a copy; the const reference keeps that copy alive to the
    // end of the function.
    const QVariant& v = m[key];
    if (v.metaType().id() != QMetaType::QString)
        fail(key, "text or null", v);
    return v.toString();
}

QString text(const QVariantMap& m, const QString& key, const QString& fallback) {
    return optText(m, key).value_or(fallback);
}

// A stored 1 or "true" is refused rather than converted.
bool flag(const QVariantMap& m, const QString& key, bool fallback) {
    if (isAbsent(m, key))
        return fallback;
    const QVariant& v = m[key];
    if (v.metaType().id() != QMetaType::Bool)
        fail(key, "true or false", v);
    return v.toBool();
}

std::optional<qint64> optInteger(const QVariantMap& m, const QString& key) {
    if (isAbsent(m, key))
        return std::nullopt;
    const QVariant& v = m[key];
    if (!isAnyInteger(v))
        fail(key, "an integer", v);
    return v.toLongLong();
}

std::optional<double> optReal(const QVariantMap& m, const QString& key) {
    if (isAbsent(m, key))
        return std::nullopt;
    const QVariant& v = m[key];
    const int id = v.metaType().id();
    if (id != QMetaType::Double && id != QMetaType::Float)
        fail(key, "a real number", v);
    return v.toDouble();
}

std::optional<QVariantMap> optObject(const QVariantMap& m, const QString& key) {
    if (isAbsent(m, key))
        return std::nullopt;
    const QVariant& v = m[key];
    if (v.metaType().id() != QMetaType::QVariantMap)
        fail(key, "an object", v);
    return v.toMap();
}

std::optional<QVariantList> optList(const QVariantMap& m, const QString& key) {
    if (isAbsent(m, key))
        return std::nullopt;
    const QVariant& v = m[key];
    // Only a QVariantList passes; a QStringList placed in the map directly is refused.
    if (v.metaType().id() != QMetaType::QVariantList)
        fail(key, "a list", v);
    return v.toList();
}

std::optional<QStringList> optTextList(const QVariantMap& m, const QString& key) {
    const auto list = optList(m, key);
    if (!list)
        return std::nullopt;
    QStringList out;
    out.reserve(list->size());
    for (const QVariant& e : *list) {
        // One wrong element fails the whole list, and the message names that element's kind: "a"
        // followed by 1 reports an integer.
        if (e.metaType().id() != QMetaType::QString)
            fail(key, "a list of texts", e);
        out.append(e.toString());
    }
    return out;
}

QVariant value(const std::optional<QString>& v) {
    return v ? QVariant(*v) : json::null();
}
QVariant value(const std::optional<qint64>& v) {
    // The explicit type fixes the metatype that optInteger accepts; the overload below does the
    // same for optReal, so 3.0 stays a real.
    return v ? QVariant::fromValue<qint64>(*v) : json::null();
}
QVariant value(const std::optional<double>& v) {
    return v ? QVariant::fromValue<double>(*v) : json::null();
}
QVariant value(const std::optional<QStringList>& v) {
    if (!v)
        return json::null();
    // The texts are copied into a QVariantList because optTextList reads through optList, which
    // takes no QStringList.
    QVariantList l;
    l.reserve(v->size());
    for (const QString& s : *v)
        l.append(s);
    return l;
}

} // namespace kavri::stored
