#pragma once
// Strict readers for the forms this client stores itself (preferences, chat rows).
//
// What we wrote we can read back exactly, so a value of the wrong kind means the stored
// data is damaged: the reader throws, and the owner of the stored value decides what to
// drop. An absent key and JSON null read alike.
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>
#include <stdexcept>

namespace kavri::stored {

// Thrown for a stored value of the wrong kind; what() names the key and both kinds.
class TypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The kind of a dynamic value in words, for failure texts.
QString kindName(const QVariant& v);

[[noreturn]] void fail(const QString& key, const char* wanted, const QVariant& got);

bool isAbsent(const QVariantMap& m, const QString& key);

// Text or null.
std::optional<QString> optText(const QVariantMap& m, const QString& key);
// Text; absent or null gives fallback.
QString text(const QVariantMap& m, const QString& key, const QString& fallback);
// A flag; absent or null gives fallback.
bool flag(const QVariantMap& m, const QString& key, bool fallback);
// A whole number (no fraction); absent or null gives nothing.
std::optional<qint64> optInteger(const QVariantMap& m, const QString& key);
// A real written with a fraction or exponent; a whole number is refused, since we
// always write reals as reals. Absent or null gives nothing.
std::optional<double> optReal(const QVariantMap& m, const QString& key);
// An object; absent or null gives nothing.
std::optional<QVariantMap> optObject(const QVariantMap& m, const QString& key);
// A list; absent or null gives nothing.
std::optional<QVariantList> optList(const QVariantMap& m, const QString& key);
// A list whose elements are all texts; absent or null gives nothing.
std::optional<QStringList> optTextList(const QVariantMap& m, const QString& key);

// The dynamic value of an optional text (null when unset).
QVariant value(const std::optional<QString>& v);
QVariant value(const std::optional<qint64>& v);
QVariant value(const std::optional<double>& v);
QVariant value(const std::optional<QStringList>& v);

} // namespace kavri::stored
