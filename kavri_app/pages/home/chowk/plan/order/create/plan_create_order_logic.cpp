/*
 * Holds the state of the checkout: the offer, the wallet balance and the chosen way to pay, and
 * runs the payment from them. The offer and the balance load side by side and may arrive in either
 * order, each with its own update. The pay mode decides both the amount and the node id, so what
 * the member sees and what is ordered follow from one choice. doCreateOrder() hands the order to
 * the payment flow, whose leave callback emits paid().
 */
#include "kavri_app/pages/home/chowk/plan/order/create/plan_create_order_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/manager/payment/wallet_balance.h"
#include "kavri_app/service/api_service_plans.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

namespace {

// Folds no offer, no node list and an empty list into one empty result. Later nodes are not
// considered for payment here.
std::optional<ChoosePlanNode> firstPlanNode(const std::optional<ChoosePlanModel>& offer) {
    if (!offer || !offer->Nodes || offer->Nodes->isEmpty())
        return std::nullopt;
    return offer->Nodes->first();
}

} // namespace

PlanCreateOrderLogic::PlanCreateOrderLogic(const RouteInfo& route)
    : _id(routeParameter(route, QStringLiteral("id"))) {}

QString PlanCreateOrderLogic::tagFor(const RouteInfo& route) {
    return detailTagOf(QStringLiteral("PlanCreateOrderLogic"), route);
}

void PlanCreateOrderLogic::onInit() {
    spawn(choosePlan());
    // A recharge makes the balance held here out of date. The subscription is kept because
    // onClose() needs it to unsubscribe.
    _events = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::recharge))
            spawn(getBalance());
    });
    // The last known balance stands in until the reading started below replaces it.
    _balance = lastWalletBalance();
    spawn(getBalance());
}

void PlanCreateOrderLogic::onClose() {
    EventBusUtils::instance().off(_events);
}

QCoro::Task<void> PlanCreateOrderLogic::choosePlan() {
    const QPointer<PlanCreateOrderLogic> self(this);
    // The copy lives in the coroutine, so the id outlasts the controller if the page closes during
    // the request.
    const QString id = _id;
    std::optional<ChoosePlanModel> answer = co_await plansApi().choosePlan(id);
    if (!self)
        co_return;
    self->_offer = std::move(answer);
    // Set after a failed answer too; the offer is then empty and canConfirm() stays false.
    self->_offerLoaded = true;
    self->update();
}

QCoro::Task<void> PlanCreateOrderLogic::getBalance() {
    const QPointer<PlanCreateOrderLogic> self(this);
    auto reading = readWalletBalance();
    const std::optional<Money> read = co_await std::move(reading);
    // A reading that failed keeps the earlier balance and sends no update.
    if (self && read) {
        self->_balance = read;
        self->update({kBalanceUpdate});
    }
}

void PlanCreateOrderLogic::setPayMode(const QString& mode) {
    // The mode already chosen causes no update, and "node" is refused until the offer has arrived
    // with at least one node.
    if (mode == _payMode || (mode == QLatin1String("node") && !firstPlanNode(_offer)))
        return;
    _payMode = mode;
    update({kPayModeUpdate});
}

std::optional<Money> PlanCreateOrderLogic::nodeAmount() const {
    const std::optional<ChoosePlanNode> node = firstPlanNode(_offer);
    return node ? money::shown(node->Amount) : Money();
}

std::optional<Money> PlanCreateOrderLogic::getCurrentAmount() const {
    if (_payMode == QLatin1String("node"))
        return nodeAmount();
    // A missing offer gives zero, not an empty result, so testing the amount alone does not catch
    // it; callers test the offer first.
    return _offer ? money::shown(_offer->Amount) : Money();
}

QString PlanCreateOrderLogic::unreadableFeeText() {
    return QStringLiteral("稿酬金额无法读取，暂不能支付，请稍后重试");
}

QString PlanCreateOrderLogic::nodeAmountText() const {
    return money::shortWithSign(u"¥", nodeAmount());
}

QString PlanCreateOrderLogic::fullAmountText() const {
    return money::shownAsSentWith(u"¥", _offer ? _offer->Amount : Amount());
}

QString PlanCreateOrderLogic::nodeId() const {
    // With nodes "7" and "8", paying in full gives "0" and paying by node gives "7".
    if (_payMode != QLatin1String("node"))
        return QStringLiteral("0");
    const std::optional<ChoosePlanNode> node = firstPlanNode(_offer);
    return node ? ValueUtil::orEmpty(node->id) : QStringLiteral("0");
}

QCoro::Task<PaymentOutcome> PlanCreateOrderLogic::doCreateOrder(QString channel) {
    const std::optional<PayChannel> payChannel = payChannelOf(channel);
    // No offer, no sheet amount: nothing may be charged at an amount the user never saw.
    if (!payChannel || !_offer)
        co_return PaymentOutcome{PaymentEnd::NoOrder, std::nullopt, false};
    // A fee that came as no amount is charged at no amount the user could see.
    if (!getCurrentAmount()) {
        feedback().toast(unreadableFeeText(), ToastKind::Info);
        co_return PaymentOutcome{PaymentEnd::NoOrder, std::nullopt, false};
    }
    // Both ids are fixed now and captured by value: the flow calls create on its own time, and a
    // pay mode changed by then must not alter which node is ordered.
    const QString id = _id;
    const QString nid = nodeId();
    PaymentOrder order;
    order.label = QStringLiteral("企划订单");
    order.channel = *payChannel;
    order.create = [id, nid, channel] { return plansApi().doPayPlan(id, nid, channel); };
    order.name = [](const OrderCreateEntity& o) {
        return QString(QStringLiteral("企划订单") + ValueUtil::orEmpty(o.BookNumber));
    };
    order.badTotalText = QStringLiteral("商品价格不符合规格");
    // Only a wallet payment carries the amount shown and the balance last read; on another channel
    // both fields stay as they were built.
    if (*payChannel == PayChannel::Wallet) {
        order.expectedTotal = getCurrentAmount();
        order.walletBalance = _balance;
    }
    order.successText = QStringLiteral("支付成功");
    const QPointer<PlanCreateOrderLogic> self(this);
    PaymentOwner owner;
    owner.context = this;
    owner.guard = _guard;
    // The flow may outlive the page, so the signal is sent only while the controller exists.
    owner.leave = [self](const QString&) {
        if (self)
            Q_EMIT self->paid();
    };
    // A QCoro task starts running when it is called, so the payment is under way before update()
    // lets the page read payBusy() again. Awaiting it first would hold that update back until the
    // payment had ended.
    QCoro::Task<PaymentOutcome> paying = PaymentFlow::pay(owner, std::move(order));
    update();
    PaymentOutcome outcome = co_await std::move(paying);
    if (self) {
        // After a payment, or when the wallet proved too short, the balance held here can no
        // longer be relied on.
        if (outcome.paid() || outcome.end == PaymentEnd::WalletShort)
            spawn(self->getBalance());
        self->update();
    }
    co_return outcome;
}

} // namespace kavri

#include "moc_plan_create_order_logic.cpp"
