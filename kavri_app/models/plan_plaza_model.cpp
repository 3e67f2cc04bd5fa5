#include "kavri_app/models/plan_plaza_model.h"

namespace kavri {

// The budget compares as text: "200" and "200.00" show as a range.
QString PlanPlazaModel::price() const {
    if (AmountMax != AmountMin)
        return AmountMin.value_or(QString()) + u'-' + AmountMax.value_or(QString());
    return AmountMin.value_or(QStringLiteral("0"));
}

} // namespace kavri
