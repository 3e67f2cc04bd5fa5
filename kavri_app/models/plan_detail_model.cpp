#include "kavri_app/models/plan_detail_model.h"

#include "kavri_app/config/zorv_config.h"

namespace kavri {

PlanRole PlanDetailModel::roleOf(const std::optional<QString>& uid) const {
    return planRole(MemberId, GroupId, HasApplyEnlist, uid);
}

PlanRole PlanDetailModel::role() const {
    return roleOf(ZorvConfig::profileUid());
}

} // namespace kavri
