#include "kavri_app/models/wallet_entity.h"

namespace kavri {

Money WalletEntity::feeDeductible() const {
    return money::parse(WFeeDeductible).value_or(Money());
}

std::optional<Money> WalletEntity::withdrawalFee(Money amount) const {
    return titleFeePre ? amount.times(*titleFeePre) : std::nullopt;
}

} // namespace kavri
