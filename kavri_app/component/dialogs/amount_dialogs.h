#pragma once
// The seller's order price sheet (whole yuan, at most 30000) and the confirmation before a wallet
// withdrawal, which shows the figures the withdrawal page computed.
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/keypad_input.h"
#include "kavri_app/utils/money.h"

#include <QLineEdit>
#include <QValidator>

namespace kavri {

// A field filter: keeps only the digits of an edit, then refuses it when its number is over max.
class DigitsMaxValidator final : public QValidator {
    Q_OBJECT
public:
    DigitsMaxValidator(qint64 max, QObject* parent = nullptr) : QValidator(parent), _formatter(max) {}
    State validate(QString& input, int& pos) const override;

private:
    MaxValueTextInputFormatter _formatter;
};

class PriceDialog final : public QWidget {
    Q_OBJECT
public:
    PriceDialog(QString amount, std::function<void(const QString&)> onConfirm, PanelClose close,
                QWidget* parent = nullptr);
    QLineEdit* field() const { return _field; }
    DialogTextButton* confirmButton() const { return _confirm; }
    QString amount() const { return _amount; }

private:
    void confirm();

    QString _amount;
    std::function<void(const QString&)> _onConfirm;
    PanelClose _close;
    QLineEdit* _field;
    DialogTextButton* _confirm;
    OnceGate _gate;
};

struct WithdrawalFigures {
    QString amount;
    QString serviceFee; // two decimals
    QString rate;       // percent, whole number
    std::optional<Money> deductibleQuota;
    Money feeAfterDeduction;
};

// What follows the struck fee: nothing without a quota, " 本次提现免费" when the quota covers the
// fee, else " ¥ " and what is left to pay.
QString withdrawalDeductibleText(std::optional<Money> quota, const QString& serviceFee,
                                 Money feeAfterDeduction);

class WithdrawalDialog final : public QWidget {
    Q_OBJECT
public:
    WithdrawalDialog(double width, WithdrawalFigures figures, std::function<void()> onConfirm,
                     PanelClose close, QWidget* parent = nullptr);
    DialogActionBar* bar() const { return _bar; }
    QLabel* feeLabel() const { return _fee; }
    QLabel* deductionLabel() const { return _deduction; }
    int boxWidth() const { return _boxWidth; }
    QSize sizeHint() const override;

private:
    int _boxWidth;
    QLabel* _fee;
    QLabel* _deduction;
    DialogActionBar* _bar;
};

void showPriceDialog(QWidget* context, const QString& amount, std::function<void(const QString&)> onConfirm);
void showWithdrawalDialog(QWidget* context, WithdrawalFigures figures, std::function<void()> onConfirm);

} // namespace kavri
