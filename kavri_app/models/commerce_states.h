#pragma once
// The states that the marketplace pages tell apart, decided from the text flags the server
// sends. Pages switch on these instead of comparing server words in many places.
#include <QString>
#include <optional>

namespace kavri {

using StateText = std::optional<QString>;

// Where a goods order stands in the buyer's and seller's tabs.
enum class OrderStage { WaitPay, WaitShip, WaitReceive, Finished, Cancelled, Other };
// "LockState" decides first (cancelled and finished orders stay so), then payment, then shipping.
OrderStage orderStage(const StateText& payState, const StateText& shipState, const StateText& lockState);

// "AfState" of goods and crowdfunding orders: "non", "treating", "done".
enum class AfterSaleState { None, Treating, Done, Unknown };
AfterSaleState afterSaleState(const StateText& afState);

// "Rstate" of a refund request.
enum class RefundState { Apply, Agree, Reship, Arbitral, Other };
RefundState refundState(const StateText& rstate);

// "State" of a shipment-extension request; an empty text or no value means there is none.
enum class PostponeState { None, Apply, Agree, Reject, Cancel, Other };
PostponeState postponeState(const StateText& state);

// "State" of a crowdfunding campaign.
enum class CrowdState { UnderReview, Running, NotApproved, Failed, Succeeded, Unknown };
CrowdState crowdState(const StateText& state);
// The label of the campaign cards ("审核中", "众筹中", ...); empty for an unknown state.
QString crowdStateLabel(CrowdState state);

// "ShipState" of a backer order.
enum class CrowdShipState { WaitShip, WaitReceived, Received, Other };
CrowdShipState crowdShipState(const StateText& shipState);

// "State" of a commission plan.
enum class PlanState { Applying, Pending, Finish, Cancel, RefundCancel, Reject, Expired, Unknown };
PlanState planState(const StateText& state);

// "ColseState" of a plan: "1" recruiting stopped, "2" closed, anything else open.
enum class PlanCloseState { Open, RecruitingStopped, Closed };
PlanCloseState planCloseState(const StateText& closeState);

// Who the viewer is to a plan.
enum class PlanRole { Publisher, InvitedCreator, Applicant, Viewer };
PlanRole planRole(const StateText& publisherId, const StateText& groupId, const StateText& hasApplyEnlist,
                  const std::optional<QString>& viewerUid);

// "AgreeState" of a targeted plan's invitation: "0" open, "1" accepted, anything else refused.
enum class InvitationAnswer { Pending, Accepted, Refused };
InvitationAnswer invitationAnswer(const StateText& agreeState);

// "State" of a change application of a plan order.
enum class ApplyState { Apply, Agree, Expired, Reject, Cancel, Unknown };
ApplyState applyState(const StateText& state);

// A milestone node of a plan order, from its flags, the furthest step first.
enum class PlanNodeStage { Paid, Confirmed, Uploaded, InProgress, NotStarted };
PlanNodeStage planNodeStage(const StateText& isPayed, const StateText& isConfirm, const StateText& isUpload,
                            const StateText& isCurrent);

// "State" of a topic co-manager application: "1" under review, "2" accepted, else not accepted.
enum class TalkApplyState { UnderReview, Accepted, NotAccepted };
TalkApplyState talkApplyState(const StateText& state);

// "1" is yes; anything else, no value included, is no.
inline bool isYes(const StateText& flag) {
    return flag && *flag == u"1";
}

} // namespace kavri
