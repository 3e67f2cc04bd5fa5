/*
 * Loads the wallet and the member for the wallet home and runs the deposit, the take-out and the
 * account binding. The loading and paying coroutines hold a QPointer to the controller and check
 * it before touching members again after a wait, since the controller may be destroyed while a
 * request is pending. Changes of state are followed by update(), which tells listeners to read the
 * getters again. A paid deposit and an accepted take-out both end in a fresh pullData().
 */
#include "kavri_app/pages/home/mine/wallet/index/mine_wallet_controller.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/order_create_entity.h"
#include "kavri_app/service/api_service_account.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

namespace {

// `key` points to a member of the entity, which lets the balance and the margin share one fallback
// and one formatting path.
QString walletShown(const std::optional<WalletEntity>& wallet, const Amount WalletEntity::*key) {
    if (!wallet)
        return QStringLiteral("0.00");
    // As the wallet writes it; a text that is no amount shows none.
    return money::shownAsSent((*wallet).*key);
}

QVariantMap marginWithdrawalParams(const QString& amount, const QString& type) {
    return {{QStringLiteral("amount"), amount}, {QStringLiteral("type"), type}};
}

} // namespace

MineWalletController::MineWalletController() : _binding(new PayoutBinding(this)) {
    // A completed binding reloads the member alone; the update() at the end of that load makes
    // listeners ask accountBound() again.
    connect(_binding, &PayoutBinding::bound, this, [this](PayoutAccount) { spawn(reloadMember()); });
}

void MineWalletController::onInit() {
    // The subscription is kept because onClose() needs it to unsubscribe. A recharge event changes
    // the balance from outside this controller, so it triggers a full reload.
    _events = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::recharge))
            spawn(pullData());
    });
    spawn(pullData());
}

void MineWalletController::onClose() {
    EventBusUtils::instance().off(_events);
}

QCoro::Task<void> MineWalletController::pullData() {
    const QPointer<MineWalletController> self(this);
    std::optional<WalletEntity> wallet = co_await walletApi().getWallet();
    if (!self)
        co_return;
    self->_wallet = std::move(wallet);
    // Signalled before the member request, so that the balance appears without waiting for it.
    self->update();
    co_await self->reloadMember();
    if (self)
        Q_EMIT self->loaded();
}

QCoro::Task<void> MineWalletController::reloadMember() {
    const QPointer<MineWalletController> self(this);
    std::optional<MemberSelfEntity> member = co_await accountApi().getMemberSelf();
    if (!self)
        co_return;
    // A failed request keeps the previous member, unlike the wallet, which pullData() overwrites
    // even with an empty result.
    if (member) {
        self->_member = member;
        co_await UserManager::instance().setUser(std::make_shared<const MemberSelfEntity>(*member));
    }
    // setUser() was a second wait, so the earlier check no longer proves that the controller is
    // alive.
    if (self)
        self->update();
}

QString MineWalletController::balanceText() const {
    return walletShown(_wallet, &WalletEntity::Amount);
}

QString MineWalletController::marginText() const {
    return walletShown(_wallet, &WalletEntity::MarginAmount);
}

bool MineWalletController::holdsMargin() const {
    const std::optional<Money> held = _wallet ? money::shown(_wallet->MarginAmount) : std::nullopt;
    return held && *held > Money();
}

Money MineWalletController::depositAmount() const {
    const std::optional<Money> due = _wallet ? money::shown(_wallet->titleMarginAmount) : std::nullopt;
    return due ? *due : Money::fromFen(100);
}

QString MineWalletController::depositAmountText() const {
    return shortAmountText(depositAmount().fen());
}

QString MineWalletController::marginWithdrawalAmount() const {
    if (!_wallet)
        return QStringLiteral("1");
    // A missing amount becomes "1", while one that is present goes through shownAsSent().
    // marginWithdrawalShown() tests the same cases, so change both together or the dialog and the
    // request will disagree.
    if (money::isMissing(_wallet->titleMarginAmount))
        return QStringLiteral("1");
    return money::shownAsSent(_wallet->titleMarginAmount);
}

QString MineWalletController::marginWithdrawalShown() const {
    if (!_wallet || money::isMissing(_wallet->titleMarginAmount))
        return QStringLiteral("¥1");
    return money::shownAsSentWith(u"¥", _wallet->titleMarginAmount);
}

bool MineWalletController::accountBound(PayoutAccount account) const {
    return payoutAccountBound(_member ? &*_member : nullptr, account);
}

PaymentOrder MineWalletController::depositOrder(PayChannel channel, const QString& amount) const {
    PaymentOrder order;
    order.label = QStringLiteral("保证金");
    order.channel = channel;
    const QString payment = payChannelCode(channel);
    // Captured by value: the payment flow calls this after depositOrder() has returned, when the
    // referenced `amount` may be gone.
    order.create = [amount, payment] { return walletApi().marginDeposit(amount, payment); };
    order.name = [](const OrderCreateEntity&) { return QStringLiteral("保证金充值"); };
    order.successText = QStringLiteral("保证金存入成功");
    order.successEvent = EventbusEntity::of(EventKind::walletSend, QStringLiteral("1"));
    order.appAskedAfterOrder = true;
    return order;
}

QCoro::Task<PaymentOutcome> MineWalletController::deposit(QString channel, QString amount) {
    const std::optional<PayChannel> chosen = payChannelOf(channel);
    // An unknown channel, the wallet itself as channel and a payment in progress all give the same
    // Busy outcome, so a caller cannot tell them apart.
    if (!chosen || *chosen == PayChannel::Wallet || _depositGuard.busy())
        co_return PaymentOutcome{PaymentEnd::Busy, std::nullopt, false};
    const QPointer<MineWalletController> self(this);
    PaymentOwner owner;
    owner.context = this;
    owner.guard = _depositGuard;
    // Started here and awaited only below, so that the flow can take the guard before update()
    // makes listeners read depositBusy().
    QCoro::Task<PaymentOutcome> payment = PaymentFlow::pay(owner, depositOrder(*chosen, amount));
    update(); // the deposit rows are held
    PaymentOutcome outcome = co_await std::move(payment);
    if (!self)
        co_return outcome;
    // Runs for every outcome, so that a cancelled or failed payment also makes listeners read the
    // busy state again.
    self->update();
    if (outcome.paid())
        co_await self->pullData();
    co_return outcome;
}

QCoro::Task<bool> MineWalletController::doWithdrawalMargin(QString amount, QString type) {
    if (_withdrawing)
        co_return false;
    const QPointer<MineWalletController> self(this);
    // Set before the first wait, so a second call made while the request is pending is turned away
    // above.
    _withdrawing = true;
    update();
    const QVariantMap params = marginWithdrawalParams(amount, type);
    const std::optional<bool> done = co_await walletApi().doWithdrawalMargin(params);
    if (!self)
        co_return false;
    // Cleared before the result is judged; otherwise a refused request would leave withdrawBusy()
    // true and block later attempts.
    self->_withdrawing = false;
    self->update();
    if (!done || !*done)
        co_return false;
    feedback().toast(QStringLiteral("保证金的取出申请已提交，可以在提现记录查看进度。"), ToastKind::Success);
    co_await self->pullData();
    co_return true;
}

QCoro::Task<bool> MineWalletController::bindAli() {
    co_return co_await _binding->bindAli();
}

QCoro::Task<bool> MineWalletController::bindWx() {
    co_return co_await _binding->bindWx();
}

} // namespace kavri

#include "moc_mine_wallet_controller.cpp"
