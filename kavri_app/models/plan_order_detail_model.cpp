#include "kavri_app/models/plan_order_detail_model.h"

namespace kavri {

PlanNodeStage OrderNode::stage() const {
    return planNodeStage(IsPayed, IsConfirm, IsUpload, IsCurrent);
}

bool PlanOrderDetailModel::isCreatorView() const {
    return MemberId && MemberId == PlanMemberId;
}

} // namespace kavri
