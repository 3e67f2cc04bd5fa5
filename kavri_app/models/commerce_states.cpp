/*
 * Settles several raw text fields into the one state a page shows, for orders, campaign labels,
 * plans and plan nodes. Nothing is stored between calls. Where fields compete, they are tested in
 * a fixed order and the first match wins, so moving a test changes results.
 */
#include "kavri_app/models/commerce_states.h"

namespace kavri {

OrderStage orderStage(const StateText& payState, const StateText& shipState, const StateText& lockState) {
    switch (orderLockState(lockState)) {
    case OrderLockState::Cancelled:
        return OrderStage::Cancelled;
    case OrderLockState::Finished:
        return OrderStage::Finished;
    // Answers before payState is read, so a paid order with this lock state still shows as waiting
    // for payment.
    case OrderLockState::NotYet:
        return OrderStage::WaitPay;
    case OrderLockState::Running:
    case OrderLockState::Other:
        break;
    }
    // Past this line the order counts as paid; shipping words are ignored until then.
    if (orderPayState(payState) != OrderPayState::Paid)
        return OrderStage::WaitPay;
    switch (orderShipState(shipState)) {
    case OrderShipState::WaitShip:
        return OrderStage::WaitShip;
    case OrderShipState::WaitReceived:
        return OrderStage::WaitReceive;
    case OrderShipState::DoneReceived:
    case OrderShipState::Other:
        break;
    }
    // A paid order already received lands here, because only the lock state can make it Finished.
    return OrderStage::Other;
}

QString crowdStateLabel(CrowdState state) {
    switch (state) {
    case CrowdState::UnderReview:
        return QStringLiteral("审核中");
    case CrowdState::Running:
        return QStringLiteral("众筹中");
    case CrowdState::NotApproved:
        return QStringLiteral("审核未通过");
    case CrowdState::Failed:
        return QStringLiteral("众筹失败");
    case CrowdState::Succeeded:
        return QStringLiteral("已成功");
    case CrowdState::Unknown:
        break;
    }
    return {};
}

PlanRole planRole(const StateText& publisherId, const StateText& groupId, const StateText& hasApplyEnlist,
                  const std::optional<QString>& viewerUid) {
    // Both ids must be present, so two missing ids never make the viewer the publisher.
    if (viewerUid && publisherId && *publisherId == *viewerUid)
        return PlanRole::Publisher;
    // "Targeted" matters only together with the flag "1"; without the flag the result is Viewer.
    if (isYes(hasApplyEnlist))
        return groupId && *groupId == u"Targeted" ? PlanRole::InvitedCreator : PlanRole::Applicant;
    return PlanRole::Viewer;
}

PlanNodeStage planNodeStage(const StateText& isPayed, const StateText& isConfirm, const StateText& isUpload,
                            const StateText& isCurrent) {
    // Flags may be set together: isUpload "1" with isPayed "1" gives Paid.
    if (isYes(isPayed))
        return PlanNodeStage::Paid;
    if (isYes(isConfirm))
        return PlanNodeStage::Confirmed;
    if (isYes(isUpload))
        return PlanNodeStage::Uploaded;
    if (isYes(isCurrent))
        return PlanNodeStage::InProgress;
    return PlanNodeStage::NotStarted;
}

} // namespace kavri
