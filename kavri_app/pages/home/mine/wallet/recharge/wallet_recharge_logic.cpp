/*
 * Collects the amount and channel of a wallet recharge and hands them to the shared payment flow
 * as an order. The setters store the input and refresh the view; recharge() checks it, builds the
 * order and awaits the outcome, with _guard holding off a second payment meanwhile.
 */
#include "kavri_app/pages/home/mine/wallet/recharge/wallet_recharge_logic.h"

#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/models/order_create_entity.h"
#include "kavri_app/service/api_service_wallet.h"

#include <QPointer>

namespace kavri {

void WalletRechargeLogic::setPayment(const QString& code) {
    _payment = code;
    update();
}

void WalletRechargeLogic::setAmount(const QString& text) {
    _amount = text;
    update();
}

PaymentOrder WalletRechargeLogic::rechargeOrder(PayChannel channel) const {
    PaymentOrder order;
    order.label = QStringLiteral("墨舟充值");
    order.channel = channel;
    // Copied for the lambda, so editing the amount afterwards doesn't change an order already
    // under way.
    const QString amount = _amount;
    const QString payment = payChannelCode(channel);
    order.create = [amount, payment] { return walletApi().kvDeposit(amount, payment); };
    order.name = [](const OrderCreateEntity& created) {
        return QString(QStringLiteral("钱包充值") + created.BookNumber.value_or(QString()));
    };
    order.successText = QStringLiteral("充值成功！");
    order.successEvent = EventbusEntity::of(EventKind::recharge);
    order.appAskedAfterOrder = true;
    return order;
}

QCoro::Task<PaymentOutcome> WalletRechargeLogic::recharge() {
    if (_amount.isEmpty()) {
        feedback().toast(QStringLiteral("充值金额不能为空"), ToastKind::Info);
        co_return PaymentOutcome{PaymentEnd::NotStarted, std::nullopt, false};
    }
    const std::optional<PayChannel> channel = payChannelOf(_payment);
    // An unknown code, the wallet itself as source and a payment still running all end here as
    // Busy, without a toast.
    if (!channel || *channel == PayChannel::Wallet || _guard.busy())
        co_return PaymentOutcome{PaymentEnd::Busy, std::nullopt, false};
    const QPointer<WalletRechargeLogic> self(this);
    PaymentOwner owner;
    owner.context = this;
    owner.guard = _guard;
    // The page goes once the recharge is paid: in its column, else its route.
    owner.leave = [](const QString&) { closePanelPageWithoutContext(); };
    QCoro::Task<PaymentOutcome> payment = PaymentFlow::pay(owner, rechargeOrder(*channel));
    // A QCoro task starts when called, so pay() has already run to its first suspension before
    // this refresh.
    update(); // the button is held
    PaymentOutcome outcome = co_await std::move(payment);
    if (self)
        self->update();
    co_return outcome;
}

} // namespace kavri

#include "moc_wallet_recharge_logic.cpp"
