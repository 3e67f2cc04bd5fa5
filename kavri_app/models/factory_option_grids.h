#pragma once
// The nested text tables of the factory option sets: every level must be there and hold
// only what it should, or the option set is unreadable.
#include "kavri_app/generated/json/base/record_support.h"

namespace kavri::records {

QList<QStringList> requiredTextGrid(const JsonValue& v, const char* record, const char* key);
QList<QList<QStringList>> requiredTextCube(const JsonValue& v, const char* record, const char* key);

} // namespace kavri::records
