/*
 * Holds the state of a withdrawal and decides whether it may be sent. A load stores the wallet,
 * then the member, and the fees, limits and quota are worked out from the wallet and the typed
 * amount when asked for. Setters change the amount or the account and then call update() so that
 * the page redraws. A withdrawal takes two steps: checkSubmit() when the button is pressed, then
 * doSaveCashout() after the dialog is confirmed, which repeats the account check and adds stricter
 * ones. Limits are compared in fen, a hundredth of a yuan.
 */
#include "kavri_app/pages/home/mine/wallet/cashout/mine_cashout_controller.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/service/api_service_account.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

namespace {

// Withdrawals up to this total need no real-name verification.
constexpr qint64 kCashoutIdentityFen = 500000;
// In yuan these are 1, 1.10 and 200. The first opens the dialog and the second is needed to send,
// so 1.05 passes checkSubmit() and is then turned down by doSaveCashout().
constexpr qint64 kCashoutButtonMinFen = 100;
constexpr qint64 kCashoutSaveMinFen = 110;
constexpr qint64 kWeChatCashoutMaxFen = 20000;

// What to bind before a withdrawal can go to the chosen account.
QString unboundText(const QString& type) {
    return type == QLatin1String("2") ? QStringLiteral("请先绑定微信账号")
                                      : QStringLiteral("请先绑定支付宝账号");
}

} // namespace

MineCashoutController::MineCashoutController() : _binding(new PayoutBinding(this)) {
    // After a binding the bound account is chosen at once, whatever the amount.
    connect(_binding, &PayoutBinding::bound, this, [this](PayoutAccount account) {
        _accountType = payoutAccountType(account);
        update();
        // Until this brings a new member record, the old one may still say unbound, and
        // chosenAccountBound() goes by that record.
        spawn(getInfo());
    });
}

void MineCashoutController::onInit() {
    spawn(pullData());
}

QCoro::Task<void> MineCashoutController::pullData() {
    const QPointer<MineCashoutController> self(this);
    std::optional<WalletEntity> wallet = co_await walletApi().getWallet();
    if (!self)
        co_return;
    // A failed load clears the wallet, and the figures fall back to their no-wallet values. The
    // member below is replaced only on success.
    self->_wallet = std::move(wallet);
    std::optional<MemberSelfEntity> member = co_await accountApi().getMemberSelf();
    if (!self)
        co_return;
    if (member) {
        self->_member = member;
        // The shared user is kept in step because doSaveCashout() reads the real-name flag from
        // there, not from `_member`.
        co_await UserManager::instance().setUser(std::make_shared<const MemberSelfEntity>(*member));
        if (!self)
            co_return;
    }
    const QString rate = self->_wallet ? ValueUtil::orEmpty(self->_wallet->titleFeePre) : QStringLiteral("0");
    self->_rateText = feeRatePercent(rate);
    // A reload keeps the amount and prices it at the new rate.
    if (!self->_amount.isEmpty())
        self->_feeText = self->fees().feeText();
    self->update();
    Q_EMIT self->loaded();
}

QCoro::Task<void> MineCashoutController::getInfo() {
    const QPointer<MineCashoutController> self(this);
    std::optional<MemberSelfEntity> member = co_await accountApi().getMemberSelf();
    // On failure the earlier member stays and nothing is redrawn.
    if (!self || !member)
        co_return;
    self->_member = member;
    co_await UserManager::instance().setUser(std::make_shared<const MemberSelfEntity>(*member));
    if (self)
        self->update();
}

bool MineCashoutController::accountBound(PayoutAccount account) const {
    return payoutAccountBound(_member ? &*_member : nullptr, account);
}

WithdrawalFees MineCashoutController::fees() const {
    const QString rate = _wallet ? ValueUtil::orEmpty(_wallet->titleFeePre) : QStringLiteral("0.00");
    return WithdrawalFees::of(_amount, rate, quota());
}

QString MineCashoutController::withdrawable() const {
    if (!_wallet)
        return QStringLiteral("0.00");
    // As the wallet writes it; none, or one that is no amount, shows no figure.
    return money::shownAsSent(_wallet->AmountCan);
}

// Zero and none differ here: without a wallet the keypad is capped at 0, while an unreadable
// amount gives openKeypad() no cap to set.
std::optional<Money> MineCashoutController::maximum() const {
    if (!_wallet)
        return Money();
    return money::shown(_wallet->AmountCan);
}

Money MineCashoutController::quota() const {
    return _wallet ? _wallet->feeDeductible() : Money();
}

std::optional<Money> MineCashoutController::shownQuota() const {
    if (!_wallet)
        return Money();
    // A wallet without a readable quota shows none, not a quota of 0.
    return money::shown(_wallet->WFeeDeductible);
}

// The test for zero compares the text as sent, not a parsed amount.
std::optional<QString> MineCashoutController::frozenText() const {
    if (!_wallet || money::isMissing(_wallet->AmountFrozen) ||
        _wallet->AmountFrozen.sent() == QLatin1String("0.00"))
        return std::nullopt;
    const QString frozen = money::shownAsSent(_wallet->AmountFrozen);
    if (frozen.isEmpty())
        return std::nullopt;
    return frozen;
}

QString MineCashoutController::accountName() const {
    if (_accountType == QLatin1String("2"))
        return QStringLiteral("微信");
    if (_accountType == QLatin1String("3"))
        return QStringLiteral("支付宝");
    return QStringLiteral("-");
}

// An empty text clears the amount but leaves `_feeText` at its last value. Callers redraw by
// calling update() themselves.
void MineCashoutController::setAmountText(const QString& text) {
    _amount = text;
    if (!_amount.isEmpty())
        _feeText = fees().feeText();
}

void MineCashoutController::setTitleFee(const QString& text) {
    setAmountText(text);
    update();
}

// Takes the same text the page displays. If that is empty, the amount becomes empty too and the
// page returns to its placeholder.
void MineCashoutController::setAmount() {
    setAmountText(withdrawable());
    update();
}

void MineCashoutController::setType(const QString& type) {
    _accountType = type;
    if (type == QLatin1String("2")) {
        const std::optional<Money> typed = Money::parse(_amount);
        // Only an amount above the limit is lowered: 350 becomes 200, while 200 stays as typed.
        // Going back to Alipay does not bring 350 back.
        if (typed && *typed > Money::fromFen(kWeChatCashoutMaxFen))
            setAmountText(QStringLiteral("200"));
    }
    update();
}

QCoro::Task<bool> MineCashoutController::bindAli() {
    co_return co_await _binding->bindAli();
}

QCoro::Task<bool> MineCashoutController::bindWx() {
    co_return co_await _binding->bindWx();
}

bool MineCashoutController::chosenAccountBound() const {
    if (_accountType == QLatin1String("3"))
        return accountBound(PayoutAccount::Alipay);
    if (_accountType == QLatin1String("2"))
        return accountBound(PayoutAccount::WeChat);
    // Bank cards are not offered here, so no card data is ever filled in.
    return false;
}

CashoutCheck MineCashoutController::checkSubmit() const {
    // This comes before the bound check because "0" also counts as unbound there and would get the
    // Alipay message.
    if (_accountType == QLatin1String("0")) {
        feedback().toast(QStringLiteral("请选择提现方式"), ToastKind::Info);
        return CashoutCheck::ChooseAccount;
    }
    if (!chosenAccountBound()) {
        feedback().toast(unboundText(_accountType), ToastKind::Info);
        return CashoutCheck::NotBound;
    }
    // A text that does not parse counts as 0 and is too small; exactly 1.00 passes.
    if (Money::parse(_amount).value_or(Money()) < Money::fromFen(kCashoutButtonMinFen)) {
        feedback().toast(QStringLiteral("提现金额要大于1元"), ToastKind::Info);
        return CashoutCheck::TooSmall;
    }
    return CashoutCheck::Confirm;
}

// The amount goes out as the text the user entered, not as a reformatted figure.
QVariantMap MineCashoutController::cashoutParams() const {
    // The card fields belong to bank-card withdrawals, which this page does not offer.
    return {{QStringLiteral("amount"), _amount},      {QStringLiteral("name"), QString()},
            {QStringLiteral("number"), QString()},    {QStringLiteral("mobile"), QString()},
            {QStringLiteral("cardImage"), QString()}, {QStringLiteral("type"), _accountType}};
}

QCoro::Task<CashoutSave> MineCashoutController::doSaveCashout() {
    // Nothing is awaited between this test and setting the flag, so a second confirmation cannot
    // slip in between.
    if (_submitting)
        co_return CashoutSave::Busy;
    const std::optional<Money> typed =
        ValueUtil::isEmptyString(_amount) ? std::nullopt : Money::parse(_amount);
    if (!typed || *typed < Money::fromFen(kCashoutSaveMinFen)) {
        feedback().toast(QStringLiteral("提现金额要大于1.1元"), ToastKind::Info);
        co_return CashoutSave::TooSmall;
    }
    // Checked again here: the account may have been unbound since the button was pressed, and a
    // withdrawal must never leave with no account to pay it to.
    if (!chosenAccountBound()) {
        feedback().toast(unboundText(_accountType), ToastKind::Info);
        co_return CashoutSave::NotBound;
    }
    const Money before = _wallet ? money::parse(_wallet->TotalWithdrawalAmount).value_or(Money()) : Money();
    // A sum that cannot be formed counts as having reached the limit. With 4900 already withdrawn,
    // 100 more makes exactly 5000 and needs verification, while 99.99 does not.
    const Money total = before.plus(*typed).value_or(Money::fromFen(kCashoutIdentityFen));
    const auto& user = UserManager::instance().user();
    // No user or no flag counts as not verified.
    const bool verified = user && user->IsRealVerification.value_or(QString()) == QLatin1String("1");
    if (total >= Money::fromFen(kCashoutIdentityFen) && !verified)
        co_return CashoutSave::NeedsIdentity;
    const QPointer<MineCashoutController> self(this);
    _submitting = true;
    update();
    const QVariantMap params = cashoutParams();
    const std::optional<bool> done = co_await walletApi().doSaveCashout(params);
    // With the controller gone, the outcome is still returned, but without a toast or navigation.
    if (!self)
        co_return done&&* done ? CashoutSave::Saved : CashoutSave::Refused;
    // Cleared before the answer is looked at, so a refused withdrawal can be tried again.
    self->_submitting = false;
    self->update();
    if (!done || !*done)
        co_return CashoutSave::Refused;
    feedback().toast(QStringLiteral("打款处理中"), ToastKind::Success);
    // The records replace this page, so no member is touched after this call.
    navigation().offNamed(QStringLiteral("/mine/wallet/outlist"));
    co_return CashoutSave::Saved;
}

} // namespace kavri

#include "moc_mine_cashout_controller.cpp"
