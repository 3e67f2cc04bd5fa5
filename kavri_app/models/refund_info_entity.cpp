/*
 * Tells a refund-only request by its type and works out the service fee of a refund.
 */
#include "kavri_app/models/refund_info_entity.h"

#include "kavri_app/models/record_values.h"

namespace kavri {

bool RefundInfoEntity::isRefundOnly() const {
    return RType == QStringLiteral("refund");
}

std::optional<Money> RefundInfoEntity::refundServiceFee() const {
    if (BType != QStringLiteral("mbshop") || FeeType != QStringLiteral("1"))
        return Money();
    const auto unit = money::parse(UPrice);
    const qint64 units = records::wholeNumber(RefundCountMax, QString(), -1);
    if (!unit || units < 0)
        return std::nullopt;
    // One rounding for the whole fee, not one per unit.
    const auto gross = unit->times(units);
    // A price of 1.25 and 4 units give 5.00 and a fee of 0.25; rounding 0.0625 per unit first
    // would give 0.24.
    return gross ? gross->times(u"0.05") : std::nullopt;
}

} // namespace kavri
