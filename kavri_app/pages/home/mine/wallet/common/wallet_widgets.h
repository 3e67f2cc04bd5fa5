#pragma once
// Pieces the wallet's pages share: the payout account row with its selection mark, the entry
// rows, the full-width button, the close mark of the wallet's dialogs and the copy of a record
// list's header (filter chips, period, totals).
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/pages/home/mine/wallet/common/payout_binding.h"

#include <QAbstractButton>
#include <QWidget>
#include <functional>

class QLabel;

namespace kavri::wallet {

// The selection mark of an account row: "assets/images/icon_cashout_on.png" when selected.
class CashoutRadio final : public QWidget {
    Q_OBJECT
public:
    CashoutRadio(int width, int height, bool selected, QWidget* parent = nullptr);
    bool isSelected() const { return _selected; }

private:
    bool _selected;
};

// One payout account, 40 high: its icon and name, then the mark when bound, else "去绑定" and a
// chevron. The whole row is the button.
class PayoutAccountRow final : public QAbstractButton {
    Q_OBJECT
public:
    PayoutAccountRow(PayoutAccount account, bool bound, bool selected, QWidget* parent = nullptr);
    PayoutAccount account() const { return _account; }
    bool isBound() const { return _bound; }
    CashoutRadio* radio() const { return _radio; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override {}

private:
    PayoutAccount _account;
    bool _bound;
    CashoutRadio* _radio = nullptr;
};

// A wide button in the wallet's accent; grey and inert while `enabled` is false.
class WalletButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit WalletButton(const QString& text, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
};

// The small close mark of the wallet's centred dialogs.
QAbstractButton* closeMark(std::function<void()> onTap, QWidget* parent);

// A label that copies nothing and wraps nothing: one line of plain text.
QLabel* lineLabel(const QString& text, int size, const QColor& colour, bool bold, QWidget* parent);

} // namespace kavri::wallet
