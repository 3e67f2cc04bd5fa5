#include "kavri_app/models/wallet_entity.h"

namespace kavri {

Money WalletEntity::feeDeductible() const {
    return money::shown(WFeeDeductible).value_or(Money());
}

std::optional<Money> WalletEntity::withdrawalFee(Money amount) const {
    // A rate that is no share of the amount (negative, or more than all of it) gives no fee:
    // the page then offers no withdrawal rather than a fee of "¥ -1".
    if (!titleFeePre || titleFeePre->size() > money::kLongestAmountText)
        return std::nullopt;
    const std::optional<Money> fee = amount.times(*titleFeePre);
    if (!fee || fee->isNegative() || (*fee > amount && !amount.isNegative()))
        return std::nullopt;
    return fee;
}

} // namespace kavri
