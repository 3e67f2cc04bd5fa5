#include "kavri_app/models/goods_setting_entity.h"

namespace kavri {

// The tree nests to any depth, so its children are read here rather than by a list line
// (which would make the record contain itself).
void CateOption::readChildren(CateOption& record, const JsonValue& value) {
    record.children = records::requiredList<CateOption>(value, "CateOption", "Childs");
}

} // namespace kavri
