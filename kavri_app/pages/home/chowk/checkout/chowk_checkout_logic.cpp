#include "kavri_app/pages/home/chowk/checkout/chowk_checkout_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/manager/payment/wallet_balance.h"
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/service/api_service_goods.h"
#include "kavri_app/service/api_service_orders.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/stock_quantity.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

namespace {

bool isText(const std::optional<QString>& value, QLatin1String text) {
    return value && *value == text;
}

QVariantMap goodsOrderParams(const QString& _goodsId, const QString& _quantity, const QString& _addressId,
                             const QString& channel, const QString& _skuId) {
    return {{QStringLiteral("gid"), _goodsId},      {QStringLiteral("quantity"), _quantity},
            {QStringLiteral("addrId"), _addressId}, {QStringLiteral("payment"), channel},
            {QStringLiteral("skuId"), _skuId},      {QStringLiteral("remark"), QString()}};
}

QString goodsOrderRoute(const QString& bookNumber) {
    return routeText(
        QStringLiteral("/mine/orders/detail"),
        {{QStringLiteral("id"), bookNumber}, {QStringLiteral("from"), QStringLiteral("confirm")}});
}

} // namespace

ChowkCheckoutLogic::ChowkCheckoutLogic(QString id) : _goodsId(std::move(id)) {}

std::unique_ptr<ChowkCheckoutLogic> ChowkCheckoutLogic::fromRoute(const RouteInfo& route) {
    return std::make_unique<ChowkCheckoutLogic>(routeParameter(route, QStringLiteral("id")));
}

void ChowkCheckoutLogic::onInit() {
    spawn(pullData());
    spawn(getBalance());
    _events = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::addressRefresh))
            spawn(pullData());
        else if (e.is(EventKind::recharge))
            spawn(getBalance());
    });
}

void ChowkCheckoutLogic::onClose() {
    EventBusUtils::instance().off(_events);
}

bool ChowkCheckoutLogic::hasSkus() const {
    return _info && _info->Skus && !_info->Skus->isEmpty();
}

bool ChowkCheckoutLogic::ships() const {
    return _info && isText(_info->ShipType, QLatin1String("0"));
}

bool ChowkCheckoutLogic::isVirtual() const {
    return _info && isText(_info->Catetype, QLatin1String("1"));
}

std::optional<qint64> ChowkCheckoutLogic::quantityBound() const {
    if (!_info)
        return std::nullopt;
    if (hasSkus())
        return _sku ? stockBound(_sku->stockNum) : std::nullopt;
    return stockBound(_info->overNum);
}

qint64 ChowkCheckoutLogic::quantityValue() const {
    return clampQuantity(_quantity, std::nullopt);
}

QCoro::Task<void> ChowkCheckoutLogic::pullData() {
    const QPointer<ChowkCheckoutLogic> self(this);
    const QString id = _goodsId;
    std::optional<ChowkCheckoutInfoEntity> loaded = co_await goodsApi().getChowkCheckoutInfo(id);
    if (!self)
        co_return;
    self->_info = std::move(loaded);
    if (self->hasSkus()) {
        // A sold-out SKU is never kept chosen: its price is not on offer.
        self->_sku = self->_info->firstAvailableSku();
        self->_skuId = self->_sku ? ValueUtil::orEmpty(self->_sku->id) : QString();
    } else {
        self->_sku.reset();
        self->_skuId.clear();
    }
    // A reload (after an address change) keeps the quantity and prices it, within the stock.
    self->setTotal(self->_quantity);
    std::optional<QList<AddressModel>> list = co_await accountSettingsApi().getShippingAddress();
    if (!self)
        co_return;
    self->_addresses = list.value_or(QList<AddressModel>());
    self->setAddress(QString());
    Q_EMIT self->loaded();
}

QCoro::Task<void> ChowkCheckoutLogic::getBalance() {
    const QPointer<ChowkCheckoutLogic> self(this);
    const std::optional<Money> balance = co_await readWalletBalance();
    if (self && balance) {
        self->_walletBalance = balance;
        self->update({kBalance});
    }
}

void ChowkCheckoutLogic::setAddress(const QString& id) {
    _addressId = id;
    for (const AddressModel& a : std::as_const(_addresses)) {
        if (_addressId.isEmpty()) {
            if (isText(a.IsDefault, QLatin1String("1"))) {
                _address = a;
                _addressId = ValueUtil::orEmpty(a.AId);
            }
        } else if (ValueUtil::orEmpty(a.AId) == _addressId) {
            _address = a;
        }
    }
    update({kAddress});
}

std::optional<Money> ChowkCheckoutLogic::getTotal() const {
    if (!_info)
        return std::nullopt;
    const bool buyerPaysFee = isText(_info->FeeType, QLatin1String("1"));
    Amount price;
    if (hasSkus() && _sku)
        price = buyerPaysFee ? _sku->price : _sku->uPrice;
    else
        price = buyerPaysFee ? _info->Price : _info->UPrice;
    // A price below 0 is no price, and a freight that came as no amount leaves the total unknown:
    // neither is figured into a total the buyer would be charged.
    const std::optional<UnitPrice> unit = money::isMissing(price) ? std::nullopt : money::unitPrice(price);
    if (!unit || *unit < UnitPrice())
        return std::nullopt;
    std::optional<Money> total = unit->times(quantityValue());
    if (!total)
        return std::nullopt;
    if (ships() && !money::isMissing(_info->ShipPrice)) {
        const std::optional<Money> freight = money::shown(_info->ShipPrice);
        if (!freight)
            return std::nullopt;
        total = total->plus(*freight);
    }
    return total;
}

void ChowkCheckoutLogic::setTotal(const QString& quantityText) {
    _quantity = QString::number(clampQuantity(quantityText, quantityBound()));
    const std::optional<Money> total = getTotal();
    _totalText = total ? total->text() : QString();
    _totalInteger = total ? total->yuanPart() : QString();
    _totalDecimal = total ? total->fenPart() : QString();
    update();
}

void ChowkCheckoutLogic::setSku(const ChowkGoodsSku& chosen) {
    if (isText(chosen.stockNum, QLatin1String("0")))
        return; // sold out: not on offer
    _sku = chosen;
    _skuId = ValueUtil::orEmpty(chosen.id);
    setTotal(_quantity);
}

void ChowkCheckoutLogic::addQuantity() {
    setTotal(QString::number(quantityValue() + 1));
}

void ChowkCheckoutLogic::subtractQuantity() {
    if (quantityValue() > 1)
        setTotal(QString::number(quantityValue() - 1));
}

PaymentOrder ChowkCheckoutLogic::paymentOrder(PayChannel channel) const {
    PaymentOrder order;
    order.label = QStringLiteral("墨舟集市商品");
    order.channel = channel;
    const QVariantMap params = goodsOrderParams(_goodsId, _quantity, ships() ? _addressId : QString(),
                                                payChannelCode(channel), _skuId);
    order.create = [params] { return ordersApi().doCreateOrder(params); };
    const std::optional<QString> title = _info ? _info->Title : std::nullopt;
    order.name = [title](const OrderCreateEntity& created) {
        return title && *title != QLatin1String("null")
                   ? *title
                   : QString(QStringLiteral("墨舟集市商品") + created.BookNumber.value_or(QString()));
    };
    order.badTotalText = QStringLiteral("商品价格不符合规格");
    if (channel == PayChannel::Wallet) {
        order.expectedTotal = getTotal();
        order.walletBalance = _walletBalance;
    }
    order.orderRoute = &goodsOrderRoute;
    // An order that was made but not paid is shown too: the buyer can pay it from there.
    order.leaveAfterFailure = true;
    return order;
}

QCoro::Task<PaymentOutcome> ChowkCheckoutLogic::doCreateOrder(QString channel) {
    const std::optional<PayChannel> chosen = payChannelOf(channel);
    if (!chosen || !payEnabled())
        co_return PaymentOutcome{PaymentEnd::Busy, std::nullopt, false};
    if (ships() && _addressId.isEmpty()) {
        feedback().toast(QStringLiteral("请选择收货地址"), ToastKind::Info);
        co_return PaymentOutcome{PaymentEnd::NoOrder, std::nullopt, false};
    }
    const QPointer<ChowkCheckoutLogic> self(this);
    PaymentOwner owner;
    owner.context = this;
    owner.guard = _guard;
    owner.leave = [](const QString& route) { replacePanelPageThenGo(route); };
    QCoro::Task<PaymentOutcome> payment = PaymentFlow::pay(owner, paymentOrder(*chosen));
    update(); // the pay bar turns grey
    PaymentOutcome outcome = co_await std::move(payment);
    if (self)
        self->update();
    co_return outcome;
}

} // namespace kavri

#include "moc_chowk_checkout_logic.cpp"
