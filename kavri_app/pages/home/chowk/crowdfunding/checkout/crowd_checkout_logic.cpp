/*
 * Keeps what the backer has chosen in a crowdfunding checkout and turns it into one paid order.
 * onInit() has to run first: it orders the tiers, gives each a quantity and starts loading the
 * address and the balance. The setters change one value and call update(), while totals, address
 * need and stock limits are derived afresh from the selected tier at each call. orderCrowds()
 * checks that state, copies it into a PaymentOrder and hands it to PaymentFlow. Work that resumes
 * after a wait reaches the controller through a QPointer, as the sheet may have closed meanwhile.
 */
#include "kavri_app/pages/home/chowk/crowdfunding/checkout/crowd_checkout_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/manager/payment/payment_flow.h"
#include "kavri_app/manager/payment/wallet_balance.h"
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/service/api_service_crowds.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/stock_quantity.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

namespace {

// Keeps a missing value apart from an empty one: an absent or null key gives nothing, "" gives a
// present empty text, and the number 5 gives "5".
std::optional<QString> mapText(const QVariantMap& map, const char* key) {
    const QVariant v = map.value(QLatin1String(key));
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toString();
}

// Only the text "1" marks the free-support tier. A missing flag or any other text makes it a
// paying tier.
bool tierIsFree(const CrowdTier& t) {
    return t.IsConsignment && *t.IsConsignment == QLatin1String("1");
}

QString crowdOrderRoute(const QString& bookNumber) {
    return routeText(QStringLiteral("/chowk/crowdfunding/orderDetail"),
                     {{QStringLiteral("id"), bookNumber}, {QStringLiteral("timeTag"), currentTimeTag()}});
}

// All five keys are always present, and a value that does not apply is empty text. A free tier
// with 20 entered sends amount "20" and addrId "", while a shipped tier sends its address id and
// amount "".
QVariantMap crowdOrderParams(const QString& gid, int quantity, const QString& addrId, const QString& payment,
                             const QString& amount) {
    QVariantMap p;
    p.insert(QStringLiteral("gid"), gid);
    p.insert(QStringLiteral("quantity"), quantity);
    p.insert(QStringLiteral("addrId"), addrId);
    p.insert(QStringLiteral("payment"), payment);
    p.insert(QStringLiteral("amount"), amount);
    return p;
}

} // namespace

CrowdTier crowdTierFromMap(const QVariantMap& map) {
    CrowdTier t;
    t.id = mapText(map, "id");
    t.Title = mapText(map, "Title");
    t.Description = mapText(map, "Description");
    t.Price = mapText(map, "Price");
    t.StartTime = mapText(map, "StartTime");
    t.StartTimeTitle = mapText(map, "StartTimeTitle");
    t.StockNum = mapText(map, "StockNum");
    t.ShipType = mapText(map, "ShipType");
    t.Banner = mapText(map, "Banner");
    t.IsConsignment = mapText(map, "IsConsignment");
    return t;
}

CrowdCheckoutLogic::CrowdCheckoutLogic(QList<CrowdTier> t, QString refund)
    : _tiers(std::move(t)), _refundEndTime(std::move(refund)) {}

void CrowdCheckoutLogic::onInit() {
    moveSingleCItemToEnd();
    // Quantities match tiers by position, so a later reorder of _tiers would give counts to the
    // wrong tier. The free tier is therefore moved before this line.
    _quantities = QList<int>(_tiers.size(), 1);
    // An address change or a recharge elsewhere reloads just the matching value while the sheet is
    // open. onClose() ends the subscription.
    _events = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::addressRefresh))
            spawn(loadAddress());
        else if (e.is(EventKind::recharge))
            spawn(getBalance());
    });
    spawn(loadAddress());
    spawn(getBalance());
}

void CrowdCheckoutLogic::onClose() {
    EventBusUtils::instance().off(_events);
}

void CrowdCheckoutLogic::moveSingleCItemToEnd() {
    const auto it = std::find_if(_tiers.begin(), _tiers.end(), tierIsFree);
    if (it == _tiers.end())
        return;
    // Copied first, because erase() destroys the element and invalidates the iterator. [A, free,
    // B] becomes [A, B, free], so the default index 0 falls on a paying tier. Only the first free
    // tier is moved.
    const CrowdTier free = *it;
    _tiers.erase(it);
    _tiers.append(free);
}

QCoro::Task<void> CrowdCheckoutLogic::getBalance() {
    const QPointer<CrowdCheckoutLogic> self(this);
    const std::optional<Money> read = co_await readWalletBalance();
    // A failed read leaves the last known balance in place.
    if (self && read) {
        self->_balance = read;
        self->update({kBalance});
    }
}

QCoro::Task<void> CrowdCheckoutLogic::loadAddress() {
    const QPointer<CrowdCheckoutLogic> self(this);
    std::optional<QList<AddressModel>> list = co_await accountSettingsApi().getShippingAddress();
    if (!self)
        co_return;
    // A failed load empties the list and drops the address, yet still counts as answered through
    // _addressesKnown.
    self->_addressList = list.value_or(QList<AddressModel>());
    if (!list)
        self->_address.reset();
    self->_addressesKnown = true;
    // The empty id asks setAddress() to pick the default address, so each load starts the
    // selection anew.
    self->setAddress(QString());
}

void CrowdCheckoutLogic::setAddress(const QString& id) {
    _addrId = id;
    for (const AddressModel& a : std::as_const(_addressList)) {
        // Once a default is found _addrId is no longer empty, so later entries take the other
        // branch. With ids 7, 9 (default) and 12 (default), 9 is kept and 12 no longer matches.
        // Without a default the id stays empty.
        if (_addrId.isEmpty()) {
            if (a.IsDefault && *a.IsDefault == QLatin1String("1")) {
                _addrId = ValueUtil::orEmpty(a.AId);
                _address = a;
            }
        } else if (ValueUtil::orEmpty(a.AId) == _addrId) {
            _address = a;
        }
    }
    update({kAddress});
}

// Null for an empty list. The pointer leads into _tiers and holds only until that list changes.
const CrowdTier* CrowdCheckoutLogic::tier() const {
    return _tierIndex >= 0 && _tierIndex < _tiers.size() ? &_tiers[_tierIndex] : nullptr;
}

bool CrowdCheckoutLogic::isFree() const {
    return tier() && tierIsFree(*tier());
}

// A free-support tier has no address row, so it never asks for an address.
bool CrowdCheckoutLogic::needsAddress() const {
    return tier() && !isFree() && tier()->ShipType && *tier()->ShipType == QLatin1String("0");
}

bool CrowdCheckoutLogic::soldOut() const {
    return tier() && tier()->StockNum && *tier()->StockNum == QLatin1String("0");
}

std::optional<qint64> CrowdCheckoutLogic::quantityBound() const {
    return tier() ? stockBound(tier()->StockNum) : std::nullopt;
}

void CrowdCheckoutLogic::setTierIndex(int index) {
    if (index < 0 || index >= _tiers.size())
        return;
    // The quantities are left alone, so a tier shows its earlier count when it is chosen again.
    _tierIndex = index;
    update();
}

int CrowdCheckoutLogic::quantity() const {
    return _tierIndex >= 0 && _tierIndex < _quantities.size() ? _quantities[_tierIndex] : 1;
}

void CrowdCheckoutLogic::addQuantity() {
    if (_tierIndex < 0 || _tierIndex >= _quantities.size())
        return;
    const std::optional<qint64> bound = quantityBound();
    // With a bound of 3, a count of 2 goes to 3 and the next call returns here. Without a bound
    // there is no upper limit.
    if (bound && _quantities[_tierIndex] >= *bound)
        return;
    ++_quantities[_tierIndex];
    update();
}

void CrowdCheckoutLogic::subtractQuantity() {
    if (_tierIndex < 0 || _tierIndex >= _quantities.size() || _quantities[_tierIndex] <= 1)
        return;
    --_quantities[_tierIndex];
    update();
}

void CrowdCheckoutLogic::setQuantity(const QString& typed) {
    if (_tierIndex < 0 || _tierIndex >= _quantities.size())
        return;
    _quantities[_tierIndex] = int(clampQuantity(typed, quantityBound()));
    update();
}

void CrowdCheckoutLogic::setAmount(const QString& value, bool custom) {
    _amount = value;
    _isCustomAmount = custom;
    update();
}

void CrowdCheckoutLogic::setPayment(const QString& channel) {
    if (channel == _payment)
        return;
    _payment = channel;
    update();
}

std::optional<Money> CrowdCheckoutLogic::totalAmount() const {
    if (!tier())
        return Money();
    // A free amount that cannot be parsed counts as zero, so only a paying tier can lack a total.
    if (isFree())
        return Money::parse(_amount).value_or(Money());
    // A tier without a readable price has no total: the sheet shows none and takes no money.
    const std::optional<UnitPrice> price = money::isMissing(tier()->Price) || tier()->Price.isUnreadable()
                                               ? std::nullopt
                                               : money::unitPrice(tier()->Price);
    if (!price || *price < UnitPrice())
        return std::nullopt;
    // A unit price of 19.90 and a quantity of 3 give 59.70. A price of zero passes the test above,
    // a negative one does not.
    return price->times(quantity());
}

QString CrowdCheckoutLogic::getTotalPrice() const {
    if (isFree())
        return _amount.isEmpty() ? QStringLiteral("0") : _amount;
    const std::optional<Money> total = totalAmount();
    return total ? total->text() : QString();
}

QCoro::Task<PaymentOutcome> CrowdCheckoutLogic::orderCrowds() {
    // Points into _tiers and is used only before the co_await below.
    const CrowdTier* chosen = tier();
    const std::optional<PayChannel> channel = payChannelOf(_payment);
    // These cases end without a message. The checks after them each show a toast, and all of them
    // run before an order is created.
    if (!chosen || !channel || !payEnabled() || soldOut())
        co_return PaymentOutcome{PaymentEnd::Busy, std::nullopt, false};
    if (needsAddress() && _addrId.isEmpty()) {
        feedback().toast(QStringLiteral("请设置收货地址"));
        co_return PaymentOutcome{PaymentEnd::NoOrder, std::nullopt, false};
    }
    if (isFree() && _amount.isEmpty()) {
        feedback().toast(QStringLiteral("无偿支持需要设置支持金额"));
        co_return PaymentOutcome{PaymentEnd::NoOrder, std::nullopt, false};
    }
    if (!totalAmount()) {
        feedback().toast(QStringLiteral("价格无法读取，暂不能支付，请稍后重试"));
        co_return PaymentOutcome{PaymentEnd::NoOrder, std::nullopt, false};
    }
    if (_payment == QLatin1String("kvpay") && !_balance) {
        feedback().toast(walletUnreadableText());
        co_return PaymentOutcome{PaymentEnd::NoOrder, std::nullopt, false};
    }
    const QVariantMap params =
        crowdOrderParams(ValueUtil::orEmpty(chosen->id), quantity(), needsAddress() ? _addrId : QString(),
                         _payment, isFree() ? _amount : QString());
    PaymentOrder order;
    order.label = QStringLiteral("众筹订单");
    order.channel = *channel;
    // params is captured by value, so choices changed while paying do not alter the order that is
    // sent.
    order.create = [params] { return crowdsApi().orderCrowds(params); };
    order.name = [](const OrderCreateEntity& o) {
        return QString(QStringLiteral("众筹订单：") + o.BookNumber.value_or(QString()));
    };
    order.badTotalText = QStringLiteral("价格不符合规格");
    if (*channel == PayChannel::Wallet) {
        // Tested again now, against the total the sheet shows at this moment.
        order.expectedTotal = totalAmount();
        order.walletBalance = _balance;
    }
    order.successEvent = EventbusEntity::of(EventKind::crowdCheckout, QStringLiteral("1"));
    order.orderRoute = &crowdOrderRoute;
    PaymentOwner owner;
    owner.context = this;
    owner.guard = _guard;
    // The close signal needs a living controller, but the order page opens either way.
    owner.leave = [self = QPointer<CrowdCheckoutLogic>(this)](const QString& route) {
        if (self)
            Q_EMIT self->closeRequested();
        navigation().toNamed(route);
    };
    const QPointer<CrowdCheckoutLogic> self(this);
    // A QCoro task runs at once up to its first suspension, so the update() below redraws the pay
    // button with the guard as pay() left it.
    QCoro::Task<PaymentOutcome> paying = PaymentFlow::pay(owner, std::move(order));
    update();
    PaymentOutcome outcome = co_await std::move(paying);
    if (self) {
        self->_orderResult = outcome.order;
        self->update();
    }
    co_return outcome;
}

} // namespace kavri

#include "moc_crowd_checkout_logic.cpp"
