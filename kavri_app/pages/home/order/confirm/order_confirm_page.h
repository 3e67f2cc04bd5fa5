#pragma once
// The page "订单确认": the goods row, the copies, the shipping price and the total, the address
// card of shipped goods, and "确认支付", which offers the payment channels and is grey while an
// order is being created and paid.
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace kavri {

class DialogTextButton;
class DialogTapRow;
class GoodsColumn;
class OrderConfirmController;

class OrderConfirmPage final : public QWidget {
    Q_OBJECT
public:
    explicit OrderConfirmPage(OrderConfirmController* controller, QWidget* parent = nullptr);

    OrderConfirmController* controller() const;
    GoodsColumn* goodsRow() const { return _goods; }
    QWidget* quantityRow() const { return _quantityRow; }
    QLineEdit* quantityBox() const { return _quantity; }
    DialogTextButton* minusButton() const { return _minus; }
    DialogTextButton* plusButton() const { return _plus; }
    QWidget* shippingRow() const { return _shippingRow; }
    QLabel* shippingText() const { return _shipping; }
    // "￥", the yuan part, "." and the fen part, as shown.
    QString totalShown() const;
    DialogTapRow* addressCard() const { return _address; }
    // The card's text: "请选择收货地址", or the name, phone and address lines.
    QString addressShown() const;
    DialogTextButton* payButton() const { return _pay; }
    // What "确认支付" does: the channel sheet, unless an order is under way.
    void pay();
    // What a tap on the address card does: the chooser of the member's addresses.
    void chooseAddress();

private:
    QWidget* buildGoodsCard();
    QWidget* buildOrderCard();
    QWidget* quantityStepper();
    QWidget* totalAmount();
    QWidget* buildAddressCard();
    QWidget* buildPayBar();
    void rebuild();

    QPointer<OrderConfirmController> _c;
    GoodsColumn* _goods;
    QWidget* _quantityRow;
    DialogTextButton* _minus;
    QLineEdit* _quantity;
    DialogTextButton* _plus;
    QWidget* _shippingRow;
    QLabel* _shipping;
    QLabel* _totalSign = nullptr;
    QLabel* _totalYuan;
    QLabel* _totalFen;
    DialogTapRow* _address;
    QLabel* _addressFirst;
    QLabel* _addressSecond;
    DialogTextButton* _pay;
};

} // namespace kavri
