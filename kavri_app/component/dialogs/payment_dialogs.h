#pragma once
// The sheets in which a buyer chooses how to pay. They never pay: each hands one channel code
// ("wxpay", "alipay", "kvpay") to its caller, who then creates and pays the order. The wallet can
// be chosen only when its balance covers the amount (compared in fen); otherwise the sheet offers
// the recharge page. An outside payment app that is not installed is refused here, before any
// order exists.
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/utils/money.h"

#include <optional>

namespace kavri {

// Whether the wallet may pay: absent amounts and balances count as 0, an equal balance is enough.
bool walletCovers(std::optional<Money> balance, std::optional<Money> amount);
// The wallet's name as a channel row shows it, with the balance read; a balance not read shows
// no figure (never "余额：0" for a member who may hold money).
QString walletChannelText(std::optional<Money> balance);

struct PaymentDialogOptions {
    std::function<void(const QString& channel)> onSelect;
    std::optional<Money> amount;
    std::optional<Money> balance;
    bool useThemeColours = true;
    bool showWechatPay = false;
    bool showRecharge = true;
};

class PaymentDialog final : public QWidget {
    Q_OBJECT
public:
    PaymentDialog(PaymentDialogOptions options, PanelClose close, QWidget* parent = nullptr);
    // The tappable row of a channel, or null when the sheet does not offer it.
    DialogTapRow* row(const QString& channel) const;
    DialogTextButton* rechargeButton() const { return _recharge; }

private:
    void choose(const QString& channel);

    PaymentDialogOptions _options;
    PanelClose _close;
    QMap<QString, DialogTapRow*> _rows;
    DialogTextButton* _recharge = nullptr;
    OnceGate _gate;
};

class PlanPaymentDialog final : public QWidget {
    Q_OBJECT
public:
    PlanPaymentDialog(std::function<void(const QString& channel)> onPay, std::optional<Money> balance,
                      std::optional<Money> amount, PanelClose close, QWidget* parent = nullptr);
    DialogTapRow* row(const QString& channel) const { return _rows.value(channel); }
    DialogTextButton* cancelButton() const { return _cancel; }
    DialogTextButton* payButton() const { return _pay; }
    QString selectedChannel() const { return _selected; }

private:
    void select(const QString& channel);
    void pay();

    std::function<void(const QString&)> _onPay;
    std::optional<Money> _balance;
    std::optional<Money> _amount;
    PanelClose _close;
    QString _selected;
    QMap<QString, DialogTapRow*> _rows;
    QMap<QString, QWidget*> _marks;
    DialogTextButton* _cancel;
    DialogTextButton* _pay;
    OnceGate _gate;
};

// The prompt shown when the wallet cannot cover the amount: "前往充值" closes the prompt, then
// runs closeSheet and opens the recharge page.
void showWalletShortagePrompt(QWidget* context, PanelClose closeSheet);

void showPaymentDialog(QWidget* context, PaymentDialogOptions options);
void showPlanPaymentDialog(QWidget* context, std::function<void(const QString&)> onPay,
                           std::optional<Money> balance, std::optional<Money> amount);

} // namespace kavri
