/*
 * Returns the first SKU in list order whose stock text differs from "0"; an unset stock text also
 * counts as different.
 */
#include "kavri_app/models/chowk_checkout_info_entity.h"

namespace kavri {

std::optional<ChowkGoodsSku> ChowkCheckoutInfoEntity::firstAvailableSku() const {
    if (!Skus)
        return std::nullopt;
    for (const ChowkGoodsSku& sku : *Skus)
        if (sku.stockNum != QStringLiteral("0"))
            return sku;
    return std::nullopt;
}

} // namespace kavri
