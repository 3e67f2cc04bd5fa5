/*
 * Loads a goods item, the shipping addresses and the wallet balance, keeps the total in step with
 * the number of copies, and turns the choice into a paid order. Changes of quantity go through
 * setTotal(), which recomputes the total from the goods, and the address is settled by
 * setAddress() against the loaded list. Bus events repeat the matching load. Since loads can
 * overlap, counters let the latest one win. doCreateOrder() checks the address, hands the payment
 * flow an order from paymentOrder(), and stores what came of it.
 */
#include "kavri_app/pages/home/order/confirm/order_confirm_controller.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/manager/payment/wallet_balance.h"
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/service/api_service_goods.h"
#include "kavri_app/service/api_service_orders.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

namespace {

// An amount text of the goods record; nothing for an absent one and for one that is no amount or
// below zero (logged once, as every amount on show): no price is no "0.00" to pay.
std::optional<UnitPrice> priceOf(const Amount& text) {
    if (!money::shown(text))
        return std::nullopt;
    return money::unitPrice(text);
}

} // namespace

OrderConfirmController::OrderConfirmController(const RouteInfo& route)
    : gid(routeParameter(route, QStringLiteral("id"))) {}

void OrderConfirmController::onInit() {
    spawn(load());
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) { onEvent(e); });
}

// The balance is read after the goods and addresses, and not at all if the page has gone by then.
QCoro::Task<void> OrderConfirmController::load() {
    const QPointer<OrderConfirmController> self(this);
    co_await pullData();
    if (self)
        co_await self->getBalance();
}

void OrderConfirmController::onClose() {
    _bus.cancel();
}

// A changed address repeats the whole of pullData(), so the goods are fetched anew, the quantity
// goes back to one copy and the default address is picked again.
void OrderConfirmController::onEvent(const EventbusEntity& e) {
    if (e.is(EventKind::addressRefresh))
        spawn(pullData());
    else if (e.is(EventKind::recharge))
        spawn(getBalance());
}

QCoro::Task<void> OrderConfirmController::pullData() {
    const QPointer<OrderConfirmController> self(this);
    // A load overtaken by a later one is dropped.
    const quint64 generation = ++_pulls;
    std::optional<MarketGoods> answer = co_await goodsApi().goodsInfoByColumn(gid);
    // Checked after both waits, as either can be overtaken. If load 1 is still waiting when an
    // address event starts load 2, _pulls is 2 and load 1 leaves without touching anything.
    if (!self || generation != self->_pulls)
        co_return;
    self->_goods = std::move(answer);
    // Needs the goods stored just before. The total is set here, ahead of the second wait, so the
    // price need not wait for the addresses.
    self->setTotal(QStringLiteral("1"));
    std::optional<QList<AddressModel>> list = co_await accountSettingsApi().getShippingAddress();
    if (!self || generation != self->_pulls)
        co_return;
    self->_addresses = std::move(list);
    self->setAddress(QString());
    self->update();
    Q_EMIT self->loaded();
}

QCoro::Task<void> OrderConfirmController::getBalance() {
    const QPointer<OrderConfirmController> self(this);
    const quint64 generation = ++_balances;
    const std::optional<Money> balance = co_await readWalletBalance();
    // A balance that could not be read leaves the previous one in place.
    if (!self || generation != self->_balances || !balance)
        co_return;
    self->_walletBalance = balance;
    self->update();
}

// Nothing is returned when the goods are absent, the quantity is no whole number, or a needed
// price is no amount. With a unit price of 12.50, three copies and shipping of 8.00, the sum is
// 37.50 + 8.00 = 45.50.
std::optional<Money> OrderConfirmController::totalMoney() const {
    if (!_goods)
        return std::nullopt;
    // "FeeType" decides which of the two prices the buyer is charged: "1" takes Price, anything
    // else UPrice.
    const bool buyerPaysFee = ValueUtil::orEmpty(_goods->FeeType) == u"1";
    const std::optional<UnitPrice> unit = priceOf(buyerPaysFee ? _goods->Price : _goods->UPrice);
    bool ok = false;
    const qint64 copies = _quantity.toLongLong(&ok);
    if (!unit || !ok)
        return std::nullopt;
    std::optional<Money> sum = unit->times(copies);
    // The shipping price is paid once, whatever the number of copies.
    if (sum && shipped()) {
        // A missing shipping price counts as zero, but one that is present and no amount voids the
        // whole total, so that goods are not offered without their shipping cost.
        const std::optional<Money> ship =
            money::isMissing(_goods->ShipPrice) ? Money() : money::shown(_goods->ShipPrice);
        if (!ship)
            return std::nullopt;
        if (*ship > Money())
            sum = sum->plus(*ship);
    }
    return sum;
}

void OrderConfirmController::setTotal(const QString& copies) {
    // Stored first, because totalMoney() reads the quantity from the member.
    _quantity = copies;
    const std::optional<Money> sum = totalMoney();
    // A price that is no amount shows no total, and nothing can be paid against it.
    _total = sum ? sum->text() : QString();
    _totalYuan = sum ? sum->yuanPart() : QString();
    _totalFen = sum ? sum->fenPart() : QString();
    update();
}

void OrderConfirmController::setAddress(const QString& id) {
    _chosenAddressId = id;
    _chosenAddress.reset();
    // With an empty id the first address marked as default wins and its id is taken over; with an
    // id given, the address carrying it is looked up. A list that was not loaded is walked as an
    // empty one.
    for (const AddressModel& a : _addresses.value_or(QList<AddressModel>())) {
        if (_chosenAddressId.isEmpty()) {
            if (ValueUtil::orEmpty(a.IsDefault) == u"1") {
                _chosenAddress = a;
                _chosenAddressId = ValueUtil::orEmpty(a.AId);
                break;
            }
        } else if (ValueUtil::orEmpty(a.AId) == _chosenAddressId) {
            _chosenAddress = a;
            break;
        }
    }
    // An unknown id, or no default in the list, leaves both the address and its id empty.
    // doCreateOrder() relies on this to notice that no address is chosen.
    if (!_chosenAddress)
        _chosenAddressId.clear();
    update();
}

void OrderConfirmController::minus() {
    const qint64 copies = _quantity.toLongLong();
    // One copy is the least. Text that is no number reads as 0 and is left as it stands.
    if (copies - 1 <= 0)
        return;
    setTotal(QString::number(copies - 1));
}

void OrderConfirmController::plus() {
    setTotal(QString::number(_quantity.toLongLong() + 1));
}

void OrderConfirmController::typed(const QString& text) {
    if (text.isEmpty()) {
        feedback().toast(QStringLiteral("数量不能为空"), ToastKind::Info);
        setTotal(QStringLiteral("1"));
        return;
    }
    setTotal(text);
}

bool OrderConfirmController::shipped() const {
    return _goods && ValueUtil::orEmpty(_goods->ShipType) == u"0";
}

// True as long as the goods are not loaded; the row goes away only when both "Catetype" and
// "PreSale" are "1".
bool OrderConfirmController::quantityShown() const {
    return !(_goods && ValueUtil::orEmpty(_goods->Catetype) == u"1" &&
             ValueUtil::orEmpty(_goods->PreSale) == u"1");
}

PaymentOrder OrderConfirmController::paymentOrder(PayChannel channel) const {
    PaymentOrder order;
    order.label = QStringLiteral("墨舟集市商品");
    order.channel = channel;
    // Collected now and captured by value, so the order is created with the quantity and address
    // of this moment even if they change later. Goods that are not shipped send an empty address
    // id.
    const QVariantMap params{{QStringLiteral("gid"), gid},
                             {QStringLiteral("quantity"), _quantity},
                             {QStringLiteral("addrId"), shipped() ? _chosenAddressId : QString()},
                             {QStringLiteral("payment"), payChannelCode(channel)},
                             {QStringLiteral("remark"), QString()}};
    order.create = [params] { return ordersApi().doCreateOrder(params); };
    const std::optional<QString> title = _goods ? _goods->Title : std::nullopt;
    order.name = [title](const OrderCreateEntity& created) {
        return !ValueUtil::isEmptyString(title)
                   ? *title
                   : QString(QStringLiteral("墨舟集市商品") + created.BookNumber.value_or(QString()));
    };
    order.badTotalText = QStringLiteral("商品价格不符合规格");
    // Only a wallet payment carries the total shown to the user and the last known balance; the
    // other channel leaves both unset.
    if (channel == PayChannel::Wallet) {
        order.expectedTotal = totalMoney();
        order.walletBalance = _walletBalance;
    }
    order.orderRoute = [](const QString& bookNumber) -> QString {
        return QStringLiteral("/mine/orders/detail?id=") + bookNumber + QStringLiteral("&from=confirm");
    };
    // Paid or not, the order exists once it was made: its detail shows where it stands.
    order.leaveAfterFailure = true;
    return order;
}

QCoro::Task<bool> OrderConfirmController::doCreateOrder(QString channel) {
    if (_guard.busy())
        co_return false;
    // The address is required only for shipped goods; others go straight on to the payment.
    if (_chosenAddressId.isEmpty() && shipped()) {
        feedback().toast(QStringLiteral("请选择收货地址"), ToastKind::Info);
        co_return false;
    }
    const std::optional<PayChannel> chosen = payChannelOf(channel);
    if (!chosen)
        co_return false;
    const QPointer<OrderConfirmController> self(this);
    PaymentOwner owner;
    owner.context = this;
    owner.guard = _guard;
    owner.leave = [self](const QString& route) {
        if (self)
            Q_EMIT self->leave(route);
    };
    // Set before the wait and put back to "1" after it, whatever the outcome, so the page can show
    // that a payment is running.
    _payState = QStringLiteral("2");
    update();
    const PaymentOutcome outcome = co_await PaymentFlow::pay(owner, paymentOrder(*chosen));
    if (!self)
        co_return outcome.paid();
    self->_payState = QStringLiteral("1");
    // An outcome without an order clears the stored one only if it ended as NoOrder; other endings
    // keep the order known from before.
    if (outcome.order || outcome.end == PaymentEnd::NoOrder)
        self->_createdOrder = outcome.order;
    // The flow keeps the balance a wallet payment left.
    if (outcome.paid() && *chosen == PayChannel::Wallet && lastWalletBalance())
        self->_walletBalance = lastWalletBalance();
    self->update();
    // Emitted last, so whoever handles it finds the pay state idle and the followers already
    // updated.
    if (outcome.end == PaymentEnd::WalletShort)
        Q_EMIT self->walletShort();
    co_return outcome.paid();
}

} // namespace kavri

#include "moc_order_confirm_controller.cpp"
