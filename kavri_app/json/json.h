#pragma once
// Dynamic JSON values as QVariant trees.
//
// Objects become QVariantMap, arrays QVariantList, strings QString, integers qint64,
// reals double, booleans bool and JSON null a QVariant holding std::nullptr_t.
// Integers and reals stay apart both ways: "3" reads as qint64 3, "3.0" as double 3.0,
// and write() puts 3.0 back as "3.0". Qt's own JSON classes lose that distinction,
// which is why neither server nor stored data goes through them.
#include "kavri_app/json/json_element.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <optional>

namespace kavri::json {

// The value that stands for JSON null.
QVariant null();
bool isNull(const QVariant& v);
// A JSON string.
bool isText(const QVariant& v);
// The text, or JSON null when there is none (the key stays, with null).
QVariant textOrNull(const std::optional<QString>& text);

// Parses UTF-8 JSON text; nothing (and the reason in *error) when it is not JSON.
std::optional<QVariant> parse(QByteArrayView text, QString* error = nullptr);

// The dynamic value of one element of a parsed document.
QVariant fromElement(const JsonElement& element);

// Compact UTF-8 JSON text. An invalid QVariant and std::nullptr_t write as null;
// NaN and infinities write as null too, since JSON has no spelling for them.
QByteArray write(const QVariant& value);

// Appends the JSON string literal for s (with quotes) to out.
void appendString(QByteArray& out, QStringView s);

// Shortest text that reads back as the same real, always with a fraction or exponent ("3.0", "0.1", "1e+30").
QByteArray realText(double d);

} // namespace kavri::json
