#include "kavri_app/pages/home/order/confirm/order_confirm_controller.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/models/kavri_balance_entity.h"
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/service/api_service_goods.h"
#include "kavri_app/service/api_service_orders.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

namespace {

// An amount text of the goods record; "0" for an absent one, nothing for one that is no amount.
std::optional<UnitPrice> priceOf(const std::optional<QString>& text) {
    if (ValueUtil::isEmptyString(text))
        return UnitPrice();
    return UnitPrice::parse(*text);
}

} // namespace

OrderConfirmController::OrderConfirmController(const RouteInfo& route)
    : gid(routeParameter(route, QStringLiteral("id"))) {}

void OrderConfirmController::onInit() {
    spawn(load());
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) { onEvent(e); });
}

QCoro::Task<void> OrderConfirmController::load() {
    const QPointer<OrderConfirmController> self(this);
    co_await pullData();
    if (self)
        co_await self->getBalance();
}

void OrderConfirmController::onClose() {
    _bus.cancel();
}

void OrderConfirmController::onEvent(const EventbusEntity& e) {
    if (e.is(u"address", u"doRefresh"))
        spawn(pullData());
    else if (e.is(u"recharge"))
        spawn(getBalance());
}

QCoro::Task<void> OrderConfirmController::pullData() {
    const QPointer<OrderConfirmController> self(this);
    // A load overtaken by a later one is dropped.
    const quint64 generation = ++_pulls;
    std::optional<MarketGoods> answer = co_await goodsApi().goodsInfoByColumn(gid);
    if (!self || generation != self->_pulls)
        co_return;
    self->goods = std::move(answer);
    self->setTotal(QStringLiteral("1"));
    std::optional<QList<AddressModel>> list = co_await accountSettingsApi().getShippingAddress();
    if (!self || generation != self->_pulls)
        co_return;
    self->addresses = std::move(list);
    self->setAddress(QString());
    ++self->loads;
    self->update();
}

QCoro::Task<void> OrderConfirmController::getBalance() {
    const QPointer<OrderConfirmController> self(this);
    const quint64 generation = ++_balances;
    const std::optional<KavriBalanceEntity> answer = co_await walletApi().getBalance();
    if (!self || generation != self->_balances || !answer)
        co_return;
    if (const std::optional<Money> balance = answer->balance()) {
        self->walletBalance = balance;
        self->update();
    }
}

std::optional<Money> OrderConfirmController::totalMoney() const {
    if (!goods)
        return Money();
    const bool buyerPaysFee = ValueUtil::orEmpty(goods->FeeType) == u"1";
    const std::optional<UnitPrice> unit = priceOf(buyerPaysFee ? goods->Price : goods->UPrice);
    bool ok = false;
    const qint64 copies = quantity.toLongLong(&ok);
    if (!unit || !ok)
        return std::nullopt;
    std::optional<Money> sum = unit->times(copies);
    // The shipping price is paid once, whatever the number of copies.
    if (sum && shipped()) {
        const std::optional<Money> ship =
            ValueUtil::isEmptyString(goods->ShipPrice) ? Money() : Money::parse(*goods->ShipPrice);
        if (!ship)
            return std::nullopt;
        if (*ship > Money())
            sum = sum->plus(*ship);
    }
    return sum;
}

void OrderConfirmController::setTotal(const QString& copies) {
    quantity = copies;
    const std::optional<Money> sum = totalMoney();
    // What is no amount shows as nothing to pay; the server prices the order itself.
    const Money shown = sum.value_or(Money());
    total = shown.text();
    totalYuan = shown.yuanPart();
    totalFen = shown.fenPart();
    update();
}

void OrderConfirmController::setAddress(const QString& id) {
    chosenAddressId = id;
    chosenAddress.reset();
    for (const AddressModel& a : addresses.value_or(QList<AddressModel>())) {
        if (chosenAddressId.isEmpty()) {
            if (ValueUtil::orEmpty(a.IsDefault) == u"1") {
                chosenAddress = a;
                chosenAddressId = ValueUtil::orEmpty(a.AId);
                break;
            }
        } else if (ValueUtil::orEmpty(a.AId) == chosenAddressId) {
            chosenAddress = a;
            break;
        }
    }
    if (!chosenAddress)
        chosenAddressId.clear();
    update();
}

void OrderConfirmController::minus() {
    const qint64 copies = quantity.toLongLong();
    if (copies - 1 <= 0)
        return;
    setTotal(QString::number(copies - 1));
}

void OrderConfirmController::plus() {
    setTotal(QString::number(quantity.toLongLong() + 1));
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
    return goods && ValueUtil::orEmpty(goods->ShipType) == u"0";
}

bool OrderConfirmController::quantityShown() const {
    return !(goods && ValueUtil::orEmpty(goods->Catetype) == u"1" &&
             ValueUtil::orEmpty(goods->PreSale) == u"1");
}

QCoro::Task<bool> OrderConfirmController::doCreateOrder(QString channel) {
    if (payState != u"1")
        co_return false;
    if (chosenAddressId.isEmpty() && shipped()) {
        feedback().toast(QStringLiteral("请选择收货地址"), ToastKind::Info);
        co_return false;
    }
    // The desktop pays with the wallet alone: an order for another channel would stay unpaid.
    if (channel != u"kvpay") {
        feedback().toast(QStringLiteral("桌面端暂不支持支付宝支付"), ToastKind::Info);
        co_return false;
    }
    const QPointer<OrderConfirmController> self(this);
    payState = QStringLiteral("2");
    update();
    const bool paid = co_await createAndPay(std::move(channel));
    if (!self)
        co_return paid;
    self->payState = QStringLiteral("1");
    self->update();
    co_return paid;
}

QCoro::Task<bool> OrderConfirmController::createAndPay(QString channel) {
    const QPointer<OrderConfirmController> self(this);
    QVariantMap order;
    order.insert(QStringLiteral("gid"), gid);
    order.insert(QStringLiteral("quantity"), quantity);
    order.insert(QStringLiteral("addrId"), shipped() ? chosenAddressId : QString());
    order.insert(QStringLiteral("payment"), channel);
    order.insert(QStringLiteral("remark"), QString());
    std::optional<OrderCreateEntity> created = co_await ordersApi().doCreateOrder(order);
    if (!self)
        co_return false;
    self->createdOrder = created;
    // A missing book number reads "null": there is no order the wallet could pay.
    if (!created || ValueUtil::isEmptyString(created->BookNumber))
        co_return false;
    const std::optional<Money> due =
        ValueUtil::isEmptyString(created->TotalPay) ? std::nullopt : Money::parse(*created->TotalPay);
    if (!due || due->isZero() || due->isNegative()) {
        feedback().toast(QStringLiteral("商品价格不符合规格"), ToastKind::Info);
        co_return false;
    }
    const QString bookNumber = *created->BookNumber;
    const std::optional<bool> paid = co_await walletApi().doKvpay(bookNumber);
    if (!self)
        co_return false;
    // Paid or refused, the order exists: its detail shows where it stands.
    Q_EMIT self->leave(QStringLiteral("/mine/orders/detail?id=") + bookNumber +
                       QStringLiteral("&from=confirm"));
    co_return paid.value_or(false);
}

} // namespace kavri
