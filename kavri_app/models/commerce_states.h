#pragma once
// The states that the marketplace pages tell apart and that take more than one field's word to
// decide. A single field's words are enums of the record schema (kavri_app/models/state_words.h,
// from schema/states.records), and the records read them with their <field>Kind() getters.
#include "kavri_app/models/state_words.h"

#include <QString>
#include <optional>

namespace kavri {

using StateText = std::optional<QString>;

// Where a goods order stands in the buyer's and seller's tabs.
enum class OrderStage { WaitPay, WaitShip, WaitReceive, Finished, Cancelled, Other };
// "LockState" decides first (cancelled and finished orders stay so), then payment, then shipping.
OrderStage orderStage(const StateText& payState, const StateText& shipState, const StateText& lockState);

// The label of the campaign cards ("审核中", "众筹中", ...); empty for an unknown state.
QString crowdStateLabel(CrowdState state);

// Who the viewer is to a plan.
enum class PlanRole { Publisher, InvitedCreator, Applicant, Viewer };
PlanRole planRole(const StateText& publisherId, const StateText& groupId, const StateText& hasApplyEnlist,
                  const std::optional<QString>& viewerUid);

// A milestone node of a plan order, from its flags, the furthest step first.
enum class PlanNodeStage { Paid, Confirmed, Uploaded, InProgress, NotStarted };
PlanNodeStage planNodeStage(const StateText& isPayed, const StateText& isConfirm, const StateText& isUpload,
                            const StateText& isCurrent);

// "1" is yes; anything else, no value included, is no.
inline bool isYes(const StateText& flag) {
    return flag && *flag == u"1";
}

} // namespace kavri
