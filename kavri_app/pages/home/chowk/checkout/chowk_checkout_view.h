#pragma once
// "订单确认": the goods, its SKU chips, quantity, freight and total, the shipping address and the
// pay bar that opens the payment sheet. The page holds no state: it is rebuilt from its
// ChowkCheckoutLogic on every update.
#include <QPointer>
#include <QWidget>

class QScrollArea;
class QPushButton;

namespace kavri {

class ChowkCheckoutLogic;

class ChowkCheckoutView final : public QWidget {
    Q_OBJECT
public:
    explicit ChowkCheckoutView(ChowkCheckoutLogic* logic, QWidget* parent = nullptr);
    ChowkCheckoutLogic* logic() const { return _logic; }
    QPushButton* payButton() const { return _pay; }

private:
    void rebuild();
    QWidget* goodsCard();
    QWidget* skuCard();
    QWidget* amountCard();
    QWidget* addressCard();
    // Puts a new address card where the shown one is, the other cards left as they are.
    void showAddress();
    QWidget* stepper(bool skuRow);
    void openKeypad();
    void openAddresses();
    void openPayment();
    void pay(const QString& channel);

    QPointer<ChowkCheckoutLogic> _logic;
    QScrollArea* _scroll;
    QPushButton* _pay;
    QPointer<QWidget> _addressCard;
};

} // namespace kavri
