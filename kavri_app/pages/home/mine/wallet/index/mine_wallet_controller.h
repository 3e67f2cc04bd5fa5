#pragma once
// The wallet home ("/mine/wallet"): the balance, the messaging deposit ("保证金") with its pay
// and take-out, and the binding of the payout accounts. The deposit is paid through the
// program's payment flow: MARGINDEPOSIT creates the order, then the channel's app is asked (an
// unpaid deposit order is the server's to expire); only the result of this payment counts.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/manager/payment/payment_flow.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/models/wallet_entity.h"
#include "kavri_app/pages/home/mine/wallet/common/payout_binding.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/money.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace kavri {

class MineWalletController final : public Controller {
    Q_OBJECT
public:
    MineWalletController();

    void onInit() override;
    void onClose() override;

    // INCOMEWALLET, then SPACEINFO (kept app-wide); a failed wallet load empties the wallet and
    // the member load still runs.
    QCoro::Task<void> pullData();
    // Pays the deposit by "wxpay" or "alipay"; any other channel does nothing. One at a time.
    QCoro::Task<PaymentOutcome> deposit(QString channel, QString amount);
    // Takes the deposit out to the account of `type` ("3" Alipay, "2" WeChat); one at a time.
    QCoro::Task<bool> doWithdrawalMargin(QString amount, QString type);
    QCoro::Task<bool> bindAli();
    QCoro::Task<bool> bindWx();

    const std::optional<WalletEntity>& wallet() const { return _wallet; }
    const std::optional<MemberSelfEntity>& member() const { return _member; }
    // "Amount" and "MarginAmount" as the server wrote them; "0.00" while there is no wallet.
    QString balanceText() const;
    QString marginText() const;
    // A deposit is held: "MarginAmount" is an amount above 0.
    bool holdsMargin() const;
    // What a deposit pays: "titleMarginAmount", 1 without a wallet or a readable amount.
    Money depositAmount() const;
    // The deposit in its shortest form with one decimal at least: ¥1.0, sent as "1.0".
    QString depositAmountText() const;
    // What is taken out: "titleMarginAmount" as written, "1" without a wallet.
    QString marginWithdrawalAmount() const;
    // The same after "¥", as the take-out dialog shows it; the empty text for an unreadable amount.
    QString marginWithdrawalShown() const;
    bool accountBound(PayoutAccount account) const;
    bool depositBusy() const { return _depositGuard.busy(); }
    bool withdrawBusy() const { return _withdrawing; }

Q_SIGNALS:
    // A load of the wallet and the member ended, whatever came back.
    void loaded();

private:
    QCoro::Task<void> reloadMember();
    PaymentOrder depositOrder(PayChannel channel, const QString& amount) const;

    std::optional<WalletEntity> _wallet;
    std::optional<MemberSelfEntity> _member;
    PaymentGuard _depositGuard;
    bool _withdrawing = false;
    PayoutBinding* _binding;
    EventSubscription _events;
};

} // namespace kavri
