#include "kavri_app/models/order_create_entity.h"

#include "kavri_app/utils/value_util.h"

namespace kavri {

// An absent order number reads as "null"; paying under it would pay for no order.
bool OrderCreateEntity::hasOrder() const {
    return !ValueUtil::isEmptyString(BookNumber);
}

// Decided on the amount, not its spelling: "0.0", "0.000" and 0 are as much zero as "0.00",
// and a negative total is no payment either.
bool OrderCreateEntity::isZeroTotal() const {
    const auto amount = money::parse(TotalPay);
    return amount && (amount->isZero() || amount->isNegative());
}

std::optional<Money> OrderCreateEntity::totalPayAmount() const {
    return money::parse(TotalPay);
}

} // namespace kavri
