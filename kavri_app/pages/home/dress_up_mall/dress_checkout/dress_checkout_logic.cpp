/*
 * Keeps one shopping bag in step with the server and takes its selection through payment. An
 * accepted change is followed by a full reload, so lines and totals come from the server's answer
 * rather than from local edits. The selection is local: it holds copies of ids and prices, and the
 * payable sum is built from those copies. _busy is held during a change request and _payGuard
 * during a payment, and a payment is refused while either is set. The controller may be gone after
 * a wait, so its members are then used only behind a weak pointer test.
 */
#include "kavri_app/pages/home/dress_up_mall/dress_checkout/dress_checkout_logic.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/manager/payment/wallet_balance.h"
#include "kavri_app/models/order_create_entity.h"
#include "kavri_app/service/api_service_dress.h"

#include <QPointer>

namespace kavri {

bool DressCheckoutState::isSelected(const QString& lineId) const {
    return std::any_of(selected.cbegin(), selected.cend(),
                       [&lineId](const DressBagChoice& c) { return c.lineId == lineId; });
}

QString DressCheckoutState::selectedLineIds() const {
    QStringList ids;
    for (const DressBagChoice& c : selected)
        ids.append(c.lineId);
    return ids.join(QLatin1Char(','));
}

QString DressCheckoutState::selectedProductIds() const {
    QStringList ids;
    for (const DressBagChoice& c : selected)
        ids.append(c.productId);
    return ids.join(QLatin1Char(','));
}

QString dressAmountText(Money amount) {
    return money::figureWithSign(u"¥", amount);
}

DressCheckoutLogic::DressCheckoutLogic() = default;
DressCheckoutLogic::~DressCheckoutLogic() = default;

DressCheckoutLogic* DressCheckoutLogic::to() {
    return di().find<DressCheckoutLogic>();
}

void DressCheckoutLogic::onInit() {
    Controller::onInit();
    // A finished recharge changes what the wallet row of the channel dialog shows.
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::recharge))
            spawn(getBalance());
    });
    // Neither read waits for the other, so the bag can be shown before the balance is known.
    spawn(loadData());
    spawn(getBalance());
}

void DressCheckoutLogic::onClose() {
    // The handler captures this, so it must not run once the controller has closed.
    _bus.cancel();
    Controller::onClose();
}

// Returns a copy of the first match, which a later reload does not change. A line without a
// product id compares as empty text.
std::optional<DressSkinCart> DressCheckoutLogic::lineOf(const QString& productId) const {
    for (const DressSkinCart& line : _state.carts)
        if (line.ProId.value_or(QString()) == productId)
            return line;
    return std::nullopt;
}

QCoro::Task<void> DressCheckoutLogic::loadData(std::optional<QString> sid) {
    const QPointer<DressCheckoutLogic> self(this);
    // Only the latest call may apply its answer. If calls 1 and 2 overlap, answer 1 is dropped
    // whether it comes before or after answer 2.
    const quint64 load = ++_loads;
    std::optional<DressSkinCartsModel> answer = co_await dressApi().skinCarts();
    // An older reload that answers after a newer one changes nothing.
    if (!self || load != _loads)
        co_return;
    DressCheckoutState& s = _state;
    // Reset before the answer is looked at, so a missing answer and an empty bag end alike: no
    // lines and zero totals. Chosen lines are not removed here.
    s.carts.clear();
    s.totalNum = 0;
    s.totalPrice = Money();
    if (answer && answer->carts && !answer->carts->isEmpty()) {
        s.carts = *answer->carts;
        for (const DressSkinCart& line : s.carts) {
            const QString lineId = line.id.value_or(QString());
            // A chosen line holds the price copied when it was selected, so after a change to this
            // product the copy has to be renewed before priceCalculation sums it.
            if (sid && line.ProId.value_or(QString()) == *sid)
                for (DressBagChoice& c : s.selected)
                    if (c.lineId == lineId)
                        c.price = line.unitPrice();
            s.totalNum += line.number();
            const std::optional<Money> lineTotal = line.lineTotal();
            // Once the total is nothing it stays so: 12.0, an unreadable line and 6.5 give 12.0,
            // then nothing, and the 6.5 does not bring a figure back.
            s.totalPrice = s.totalPrice && lineTotal ? s.totalPrice->plus(*lineTotal) : std::nullopt;
        }
    }
    // Without the test for an empty bag, 0 == 0 would mark it as fully selected.
    s.isAllSelected = !s.carts.isEmpty() && s.selected.size() == s.carts.size();
    _loaded = true;
    // Runs before cartsLoaded, so receivers of that signal find the lines, the flag and the
    // selected sum already settled.
    priceCalculation();
    Q_EMIT cartsLoaded();
}

QCoro::Task<bool> DressCheckoutLogic::skinAddCart(QString sid, QString quantity) {
    if (_busy)
        co_return false;
    _busy = true;
    const QPointer<DressCheckoutLogic> self(this);
    const std::optional<bool> ok = co_await dressApi().skinaddcart(sid, quantity);
    if (!self)
        co_return false;
    // Released before the reload, so another change may start while the lines are fetched; the
    // load number in loadData settles which answer counts.
    _busy = false;
    if (!ok.value_or(false))
        co_return false;
    co_await loadData();
    co_return true;
}

QCoro::Task<bool> DressCheckoutLogic::skinModCart(QString sid, QString quantity) {
    if (_busy)
        co_return false;
    _busy = true;
    const QPointer<DressCheckoutLogic> self(this);
    const std::optional<bool> ok = co_await dressApi().skinModCart(sid, quantity);
    if (!self)
        co_return false;
    _busy = false;
    if (!ok.value_or(false))
        co_return false;
    // Passing sid renews the price of a chosen line of this product; a plain reload would leave
    // the selected sum at the old quantity.
    co_await loadData(sid);
    co_return true;
}

QCoro::Task<bool> DressCheckoutLogic::skinDelCart(QString ids, bool isSingle) {
    if (_busy)
        co_return false;
    _busy = true;
    const QPointer<DressCheckoutLogic> self(this);
    // The product ids of the lines asked for, read before the reload forgets them.
    const QStringList lineIds = ids.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList productIds;
    for (const DressSkinCart& line : _state.carts)
        if (lineIds.contains(line.id.value_or(QString())))
            productIds.append(line.ProId.value_or(QString()));
    const bool ok = (co_await dressApi().skinDelCart(ids)).value_or(false);
    if (!self)
        co_return false;
    _busy = false;
    // Reloads after a refusal too, so the list shows what the server holds.
    co_await loadData();
    if (!self)
        co_return false;
    // A deletion the server refused leaves the selection as it was and announces nothing.
    if (!ok) {
        update();
        co_return false;
    }
    DressCheckoutState& s = _state;
    s.selectedPrice = Money();
    // A single deletion keeps the other choices and sums them again. The other form drops the
    // whole selection whatever ids were passed, so the zero set above is its final sum.
    if (isSingle) {
        s.selected.erase(
            std::remove_if(s.selected.begin(), s.selected.end(),
                           [&lineIds](const DressBagChoice& c) { return lineIds.contains(c.lineId); }),
            s.selected.end());
        if (s.carts.isEmpty())
            Q_EMIT closeSheet();
        priceCalculation();
    } else {
        s.selected.clear();
    }
    s.isAllSelected = false;
    update();
    EventBusUtils::instance().emit(EventbusEntity::of(
        EventKind::dressCartDelete, QStringLiteral("delete_cart"), productIds.join(QLatin1Char(','))));
    co_return true;
}

// Toggles a line. Removing one means not all are selected any more; adding the third of three
// lines sets the flag.
void DressCheckoutLogic::singleSelect(const QString& lineId, Money price, const QString& productId,
                                      const QString& cate) {
    DressCheckoutState& s = _state;
    if (s.isSelected(lineId)) {
        s.selected.erase(std::remove_if(s.selected.begin(), s.selected.end(),
                                        [&lineId](const DressBagChoice& c) { return c.lineId == lineId; }),
                         s.selected.end());
        s.isAllSelected = false;
    } else {
        s.selected.append({lineId, price, productId, cate});
        s.isAllSelected = s.selected.size() == s.carts.size();
    }
    priceCalculation();
}

void DressCheckoutLogic::allSelect() {
    DressCheckoutState& s = _state;
    // Cleared in both directions, so a line chosen earlier is not added twice. With one of three
    // lines chosen, the result is all three in bag order.
    s.selected.clear();
    if (s.isAllSelected) {
        s.isAllSelected = false;
    } else {
        s.isAllSelected = true;
        for (const DressSkinCart& line : s.carts)
            s.selected.append({line.id.value_or(QString()), line.unitPrice(), line.ProId.value_or(QString()),
                               line.Cate1.value_or(QString())});
    }
    priceCalculation();
}

// Sums the chosen copies, so 12.0 and 6.5 give 18.5 and an empty selection gives zero. It also
// calls update(), so callers need not.
void DressCheckoutLogic::priceCalculation() {
    Money sum;
    for (const DressBagChoice& c : _state.selected)
        sum = sum.plus(c.price).value_or(sum);
    _state.selectedPrice = sum;
    update();
}

void DressCheckoutLogic::updateManage(bool on) {
    _state.isManage = on;
    update();
}

QCoro::Task<void> DressCheckoutLogic::getBalance() {
    const QPointer<DressCheckoutLogic> self(this);
    co_await readWalletBalance();
    if (self)
        update();
}

QCoro::Task<DressBagPayResult> DressCheckoutLogic::skinCreateOrder(QString payment) {
    DressBagPayResult result;
    // Copied before the first return and before any wait, so the caller gets the lines paid for
    // even if the selection changes meanwhile.
    result.paid = _state.selected;
    if (_payGuard.busy() || _busy) {
        result.end = PaymentEnd::Busy;
        co_return result;
    }
    // A chosen line whose price could not be read is never paid for as if it cost nothing.
    for (const DressBagChoice& c : _state.selected)
        for (const DressSkinCart& line : _state.carts)
            if (line.id.value_or(QString()) == c.lineId && !line.lineTotal()) {
                // DressBagChoice::price cannot express "unreadable", so the bag line with the same
                // id is asked through lineTotal(). NoOrder makes payDressBag stop.
                feedback().toast(QStringLiteral("有装扮的价格无法读取，暂不能支付，请稍后重试"),
                                 ToastKind::Info);
                result.end = PaymentEnd::NoOrder;
                co_return result;
            }
    const QString ids = _state.selectedLineIds();
    PaymentOrder order;
    order.label = kLabel;
    // A code that names no channel falls back to the wallet. The code sent with the order is
    // derived from the channel again, so the request and the payment flow agree.
    const PayChannel channel = payChannelOf(payment).value_or(PayChannel::Wallet);
    order.channel = channel;
    const QString code = payChannelCode(channel);
    order.create = [ids, code] { return dressApi().skinCreateOrder(ids, code); };
    order.name = [](const OrderCreateEntity& created) {
        return QString(kLabel + created.BookNumber.value_or(QString()));
    };
    // The bag's own channel dialog compared the chosen amount with the balance.
    order.expectedTotal = _state.selectedPrice;
    order.walletBalance = lastWalletBalance();
    order.successText = QStringLiteral("支付成功");
    order.walletToast = true;
    PaymentOwner owner;
    owner.context = this;
    owner.guard = _payGuard;
    const QPointer<DressCheckoutLogic> self(this);
    // A QCoro task starts running at the call, not at co_await. Keeping it in a variable lets
    // update() run while the payment is under way.
    QCoro::Task<PaymentOutcome> running = PaymentFlow::pay(owner, std::move(order));
    update(); // the pay rows are held
    const PaymentOutcome outcome = co_await std::move(running);
    // Stored before the pointer test: result belongs to the coroutine, so the caller learns the
    // end even when the controller is gone.
    result.end = outcome.end;
    if (!self)
        co_return result;
    if (outcome.end == PaymentEnd::WalletShort)
        feedback().toast(QStringLiteral("您的墨舟钱包余额不足"), ToastKind::Info);
    update();
    if (outcome.paid()) {
        // Only a wallet payment changes the wallet balance, so the other channels need no new
        // read.
        if (channel == PayChannel::Wallet)
            spawn(getBalance());
        Q_EMIT closeSheet();
    }
    co_return result;
}

// Every kind except "物品" counts as wearable, a line with no kind included. A "主题" and a "物品" give
// just the first one's product id.
QStringList DressCheckoutLogic::wearListOf(const QList<DressBagChoice>& paid) {
    QStringList ids;
    for (const DressBagChoice& c : paid)
        if (c.cate != QStringLiteral("物品"))
            ids.append(c.productId);
    return ids;
}

QCoro::Task<bool> DressCheckoutLogic::wearPaid(QList<DressBagChoice> paid) {
    const QStringList ids = wearListOf(paid);
    if (ids.isEmpty())
        co_return false;
    const bool ok = (co_await dressApi().usedSkin(ids.join(QLatin1Char(',')), std::nullopt)).value_or(false);
    if (!ok)
        co_return false;
    feedback().toast(QStringLiteral("更换成功!"));
    // Flags rather than an event per line: a "主题", a "主页" and a "挂件" paid together send one
    // dressTheme and one dressHead.
    bool theme = false;
    bool head = false;
    for (const DressBagChoice& c : paid) {
        theme = theme || c.cate == QStringLiteral("主题") || c.cate == QStringLiteral("主页") ||
                c.cate == QStringLiteral("收藏集");
        head = head || c.cate == QStringLiteral("挂件");
    }
    if (theme)
        EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dressTheme, QStringLiteral("checkout")));
    if (head)
        EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dressHead, QStringLiteral("checkout")));
    co_return true;
}

// Uses the form of skinDelCart that clears the whole selection, and gives false when another bag
// change is in flight.
QCoro::Task<bool> DressCheckoutLogic::removePaidLines(QList<DressBagChoice> paid) {
    QStringList ids;
    for (const DressBagChoice& c : paid)
        ids.append(c.lineId);
    const bool ok = co_await skinDelCart(ids.join(QLatin1Char(',')));
    co_return ok;
}

} // namespace kavri

#include "moc_dress_checkout_logic.cpp"
