#pragma once
// The label colour of a design category, as hexadecimal RGB text.
#include "kavri_app/generated/json/base/record_support.h"

namespace kavri {

QString ocDesignCateColor(const Text& cate);

} // namespace kavri
