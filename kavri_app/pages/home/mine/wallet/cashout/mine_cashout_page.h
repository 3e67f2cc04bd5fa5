#pragma once
// The withdrawal page's screen: the amount with its keypad and "全部", the fee, quota and
// received lines, the frozen amount, the account line with its sheet, the rules and the button
// that opens the withdrawal dialog.
#include <QPointer>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace kavri {

class MineCashoutController;

namespace wallet {
class WalletButton;
} // namespace wallet

class MineCashoutPage final : public QWidget {
    Q_OBJECT
public:
    explicit MineCashoutPage(MineCashoutController* controller, QWidget* parent = nullptr);

    // What the screen's parts start, also for the keyboard and tests.
    void openKeypad();
    void openAccountSheet();
    void openQuotaExplanation();
    void openFrozenReason();
    void submit();

private:
    void rebuild();
    QWidget* buildAmountLine(MineCashoutController* c, const QString& amount);
    void addFeeLines(QVBoxLayout* v, MineCashoutController* c);
    QWidget* quotaLeftLine(MineCashoutController* c);
    QWidget* frozenLine(const QString& frozen);
    QWidget* accountLine(MineCashoutController* c);
    void addRules(QVBoxLayout* v, const QString& type);

    QPointer<MineCashoutController> _controller;
    QWidget* _card = nullptr;
    QWidget* _content = nullptr;
    wallet::WalletButton* _button = nullptr;
};

} // namespace kavri
