#pragma once
// "/oc/createOrder": buying units of one gift the member does not hold. The quantity is a whole
// number typed or stepped; the page shows the unit price the panel handed over and its total,
// and that total is what the channel chooser tests the wallet against. Ordering and paying go
// through the program's payment flow, one payment at a time; a paid order tells the gift panel
// to reload, closes this page and opens the payment success page.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/manager/payment/payment_flow.h"
#include "kavri_app/utils/money.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace kavri {

// The quantity a typed text stands for: digits only, at most five of them; an empty text is 1.
// Nothing for a text the field would not take.
std::optional<qint64> giftQuantityOf(const QString& typed);

class RewardCreateOrderLogic final : public Controller {
    Q_OBJECT
public:
    static constexpr int kQuantityDigits = 5;

    explicit RewardCreateOrderLogic(const RouteInfo& route = {});
    static QString tagFor(const RouteInfo& route);

    void onInit() override;

    const QString& id() const { return _id; }
    const QString& banner() const { return _banner; }
    const QString& title() const { return _title; }
    const QString& priceText() const { return _price; }
    qint64 quantity() const { return _quantity; }
    // What the field shows: the quantity, or "1" after it was emptied.
    const QString& quantityText() const { return _quantityText; }
    const QString& payment() const { return _payment; }
    const std::optional<Money>& balance() const { return _balance; }
    const std::optional<OrderCreateEntity>& order() const { return _order; }
    // The unit price the panel handed over, and it times the quantity; nothing when the price
    // is no amount.
    std::optional<Money> unitPrice() const;
    std::optional<Money> total() const;
    bool canDecrease() const { return _quantity > 1; }
    // "确认支付" is held from the channel's choice until its payment has ended.
    bool payBusy() const { return _guard.busy(); }

    QCoro::Task<void> getBalance();
    void setQuantity(qint64 quantity);
    void increase();
    void decrease();
    // The field's text changed.
    void typeQuantity(const QString& typed);
    // Orders and pays through the chosen channel ("wxpay", "alipay", "kvpay").
    QCoro::Task<PaymentOutcome> rewardCreateOrder(QString channel);

private:
    QString _id;
    QString _banner;
    QString _title;
    QString _price;
    qint64 _quantity = 1;
    QString _quantityText = QStringLiteral("1");
    QString _payment = QStringLiteral("wxpay");
    std::optional<Money> _balance;
    std::optional<OrderCreateEntity> _order;
    PaymentGuard _guard;
};

} // namespace kavri
