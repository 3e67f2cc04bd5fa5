#include "kavri_app/models/mine_plan_model.h"

namespace kavri {

PlanState MinePlanModel::state() const {
    return planState(State);
}

} // namespace kavri
