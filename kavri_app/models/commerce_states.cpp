#include "kavri_app/models/commerce_states.h"

namespace kavri {
namespace {

bool is(const StateText& t, const char16_t* word) {
    return t && *t == QStringView(word);
}

} // namespace

OrderStage orderStage(const StateText& payState, const StateText& shipState, const StateText& lockState) {
    if (is(lockState, u"cancel"))
        return OrderStage::Cancelled;
    if (is(lockState, u"finish"))
        return OrderStage::Finished;
    if (is(lockState, u"notyet") || !is(payState, u"SUCCESS"))
        return OrderStage::WaitPay;
    if (is(shipState, u"wait-ship"))
        return OrderStage::WaitShip;
    if (is(shipState, u"wait-received"))
        return OrderStage::WaitReceive;
    return OrderStage::Other;
}

AfterSaleState afterSaleState(const StateText& afState) {
    if (is(afState, u"non"))
        return AfterSaleState::None;
    if (is(afState, u"treating"))
        return AfterSaleState::Treating;
    if (is(afState, u"done"))
        return AfterSaleState::Done;
    return AfterSaleState::Unknown;
}

RefundState refundState(const StateText& rstate) {
    if (is(rstate, u"apply"))
        return RefundState::Apply;
    if (is(rstate, u"agree"))
        return RefundState::Agree;
    if (is(rstate, u"reship"))
        return RefundState::Reship;
    if (is(rstate, u"arbitral"))
        return RefundState::Arbitral;
    return RefundState::Other;
}

PostponeState postponeState(const StateText& state) {
    if (!state || state->isEmpty())
        return PostponeState::None;
    if (is(state, u"apply"))
        return PostponeState::Apply;
    if (is(state, u"agree"))
        return PostponeState::Agree;
    if (is(state, u"reject"))
        return PostponeState::Reject;
    if (is(state, u"cancel"))
        return PostponeState::Cancel;
    return PostponeState::Other;
}

CrowdState crowdState(const StateText& state) {
    if (is(state, u"1"))
        return CrowdState::UnderReview;
    if (is(state, u"2"))
        return CrowdState::Running;
    if (is(state, u"3") || is(state, u"4"))
        return CrowdState::NotApproved;
    if (is(state, u"5"))
        return CrowdState::Failed;
    if (is(state, u"6"))
        return CrowdState::Succeeded;
    return CrowdState::Unknown;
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

CrowdShipState crowdShipState(const StateText& shipState) {
    if (is(shipState, u"wait-ship"))
        return CrowdShipState::WaitShip;
    if (is(shipState, u"wait-received"))
        return CrowdShipState::WaitReceived;
    if (is(shipState, u"received") || is(shipState, u"done-received"))
        return CrowdShipState::Received;
    return CrowdShipState::Other;
}

PlanState planState(const StateText& state) {
    if (is(state, u"APPLING"))
        return PlanState::Applying;
    if (is(state, u"PENDING"))
        return PlanState::Pending;
    if (is(state, u"FINISH"))
        return PlanState::Finish;
    if (is(state, u"CANCEL"))
        return PlanState::Cancel;
    if (is(state, u"REFUNDCANCEL"))
        return PlanState::RefundCancel;
    if (is(state, u"REJECT"))
        return PlanState::Reject;
    if (is(state, u"EXPIRED"))
        return PlanState::Expired;
    return PlanState::Unknown;
}

PlanCloseState planCloseState(const StateText& closeState) {
    if (is(closeState, u"1"))
        return PlanCloseState::RecruitingStopped;
    if (is(closeState, u"2"))
        return PlanCloseState::Closed;
    return PlanCloseState::Open;
}

PlanRole planRole(const StateText& publisherId, const StateText& groupId, const StateText& hasApplyEnlist,
                  const std::optional<QString>& viewerUid) {
    if (viewerUid && publisherId && *publisherId == *viewerUid)
        return PlanRole::Publisher;
    if (isYes(hasApplyEnlist))
        return is(groupId, u"Targeted") ? PlanRole::InvitedCreator : PlanRole::Applicant;
    return PlanRole::Viewer;
}

InvitationAnswer invitationAnswer(const StateText& agreeState) {
    if (is(agreeState, u"0"))
        return InvitationAnswer::Pending;
    if (is(agreeState, u"1"))
        return InvitationAnswer::Accepted;
    return InvitationAnswer::Refused;
}

ApplyState applyState(const StateText& state) {
    if (is(state, u"apply"))
        return ApplyState::Apply;
    if (is(state, u"agree"))
        return ApplyState::Agree;
    if (is(state, u"expired"))
        return ApplyState::Expired;
    if (is(state, u"reject"))
        return ApplyState::Reject;
    if (is(state, u"cancel"))
        return ApplyState::Cancel;
    return ApplyState::Unknown;
}

PlanNodeStage planNodeStage(const StateText& isPayed, const StateText& isConfirm, const StateText& isUpload,
                            const StateText& isCurrent) {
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

TalkApplyState talkApplyState(const StateText& state) {
    if (is(state, u"1"))
        return TalkApplyState::UnderReview;
    if (is(state, u"2"))
        return TalkApplyState::Accepted;
    return TalkApplyState::NotAccepted;
}

} // namespace kavri
