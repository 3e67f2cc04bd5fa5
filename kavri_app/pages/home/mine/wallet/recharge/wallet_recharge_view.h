#pragma once
// The recharge page's screen: the amount field with its keypad (at most 500), the two channel
// rows, the notice and "前往付款".
#include <QPointer>
#include <QWidget>

class QLabel;

namespace kavri {

class WalletRechargeLogic;

namespace wallet {
class WalletButton;
} // namespace wallet

class WalletRechargeView final : public QWidget {
    Q_OBJECT
public:
    explicit WalletRechargeView(WalletRechargeLogic* logic, QWidget* parent = nullptr);

    void openKeypad();
    void pay();

private:
    void rebuild();

    QPointer<WalletRechargeLogic> _logic;
    QLabel* _amount = nullptr;
    QWidget* _rows = nullptr;
    wallet::WalletButton* _pay = nullptr;
};

} // namespace kavri
