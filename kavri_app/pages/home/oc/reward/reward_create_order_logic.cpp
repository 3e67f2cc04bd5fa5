/*
 * Turns the route's gift parameters and a typed or stepped quantity into one payment order. The
 * quantity is kept twice, as the number total() multiplies and as the text the field shows, and
 * both are set before update() tells the page. rewardCreateOrder() copies what the order needs,
 * hands it to PaymentFlow::pay() and stores the order that comes back. The coroutines hold a
 * QPointer to this object and touch its members after a wait only while it still exists.
 */
#include "kavri_app/pages/home/oc/reward/reward_create_order_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/manager/payment/wallet_balance.h"
#include "kavri_app/service/api_service_oc.h"
#include "kavri_app/utils/event_bus/eventbus_entity.h"

#include <QPointer>

namespace kavri {

namespace {

// Where a paid gift lands: the shared success page with its own heading and hint.
QString giftPaidRoute(const QString&) {
    return QStringLiteral("/factory/details/pay_successPage");
}

} // namespace

// At most five ASCII digits keep the value between 0 and 99999, so toLongLong() cannot overflow.
// "007" gives 7 and "0" gives 0, while "-3" and "123456" give nothing.
std::optional<qint64> giftQuantityOf(const QString& typed) {
    if (typed.isEmpty())
        return 1;
    if (typed.size() > RewardCreateOrderLogic::kQuantityDigits)
        return std::nullopt;
    for (const QChar c : typed)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return typed.toLongLong();
}

RewardCreateOrderLogic::RewardCreateOrderLogic(const RouteInfo& route)
    : _id(routeParameter(route, QStringLiteral("id"))),
      _banner(routeParameter(route, QStringLiteral("banner"))),
      _title(routeParameter(route, QStringLiteral("title"))),
      _price(routeParameter(route, QStringLiteral("price"))) {}

QString RewardCreateOrderLogic::tagFor(const RouteInfo& route) {
    return detailTagOf(QStringLiteral("RewardCreateOrderLogic"), route);
}

void RewardCreateOrderLogic::onInit() {
    spawn(getBalance());
}

QCoro::Task<void> RewardCreateOrderLogic::getBalance() {
    QPointer<RewardCreateOrderLogic> self(this);
    auto reading = readWalletBalance();
    const std::optional<Money> read = co_await std::move(reading);
    if (self && read) {
        self->_balance = read;
        self->update();
    }
}

std::optional<Money> RewardCreateOrderLogic::unitPrice() const {
    const std::optional<UnitPrice> price = UnitPrice::parse(_price);
    if (!price)
        return std::nullopt;
    return price->rounded();
}

// Multiplies the parsed unit price itself, not the rounded amount from unitPrice(), so rounding
// for display does not enter the total.
std::optional<Money> RewardCreateOrderLogic::total() const {
    const std::optional<UnitPrice> price = UnitPrice::parse(_price);
    return price ? price->times(_quantity) : std::nullopt;
}

// Checks no range itself: increase() and decrease() test their bounds before calling it.
void RewardCreateOrderLogic::setQuantity(qint64 quantity) {
    _quantity = quantity;
    _quantityText = QString::number(quantity);
    update();
}

void RewardCreateOrderLogic::increase() {
    // The field holds five digits: one more than 99999 could not be shown.
    if (_quantity >= 99999)
        return;
    setQuantity(_quantity + 1);
}

void RewardCreateOrderLogic::decrease() {
    if (_quantity > 1)
        setQuantity(_quantity - 1);
}

void RewardCreateOrderLogic::typeQuantity(const QString& typed) {
    const std::optional<qint64> quantity = giftQuantityOf(typed);
    if (!quantity) {
        update(); // the field goes back to what it showed
        return;
    }
    _quantity = *quantity;
    // Leading zeros stay in the text: "007" counts as 7 but still shows as typed, so the page need
    // not rewrite the field under the cursor.
    _quantityText = typed.isEmpty() ? QStringLiteral("1") : typed;
    update();
}

QCoro::Task<PaymentOutcome> RewardCreateOrderLogic::rewardCreateOrder(QString channel) {
    // An unknown channel ends here, before _payment changes or an order is made.
    const std::optional<PayChannel> payChannel = payChannelOf(channel);
    if (!payChannel)
        co_return PaymentOutcome{PaymentEnd::NoOrder, std::nullopt, false};
    _payment = channel;
    const QString gid = _id;
    const QString quantity = QString::number(_quantity);
    const QString title = _title;
    PaymentOrder order;
    order.label = QStringLiteral("购买礼物");
    order.channel = *payChannel;
    // The order's callbacks capture copies, so they need nothing from this object when the flow
    // runs them.
    order.create = [gid, channel, quantity] { return ocApi().rewardCreateOrder(gid, channel, quantity); };
    order.name = [title](const OrderCreateEntity&) { return title; };
    order.badTotalText = QStringLiteral("价格不符合规格");
    if (*payChannel == PayChannel::Wallet) {
        // Tested again now, against the total the page shows.
        order.expectedTotal = total();
        order.walletBalance = _balance;
    }
    order.walletToast = false;
    order.successEvent = EventbusEntity::of(EventKind::rewardOrder, QStringLiteral("1"));
    order.orderRoute = &giftPaidRoute;
    PaymentOwner owner;
    owner.context = this;
    owner.guard = _guard;
    // The purchase page closes before the success page opens.
    owner.leave = [](const QString& route) {
        navigation().back();
        navigation().toNamed(route);
    };
    const QPointer<RewardCreateOrderLogic> self(this);
    // A QCoro task starts running at the call, so the update() below comes after the flow has
    // begun and lets the page redraw from payBusy().
    QCoro::Task<PaymentOutcome> paying = PaymentFlow::pay(owner, std::move(order));
    update();
    PaymentOutcome outcome = co_await std::move(paying);
    if (self) {
        self->_order = outcome.order;
        self->update();
    }
    co_return outcome;
}

} // namespace kavri

#include "moc_reward_create_order_logic.cpp"
