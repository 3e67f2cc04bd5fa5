/*
 * Carries a membership purchase from loading the plans to the result of the payment. onInit spawns
 * two independent requests, for the plans and for the wallet balance, and the setters or
 * updateAndCheckout record the user's choices. checkout tests those choices and hands the plan to
 * pay, which builds an order, runs PaymentFlow and turns its outcome into a VipCheckoutStep. Where
 * members are needed after an await, a QPointer is tested first, since the controller may be gone
 * by then.
 */
#include "kavri_app/component/logic/vip_checkout_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/json/json.h"
#include "kavri_app/manager/payment/wallet_balance.h"
#include "kavri_app/models/kavri_balance_entity.h"
#include "kavri_app/models/order_create_entity.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

// Any code other than "alipay" and "kvpay", an empty one included, gets the WeChat icon and title.
VipChannel vipChannelOf(const QString& code) {
    if (code == QLatin1String("alipay"))
        return {QStringLiteral("assets/images/icon_vip_alpay.png"), QStringLiteral("支付宝支付")};
    if (code == QLatin1String("kvpay"))
        return {QStringLiteral("assets/images/icon_vip_kvpay.png"), QStringLiteral("墨舟钱包支付")};
    return {QStringLiteral("assets/images/icon_vip_wxpay.png"), QStringLiteral("微信支付")};
}

QString vipPaySuccessRoute() {
    return routeText(QStringLiteral("/factory/details/pay_successPage"),
                     {{QStringLiteral("title"), QStringLiteral("充值成功！")},
                      {QStringLiteral("hint"), QStringLiteral("可以在会员中心右上角“更多”查看开通记录")},
                      {QStringLiteral("fullBackground"), QStringLiteral("1")}});
}

VipCheckoutLogic::VipCheckoutLogic(QString label, QObject* parent)
    : Controller(parent), _label(std::move(label)) {}

void VipCheckoutLogic::onInit() {
    Controller::onInit();
    spawn(loadBalance());
    spawn(initData());
}

QCoro::Task<void> VipCheckoutLogic::initData() {
    const QPointer<VipCheckoutLogic> self(this);
    std::optional<VipGoodsModel> answer = co_await walletApi().vipGoods();
    if (!self)
        co_return;
    // A failed request is stored as nullopt, which drops the earlier plans. The selection is
    // rebuilt with them, so it never points at a plan from an older answer.
    _data = std::move(answer);
    _selected.reset();
    if (_data && _data->vipGoods && !_data->vipGoods->isEmpty())
        _selected = _data->vipGoods->first();
    // Runs after the plans and the selection are set, so it sees both; it also runs when the
    // request failed.
    dataLoaded();
    update(plansUpdate());
}

QCoro::Task<void> VipCheckoutLogic::loadBalance() {
    const QPointer<VipCheckoutLogic> self(this);
    const std::optional<KavriBalanceEntity> answer = co_await walletApi().getBalance();
    // Unlike the plans, a balance already known survives a failed request, and also an answer
    // whose amount does not parse.
    if (!self || !answer)
        co_return;
    if (const std::optional<Money> b = money::parse(answer->IncomeAmountCan)) {
        _balance = b;
        setLastWalletBalance(b);
    }
}

void VipCheckoutLogic::setVipGoods(const VipGoods& plan) {
    _selected = plan;
    update();
}

void VipCheckoutLogic::setRead(bool read) {
    _read = read;
    update();
}

void VipCheckoutLogic::setPayment(const QString& code) {
    _payment = code;
    update();
}

// Stores all three choices before checkout runs, because checkout reads the members and not its
// caller's values.
QCoro::Task<VipCheckoutStep> VipCheckoutLogic::updateAndCheckout(VipChoice choice) {
    _payment = choice.payment;
    _read = choice.read;
    _selected = choice.plan;
    update();
    VipCheckoutStep step = co_await checkout();
    co_return step;
}

QCoro::Task<VipCheckoutStep> VipCheckoutLogic::checkout() {
    // Tested first because the plan id test below dereferences _selected.
    if (!_selected)
        co_return VipCheckoutStep::NoPlan;
    if (!_read) {
        feedback().toast(QStringLiteral("请先同意会员协议"), ToastKind::Error);
        co_return VipCheckoutStep::NotTicked;
    }
    // A plan with a plan id can be paid by WeChat only: with "alipay" chosen it ends here, before
    // an order is made and without a toast.
    if (!_selected->PlanId.value_or(QString()).isEmpty() && _payment != QLatin1String("wxpay"))
        co_return VipCheckoutStep::NeedsWeChat;
    // Every code that is neither WeChat nor Alipay pays from the wallet.
    const QString payment = payChannelOf(_payment) ? _payment : QStringLiteral("kvpay");
    VipCheckoutStep step = co_await pay(*_selected, payment);
    co_return step;
}

// Both arguments are taken by value, so the plan being paid stays the same if the user selects
// another while the payment runs.
QCoro::Task<VipCheckoutStep> VipCheckoutLogic::pay(VipGoods plan, QString payment) {
    const PayChannel channel = payChannelOf(payment).value_or(PayChannel::Wallet);
    const QString planId = plan.PlanId.value_or(QString());
    PaymentOrder order;
    order.label = _label;
    order.channel = channel;
    const QString gid = plan.id.value_or(QString());
    // Captures copies and not the controller, so the flow can call it without relying on the
    // controller's lifetime.
    order.create = [gid, payment] { return walletApi().vipDeposit(gid, payment); };
    // An absent title reads "null".
    const QString title = ValueUtil::isEmptyString(plan.Title) ? QString() : *plan.Title;
    // For a plan without a title, a BookNumber of "B12" gives the name "会员套餐B12".
    order.name = [title](const OrderCreateEntity& created) {
        return title.isEmpty() ? QString(QStringLiteral("会员套餐") + created.BookNumber.value_or(QString()))
                               : title;
    };
    // A plan without a plan id sends "planid" as null.
    order.requestExtras.insert(QStringLiteral("planid"), planId.isEmpty() ? json::null() : QVariant(planId));
    // Both conditions are needed: a plan without a plan id is an ordinary WeChat payment.
    order.weChatContract = channel == PayChannel::WeChat && !planId.isEmpty();
    // The wallet is tested against the plan's price before an order exists.
    order.expectedTotal = money::parse(plan.Price);
    // Still nullopt when no balance has been read yet.
    order.walletBalance = _balance;
    order.successText = QStringLiteral("支付成功");
    order.walletToast = false;

    const QPointer<VipCheckoutLogic> self(this);
    PaymentOwner owner;
    owner.context = this;
    owner.guard = _guard;
    // Started here but awaited only after update(), so listeners redraw while the payment is
    // running; awaiting at once would delay that redraw until the end.
    QCoro::Task<PaymentOutcome> running = PaymentFlow::pay(owner, std::move(order));
    update(); // the pay buttons are held
    const PaymentOutcome outcome = co_await std::move(running);
    // The payment may finish after the controller is gone. The caller still learns the result, but
    // the toast, the updates and paySucceeded are skipped.
    if (!self)
        co_return outcome.paid() ? VipCheckoutStep::Paid : VipCheckoutStep::NotPaid;
    // Kept for unpaid outcomes too; an outcome without an order leaves the previous one in place.
    if (outcome.order)
        _lastOrder = outcome.order;
    if (outcome.end == PaymentEnd::WalletShort)
        feedback().toast(QStringLiteral("余额不足，请先充值"), ToastKind::Info);
    // Second redraw, now that the payment has ended, whether it was paid or not.
    update();
    if (!outcome.paid())
        co_return VipCheckoutStep::NotPaid;
    // Awaited, so the caller gets Paid only once this step has finished.
    co_await paySucceeded();
    co_return VipCheckoutStep::Paid;
}

VipPayOptions VipCheckoutLogic::payOptions(bool withBanner) const {
    VipPayOptions o;
    if (_data && _data->vipGoods)
        o.plans = *_data->vipGoods;
    // With nothing selected, the options carry a default-made plan.
    o.selected = _selected.value_or(VipGoods());
    if (withBanner && _data)
        o.banner = _data->depositAd;
    o.balance = _balance;
    o.payment = _payment;
    o.read = _read;
    return o;
}

} // namespace kavri

#include "moc_vip_checkout_logic.cpp"
