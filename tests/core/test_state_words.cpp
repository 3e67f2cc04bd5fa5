// The marketplace records' state words read as their enums: every word each enum lists, a word
// it does not list, and no value, each through a real record parsed from the server's JSON.
#include "core/json_doc.h"
#include "kavri_app/models/apply_collaborator_plane_model.h"
#include "kavri_app/models/cashout_month_entity.h"
#include "kavri_app/models/crowd_fund_order_model.h"
#include "kavri_app/models/detail_crowds_model.h"
#include "kavri_app/models/info_apply.h"
#include "kavri_app/models/invite_me_model.h"
#include "kavri_app/models/mine_plan_model.h"
#include "kavri_app/models/order_info_entity.h"
#include "kavri_app/models/order_list_model.h"
#include "kavri_app/models/plan_detail_model.h"
#include "kavri_app/models/plan_list_model.h"
#include "kavri_app/models/refund_info_entity.h"
#include "kavri_app/models/state_words.h"
#include "kavri_app/models/wechat_withdrawal.h"

#include <gtest/gtest.h>

#include <string>

using namespace kavri;
using kavri::testing::JsonDoc;

namespace {

// One getter of one record: the keys the record cannot do without, the state's key, and the
// enumerator the getter gives, as a number, for a record read from JSON.
struct Getter {
    const char* name;
    const char* required; // members the record refuses to be read without, each followed by ","
    const char* key;
    // Enumerators of different enums share no type, so the result travels as an int and one table
    // can hold rows for unrelated records.
    int (*kind)(const JsonElement& json);
};

// Turns a record type and one of its member getters into a plain function that fits Getter::kind.
// Each instantiation parses a fresh record with fromJson and calls the getter on it, so
// kindOf<OrderEntity, &OrderEntity::payStateKind> goes from JSON to the number of an
// OrderPayState.
template <class Record, auto getter> int kindOf(const JsonElement& json) {
    return static_cast<int>((Record::fromJson(json).*getter)());
}

// The same cast as in kindOf, for the expected side. The numbers mean something only within one
// enum, so a row must name an enumerator of the enum its getter returns; one from another enum
// would still compile.
template <class Enum> constexpr int n(Enum e) {
    return static_cast<int>(e);
}

// The required text ends in a comma so that the state's key can follow directly: with the value
// "SUCCESS" the record text becomes {"Files":[],"ThumbFiles":[],"PayState":"SUCCESS"}.
const Getter orderPay{"OrderEntity::payStateKind", R"("Files":[],"ThumbFiles":[],)", "PayState",
                      kindOf<OrderEntity, &OrderEntity::payStateKind>};
// A goods order does not list "received" and gives Other for it, while backerShip reads the same
// word as Received.
const Getter orderShip{"OrderEntity::shipStateKind", R"("Files":[],"ThumbFiles":[],)", "ShipState",
                       kindOf<OrderEntity, &OrderEntity::shipStateKind>};
// The word read as Running is "traning", exactly as spelled; "training" is not listed and gives
// Other.
const Getter orderLock{"OrderEntity::lockStateKind", R"("Files":[],"ThumbFiles":[],)", "LockState",
                       kindOf<OrderEntity, &OrderEntity::lockStateKind>};
// The word "non" gives None, while an empty word and a missing key both give Unknown. The spelling
// "none" is not listed either, as the backerAfterSale row for it shows.
const Getter orderAfterSale{"OrderEntity::afStateKind", R"("Files":[],"ThumbFiles":[],)", "AfState",
                            kindOf<OrderEntity, &OrderEntity::afStateKind>};
// Gives the same enum as the refund getter below, from a different record, so a change to the
// words of RefundState touches the rows of both.
const Getter orderRefund{"OrderEntity::refundStateKind", R"("Files":[],"ThumbFiles":[],)", "RefundState",
                         kindOf<OrderEntity, &OrderEntity::refundStateKind>};
// Gives OrderLockState as orderLock does, from a record that requires a goods object. Its rows
// include a JSON null, which reads as Other just as a missing key does for orderLock.
const Getter listLock{"OrderListModel::lockStateKind", R"("goods":{},)", "LockState",
                      kindOf<OrderListModel, &OrderListModel::lockStateKind>};
const Getter refund{"RefundInfoEntity::rstateKind", R"("Images":[],"ThumbPath":[],)", "Rstate",
                    kindOf<RefundInfoEntity, &RefundInfoEntity::rstateKind>};
// This state keeps absence apart from an unlisted word: an empty word, null or a missing key gives
// None, whereas "expired" gives Other.
const Getter postpone{"Postponed::stateKind", R"("Images":[],)", "State",
                      kindOf<Postponed, &Postponed::stateKind>};
// Codes 3 and 4 both give NotApproved, so the code cannot be told from the enumerator. Nothing is
// required here, so the row with no value reads the record from {}.
const Getter campaign{"DetailCrowdsModel::stateKind", "", "State",
                      kindOf<DetailCrowdsModel, &DetailCrowdsModel::stateKind>};
// Two words, "received" and "done-received", lead to the same Received.
const Getter backerShip{"CrowdFundOrderModel::shipStateKind", "", "ShipState",
                        kindOf<CrowdFundOrderModel, &CrowdFundOrderModel::shipStateKind>};
const Getter backerAfterSale{"CrowdFundOrderModel::afStateKind", "", "AfState",
                             kindOf<CrowdFundOrderModel, &CrowdFundOrderModel::afStateKind>};
// Words match by exact spelling and case: "APPLING" gives Applying while "APPLYING" gives Unknown,
// and the lower-case "pending" of an invited plan gives Unknown as well.
const Getter plan{"MinePlanModel::stateKind", "", "State", kindOf<MinePlanModel, &MinePlanModel::stateKind>};
const Getter invitedPlan{"InviteMeModel::pStateKind", "", "PState",
                         kindOf<InviteMeModel, &InviteMeModel::pStateKind>};
// A missing key gives Open, the same as "0", so a key the record does not recognise would look
// like an open plan. That is why the spelling ColseState has to match the record's.
const Getter planClose{"PlanDetailModel::closeStateKind", "", "ColseState",
                       kindOf<PlanDetailModel, &PlanDetailModel::closeStateKind>};
// A missing answer gives Refused, the same as "2"; Pending needs an explicit "0".
const Getter invitation{"PlanListModel::agreeStateKind", "", "AgreeState",
                        kindOf<PlanListModel, &PlanListModel::agreeStateKind>};
const Getter change{"InfoApply::stateKind", "", "State", kindOf<InfoApply, &InfoApply::stateKind>};
// A missing state gives NotAccepted, the same as code 3, so this getter does not tell the two
// apart.
const Getter coManager{"TalkApply::stateKind", "", "State", kindOf<TalkApply, &TalkApply::stateKind>};
const Getter withdrawal{"CashoutMonthEntity::ostateKind", "", "ostate",
                        kindOf<CashoutMonthEntity, &CashoutMonthEntity::ostateKind>};
const Getter transfer{"WechatWithdrawalInfo::stateKind", "", "state",
                      kindOf<WechatWithdrawalInfo, &WechatWithdrawalInfo::stateKind>};

// A row refers to its Getter and does not copy it, so it relies on the constants above living as
// long as the table does.
struct WordCase {
    const Getter& getter;
    const char* value; // the key's JSON value; nullptr leaves the key out
    int expected;
};

// clang-format off
const WordCase cases[] = {
    {orderPay, R"("SUCCESS")", n(OrderPayState::Paid)},
    {orderPay, R"("NOTPAY")", n(OrderPayState::NotPaid)},
    {orderPay, R"("success")", n(OrderPayState::Other)},
    {orderPay, nullptr, n(OrderPayState::Other)},

    {orderShip, R"("wait-ship")", n(OrderShipState::WaitShip)},
    {orderShip, R"("wait-received")", n(OrderShipState::WaitReceived)},
    {orderShip, R"("done-received")", n(OrderShipState::DoneReceived)},
    {orderShip, R"("received")", n(OrderShipState::Other)}, // a backer order's word, not a goods order's
    {orderShip, nullptr, n(OrderShipState::Other)},

    {orderLock, R"("notyet")", n(OrderLockState::NotYet)},
    {orderLock, R"("traning")", n(OrderLockState::Running)},
    {orderLock, R"("finish")", n(OrderLockState::Finished)},
    {orderLock, R"("cancel")", n(OrderLockState::Cancelled)},
    {orderLock, R"("training")", n(OrderLockState::Other)},
    {orderLock, nullptr, n(OrderLockState::Other)},
    {listLock, R"("cancel")", n(OrderLockState::Cancelled)},
    {listLock, "null", n(OrderLockState::Other)},

    {orderAfterSale, R"("non")", n(AfterSaleState::None)},
    {orderAfterSale, R"("treating")", n(AfterSaleState::Treating)},
    {orderAfterSale, R"("done")", n(AfterSaleState::Done)},
    {orderAfterSale, R"("")", n(AfterSaleState::Unknown)},
    {orderAfterSale, nullptr, n(AfterSaleState::Unknown)},
    {backerAfterSale, R"("treating")", n(AfterSaleState::Treating)},
    {backerAfterSale, R"("none")", n(AfterSaleState::Unknown)},

    {refund, R"("apply")", n(RefundState::Apply)},
    {refund, R"("agree")", n(RefundState::Agree)},
    {refund, R"("reship")", n(RefundState::Reship)},
    {refund, R"("arbitral")", n(RefundState::Arbitral)},
    {refund, R"("reject")", n(RefundState::Reject)},
    {refund, R"("done")", n(RefundState::Done)},
    {refund, R"("cancel")", n(RefundState::Cancel)},
    {refund, R"("non")", n(RefundState::None)},
    {refund, R"("treating")", n(RefundState::Other)},
    {refund, nullptr, n(RefundState::Other)},
    {orderRefund, R"("reject")", n(RefundState::Reject)},
    {orderRefund, R"("done")", n(RefundState::Done)},
    {orderRefund, nullptr, n(RefundState::Other)},

    // An extension request is there only with a word: none read from the key and an empty one are alike.
    {postpone, R"("")", n(PostponeState::None)},
    {postpone, nullptr, n(PostponeState::None)},
    {postpone, "null", n(PostponeState::None)},
    {postpone, R"("apply")", n(PostponeState::Apply)},
    {postpone, R"("agree")", n(PostponeState::Agree)},
    {postpone, R"("reject")", n(PostponeState::Reject)},
    {postpone, R"("cancel")", n(PostponeState::Cancel)},
    {postpone, R"("expired")", n(PostponeState::Other)},

    {campaign, R"("1")", n(CrowdState::UnderReview)},
    {campaign, R"("2")", n(CrowdState::Running)},
    {campaign, "2", n(CrowdState::Running)}, // a number is read as its digits
    {campaign, R"("3")", n(CrowdState::NotApproved)},
    {campaign, R"("4")", n(CrowdState::NotApproved)},
    {campaign, R"("5")", n(CrowdState::Failed)},
    {campaign, R"("6")", n(CrowdState::Succeeded)},
    {campaign, R"("7")", n(CrowdState::Unknown)},
    {campaign, nullptr, n(CrowdState::Unknown)},

    {backerShip, R"("wait-ship")", n(CrowdShipState::WaitShip)},
    {backerShip, R"("wait-received")", n(CrowdShipState::WaitReceived)},
    {backerShip, R"("received")", n(CrowdShipState::Received)},
    {backerShip, R"("done-received")", n(CrowdShipState::Received)},
    {backerShip, R"("shipped")", n(CrowdShipState::Other)},
    {backerShip, nullptr, n(CrowdShipState::Other)},

    {plan, R"("APPLING")", n(PlanState::Applying)},
    {plan, R"("PENDING")", n(PlanState::Pending)},
    {plan, R"("FINISH")", n(PlanState::Finish)},
    {plan, R"("CANCEL")", n(PlanState::Cancel)},
    {plan, R"("REFUNDCANCEL")", n(PlanState::RefundCancel)},
    {plan, R"("REJECT")", n(PlanState::Reject)},
    {plan, R"("EXPIRED")", n(PlanState::Expired)},
    {plan, R"("APPLYING")", n(PlanState::Unknown)},
    {plan, nullptr, n(PlanState::Unknown)},
    {invitedPlan, R"("REJECT")", n(PlanState::Reject)},
    {invitedPlan, R"("pending")", n(PlanState::Unknown)},

    {planClose, R"("1")", n(PlanCloseState::RecruitingStopped)},
    {planClose, R"("2")", n(PlanCloseState::Closed)},
    {planClose, R"("0")", n(PlanCloseState::Open)},
    {planClose, nullptr, n(PlanCloseState::Open)},

    {invitation, R"("0")", n(InvitationAnswer::Pending)},
    {invitation, R"("1")", n(InvitationAnswer::Accepted)},
    {invitation, R"("2")", n(InvitationAnswer::Refused)},
    {invitation, nullptr, n(InvitationAnswer::Refused)},

    {change, R"("apply")", n(ApplyState::Apply)},
    {change, R"("agree")", n(ApplyState::Agree)},
    {change, R"("expired")", n(ApplyState::Expired)},
    {change, R"("reject")", n(ApplyState::Reject)},
    {change, R"("cancel")", n(ApplyState::Cancel)},
    {change, R"("done")", n(ApplyState::Unknown)},
    {change, nullptr, n(ApplyState::Unknown)},

    {coManager, R"("1")", n(TalkApplyState::UnderReview)},
    {coManager, R"("2")", n(TalkApplyState::Accepted)},
    {coManager, R"("3")", n(TalkApplyState::NotAccepted)},
    {coManager, nullptr, n(TalkApplyState::NotAccepted)},

    {withdrawal, R"("NOTWAL")", n(WithdrawalState::NotPaidOut)},
    {withdrawal, R"("CONF")", n(WithdrawalState::ToConfirm)},
    {withdrawal, R"("")", n(WithdrawalState::Other)},
    {withdrawal, nullptr, n(WithdrawalState::Other)},

    {transfer, R"("ACCEPTED")", n(TransferState::Accepted)},
    {transfer, R"("WAIT_USER_CONFIRM")", n(TransferState::WaitUserConfirm)},
    {transfer, R"("SUCCESS")", n(TransferState::Other)},
    {transfer, nullptr, n(TransferState::Other)},
};
// clang-format on

} // namespace

// Each row becomes a small JSON object that is parsed and read on its own. EXPECT_EQ lets the loop
// go on past a failing row, and the message names the getter and the text, since one test covers
// the whole table.
TEST(StateWords, EachRecordsGetterReadsEveryWordAnUnlistedWordAndNoValue) {
    for (const WordCase& c : cases) {
        std::string text = std::string("{") + c.getter.required;
        // With no value the key is left out, and the comma that ends the required text must go too
        // or the JSON would be invalid: {"Images":[], loses its comma and closes as {"Images":[]}.
        // Where nothing is required the text is just {, with no comma to remove.
        if (c.value)
            text += std::string("\"") + c.getter.key + "\":" + c.value;
        else if (!text.empty() && text.back() == ',')
            text.pop_back();
        text += "}";
        const JsonDoc doc(text);
        EXPECT_EQ(c.getter.kind(doc.root()), c.expected) << c.getter.name << " of " << text;
    }
}

// The record holds the word itself and the enum is only a reading of it, so the word that came in
// is the one toJson writes out again.
TEST(StateWords, TheTextStaysAsSentBesideItsKind) {
    const JsonDoc doc(R"({"Images":[],"ThumbPath":[],"Rstate":"reship"})");
    RefundInfoEntity r = RefundInfoEntity::fromJson(doc.root());
    EXPECT_EQ(r.Rstate, QStringLiteral("reship"));
    EXPECT_EQ(r.toJson().value(QStringLiteral("Rstate")).toString(), QStringLiteral("reship"));
    // A word the record is given later reads the same way as one it was read with.
    r.Rstate = QStringLiteral("arbitral");
    EXPECT_EQ(r.rstateKind(), RefundState::Arbitral);
    // With the text unset the getter gives Other, the same result as for a record parsed without
    // the key.
    r.Rstate.reset();
    EXPECT_EQ(r.rstateKind(), RefundState::Other);
}

// Only 13, 15 and 28 have a kind of their own among these rows; 27, 0 and the empty text fall to
// Other.
TEST(StateWords, DesignTypesThePagesTellApart) {
    const std::pair<const char*, DesignKind> types[] = {
        {"13", DesignKind::AcrylicStamp},   {"15", DesignKind::StickerSheet},
        {"28", DesignKind::OutlineStandee}, {"27", DesignKind::Other},
        {"0", DesignKind::Other},           {"", DesignKind::Other},
    };
    for (const auto& [text, kind] : types)
        EXPECT_EQ(designKind(QString::fromLatin1(text)), kind) << text;
    // Absence needs a check of its own, because a row's text is always made into a QString and so
    // cannot stand for std::nullopt.
    EXPECT_EQ(designKind(std::nullopt), DesignKind::Other);
}
