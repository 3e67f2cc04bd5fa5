/*
 * Picks the amount due: the plan's own Amount in full, otherwise the first node's, or nothing
 * without nodes.
 */
#include "kavri_app/models/choose_plan_model.h"

namespace kavri {

std::optional<Money> ChoosePlanModel::amountToPay(bool payInFull) const {
    if (payInFull)
        return money::parse(Amount);
    if (!Nodes || Nodes->isEmpty())
        return std::nullopt;
    return money::parse(Nodes->first().Amount);
}

} // namespace kavri
