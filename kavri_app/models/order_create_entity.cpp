#include "kavri_app/models/order_create_entity.h"

#include "kavri_app/models/record_values.h"

namespace kavri {

// An absent order number reads as "null"; paying under it would pay for no order.
bool OrderCreateEntity::hasOrder() const {
    return !records::isEmptyText(BookNumber);
}

bool OrderCreateEntity::isZeroTotal() const {
    return TotalPay == QStringLiteral("0") || TotalPay == QStringLiteral("0.00");
}

std::optional<Money> OrderCreateEntity::totalPayAmount() const {
    return money::parse(TotalPay);
}

} // namespace kavri
