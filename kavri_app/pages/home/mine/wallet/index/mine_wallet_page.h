#pragma once
// The wallet home's screen: the balance and the deposit on the accent card, the five entries,
// the deposit's channel dialog and the deposit's take-out dialog (WithdrawalMarginDialog).
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/mine/wallet/common/payout_binding.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QLabel;

namespace kavri {

class MemberSelfEntity;
class MineWalletController;

namespace wallet {
class PayoutAccountRow;
class WalletButton;
} // namespace wallet

// The take-out dialog: "选择提现到账方式", the amount, the two account rows and "提现". A bound
// row is chosen ("3" Alipay, "2" WeChat); an unbound one starts its binding and closes.
class WithdrawalMarginDialog final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const QString& channel)> bind; // "alipay", "wxpay"
        std::function<void(const QString& type)> confirm;
    };
    WithdrawalMarginDialog(const MemberSelfEntity* member, QString shownAmount, Actions actions,
                           PanelClose close, QWidget* parent = nullptr);

    const QString& chosenType() const { return _type; }
    wallet::PayoutAccountRow* row(PayoutAccount account) const;
    wallet::WalletButton* withdrawButton() const { return _withdraw; }
    QSize sizeHint() const override;

private:
    void rebuildRows();
    void tapRow(PayoutAccount account, bool bound);

    bool _aliBound;
    bool _wxBound;
    QString _type = QStringLiteral("0");
    Actions _actions;
    PanelClose _close;
    QWidget* _rows;
    wallet::WalletButton* _withdraw;
    bool _closed = false;
};

// The deposit's channel dialog: "选择支付方式", the amount after "¥" and a row per channel.
class WalletDepositDialog final : public QWidget {
    Q_OBJECT
public:
    WalletDepositDialog(QString amountText, std::function<void(const QString& channel)> onChoose,
                        PanelClose close, QWidget* parent = nullptr);
    QAbstractButton* channelRow(const QString& channel) const;
    QSize sizeHint() const override;
};

class MineWalletPage final : public QWidget {
    Q_OBJECT
public:
    explicit MineWalletPage(MineWalletController* controller, QWidget* parent = nullptr);

    // The actions the screen's parts start, also for the keyboard and tests.
    void openDeposit();
    void openMarginWithdrawal();
    void openMarginTip();

private:
    void rebuild();
    QWidget* buildHeader();
    QWidget* buildEntries();

    QPointer<MineWalletController> _controller;
    QLabel* _balance = nullptr;
    QLabel* _margin = nullptr;
    QAbstractButton* _marginButton = nullptr;
};

} // namespace kavri
