#include "kavri_app/models/kavri_balance_entity.h"

namespace kavri {

std::optional<Money> KavriBalanceEntity::balance() const {
    // A negative or missing balance is no balance: no sheet shows "余额：-1.0" or pays against it.
    return money::shown(IncomeAmountCan);
}

} // namespace kavri
