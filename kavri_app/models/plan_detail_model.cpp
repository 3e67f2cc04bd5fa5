#include "kavri_app/models/plan_detail_model.h"

#include "kavri_app/config/zorv_config.h"

namespace kavri {

PlanState PlanDetailModel::state() const {
    return planState(State);
}

PlanCloseState PlanDetailModel::closeState() const {
    return planCloseState(CloseState);
}

PlanRole PlanDetailModel::roleOf(const std::optional<QString>& uid) const {
    return planRole(MemberId, GroupId, HasApplyEnlist, uid);
}

PlanRole PlanDetailModel::role() const {
    return roleOf(ZorvConfig::profileUid());
}

InvitationAnswer PlanDetailModel::invitationAnswer() const {
    return kavri::invitationAnswer(AgreeState);
}

} // namespace kavri
