#pragma once
// The withdrawal page ("/mine/wallet/cashout"): an amount of the withdrawable balance, the
// account it goes to, the service fee with the fee-deduction quota and what arrives, and the
// withdrawal itself (DOWITHDRAWALINCOMEWALLET, version 6). Every figure is exact (see
// withdrawal_figures.h); every limit is compared as money.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/models/wallet_entity.h"
#include "kavri_app/pages/home/mine/wallet/common/payout_binding.h"
#include "kavri_app/pages/home/mine/wallet/common/withdrawal_figures.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace kavri {

// How a press of the page's button ends.
enum class CashoutCheck {
    ChooseAccount, // "请选择提现方式"
    NotBound, // "请先绑定支付宝账号" / "请先绑定微信账号": the account has nothing to pay to
    TooSmall, // "提现金额要大于1元"
    Confirm,  // the withdrawal dialog opens
};

// How a confirmed withdrawal ends.
enum class CashoutSave {
    Busy,          // one is already being sent
    NotBound,      // the chosen account is not bound: nothing was sent
    TooSmall,      // "提现金额要大于1.1元"
    NeedsIdentity, // the real-name dialog: nothing was sent
    Refused,       // the server refused (its message was shown)
    Saved,         // "打款处理中": the records open in the page's place
};

class MineCashoutController final : public Controller {
    Q_OBJECT
public:
    MineCashoutController();

    void onInit() override;

    // INCOMEWALLET and SPACEINFO, then the bound flags and the rate.
    QCoro::Task<void> pullData();
    // SPACEINFO again, for the bound flags.
    QCoro::Task<void> getInfo();

    // The keypad's text (empty leaves the amount as it is).
    void setTitleFee(const QString& text);
    // "全部": everything that may be withdrawn.
    void setAmount();
    // The account ("2" WeChat, "3" Alipay); WeChat takes at most 200 at a time.
    void setType(const QString& type);
    QCoro::Task<bool> bindAli();
    QCoro::Task<bool> bindWx();

    // The button's checks, in order; the toast is shown here.
    CashoutCheck checkSubmit() const;
    // The chosen account can receive money: Alipay or WeChat, bound on the member record.
    bool chosenAccountBound() const;
    // The dialog's "确认": the save checks, then the withdrawal.
    QCoro::Task<CashoutSave> doSaveCashout();

    const std::optional<WalletEntity>& wallet() const { return _wallet; }
    const std::optional<MemberSelfEntity>& member() const { return _member; }
    const QString& amount() const { return _amount; }
    const QString& feeText() const { return _feeText; }
    const QString& rateText() const { return _rateText; }
    const QString& accountType() const { return _accountType; }
    bool accountBound(PayoutAccount account) const;
    bool submitting() const { return _submitting; }
    // The last WeChat authorisation code this page's own request received.
    const QString& weChatCode() const { return _binding->weChatCode(); }

    // The figures of the current amount.
    WithdrawalFees fees() const;
    // "AmountCan" as written, "0.00" without a wallet.
    QString withdrawable() const;
    // The keypad's maximum: "AmountCan"; 0 without a wallet; none when it does not parse.
    std::optional<Money> maximum() const;
    // The quota D ("WFeeDeductible"); 0 without a wallet or a readable amount.
    Money quota() const;
    // The quota as the page shows it: none when the wallet's text is no amount (not "¥ 0" nor
    // "¥ -1"), 0 when the wallet sends none.
    std::optional<Money> shownQuota() const;
    // The frozen line's amount, or nothing when the line is not shown.
    std::optional<QString> frozenText() const;
    // "微信", "支付宝" or "-".
    QString accountName() const;

Q_SIGNALS:
    // A load of the wallet and the member ended, whatever came back.
    void loaded();

private:
    void setAmountText(const QString& text);
    QVariantMap cashoutParams() const;

    std::optional<WalletEntity> _wallet;
    std::optional<MemberSelfEntity> _member;
    QString _amount;
    QString _feeText;
    QString _rateText;
    QString _accountType = QStringLiteral("0");
    bool _submitting = false;
    PayoutBinding* _binding;
};

} // namespace kavri
