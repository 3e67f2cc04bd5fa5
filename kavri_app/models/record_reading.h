#pragma once
// Small readers shared by the hand-written records: the text form of a server value and
// the lookups of one key in an object, in the forms the records read their keys.
#include "kavri_app/generated/json/base/json_convert.h"

#include <QString>
#include <optional>

namespace kavri::records {

// The object of a record; throws when the element is no object (the registry prints it).
simdjson::dom::object objectOf(const JsonElement& e, const char* record);

// Texts unchanged, integers as their digits, reals in their shortest form that reads back
// ("3.0" stays "3.0"), booleans "true"/"false"; nothing for null.
std::optional<QString> textForm(const JsonElement& e);

// The key's text form; "null" when the key is absent or null.
QString text(const simdjson::dom::object& o, const char* key);
// The key's text form; nothing when the key is absent or null.
std::optional<QString> optionalText(const simdjson::dom::object& o, const char* key);
// The key's text form; the default when the key is absent or null.
QString textOr(const simdjson::dom::object& o, const char* key, const QString& fallback);

// No value, an empty text or "null": the values a page treats as "nothing there".
bool isEmptyText(const std::optional<QString>& s);

} // namespace kavri::records
