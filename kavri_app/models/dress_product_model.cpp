#include "kavri_app/models/dress_product_model.h"

namespace kavri {

// The split form read as one amount: "12" and "50" is 12.50, shown as "12.5" by its short text.
std::optional<Money> DressProductModel::shownPrice() const {
    return money::shownSplit(PriceLeft, PriceRight);
}

} // namespace kavri
