#pragma once
// The membership centre ("/member_recharge"): the member's membership state, the plans and the
// purchase. A paid purchase marks the signed-in profile active, shows "充值成功！", loads the
// page again (the first plan selected) and announces the new state as ("member", "state",
// "MemberRecharge"); another page's membership event reloads it, a recharge reloads the balance.
#include "kavri_app/component/logic/vip_checkout_logic.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

namespace kavri {

class MemberRechargeLogic final : public VipCheckoutLogic {
    Q_OBJECT
public:
    MemberRechargeLogic();
    void onInit() override;
    void onClose() override;

    // "1" active, "2" expired, anything else never a member (empty without data).
    QString vipState() const;
    bool isActive() const { return vipState() == QLatin1String("1"); }
    QString background() const;
    // The renewal contract's id; the empty text when there is none.
    QString contractId() const;
    // "/member_recharge/renewal_record?index=<index>&isSign=<0|1>" of the "more" sheet.
    QString renewalRoute(int index) const;

protected:
    QCoro::Task<void> paySucceeded() override;

private:
    EventSubscription _events;
};

} // namespace kavri
