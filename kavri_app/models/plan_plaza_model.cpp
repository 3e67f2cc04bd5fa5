#include "kavri_app/models/plan_plaza_model.h"

#include "kavri_app/utils/money.h"

namespace kavri {

// The budget as the plan writes it, after `sign`: "200" and "200.00" compare as texts and show
// as a range. A bound that is missing or no amount shows no budget at all, never a 0 of its own.
QString PlanPlazaModel::shownPrice(QStringView sign) const {
    const QString least = money::shownAsSent(AmountMin);
    if (AmountMax == AmountMin)
        return least.isEmpty() ? QString() : QString(sign + least);
    const QString most = money::shownAsSent(AmountMax);
    return least.isEmpty() || most.isEmpty() ? QString() : QString(sign + least + u'-' + most);
}

} // namespace kavri
