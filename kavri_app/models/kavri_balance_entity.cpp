#include "kavri_app/models/kavri_balance_entity.h"

namespace kavri {

std::optional<Money> KavriBalanceEntity::balance() const {
    return money::parse(IncomeAmountCan);
}

} // namespace kavri
