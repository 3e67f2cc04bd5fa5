#pragma once
// The wallet recharge ("/mine/wallet/recharge"): an amount of at most ¥500 and a channel, paid
// through the program's payment flow as "墨舟充值". KVDEPOSIT creates the order first and the
// channel's app is asked after it (an unpaid recharge order is the server's to expire); the flow
// holds the page's one payment until it ended and counts only the result of this payment;
// success announces the recharge and closes the page.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/manager/payment/payment_flow.h"

#include <QCoro/QCoroTask>

namespace kavri {

class WalletRechargeLogic final : public Controller {
    Q_OBJECT
public:
    static constexpr int maxAmount = 500;

    // "alipay" or "wxpay".
    void setPayment(const QString& code);
    // The keypad's confirmed text.
    void setAmount(const QString& text);
    // "前往付款": "充值金额不能为空" without an amount; one payment at a time.
    QCoro::Task<PaymentOutcome> recharge();

    const QString& payment() const { return _payment; }
    const QString& amount() const { return _amount; }
    bool busy() const { return _guard.busy(); }

private:
    PaymentOrder rechargeOrder(PayChannel channel) const;

    QString _payment = QStringLiteral("alipay");
    QString _amount;
    PaymentGuard _guard;
};

} // namespace kavri
