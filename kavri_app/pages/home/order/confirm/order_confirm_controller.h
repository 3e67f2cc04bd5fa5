#pragma once
// The order confirmation of one goods item without a specification choice: how many copies,
// the shipping price and the total (in fen, never in reals), the shipping address for goods
// that are shipped, and the order created and paid through the program's payment flow. One
// order at a time: the pay state is "2" from the channel's choice until the payment has ended.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/manager/payment/payment_flow.h"
#include "kavri_app/models/address_model.h"
#include "kavri_app/models/market_goods.h"
#include "kavri_app/models/order_create_entity.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/money.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace kavri {

class OrderConfirmController final : public Controller {
    Q_OBJECT
public:
    // The most copies the quantity box takes (five digits).
    static constexpr int maxQuantityDigits = 5;

    explicit OrderConfirmController(const RouteInfo& route = {});

    const QString gid;
    const std::optional<MarketGoods>& goods() const { return _goods; }
    const std::optional<QList<AddressModel>>& addresses() const { return _addresses; }
    const std::optional<AddressModel>& chosenAddress() const { return _chosenAddress; }
    const std::optional<OrderCreateEntity>& createdOrder() const { return _createdOrder; }
    const QString& quantity() const { return _quantity; }
    const QString& chosenAddressId() const { return _chosenAddressId; }
    const std::optional<Money>& walletBalance() const { return _walletBalance; }
    const QString& total() const { return _total; }         // two decimals, "" until the goods are there
    const QString& totalYuan() const { return _totalYuan; } // before the "."
    const QString& totalFen() const { return _totalFen; }   // the two digits after it
    const QString& payState() const { return _payState; } // "1" idle, "2" while an order is created and paid

    void onInit() override;
    void onClose() override;

    // Goods, one copy, the addresses and the default address.
    QCoro::Task<void> pullData();
    QCoro::Task<void> getBalance();
    void setTotal(const QString& copies);
    // "" picks the first default address.
    void setAddress(const QString& id);
    void minus();
    void plus();
    // What the quantity box now holds; "" puts back one copy ("数量不能为空").
    void typed(const QString& text);

    // "ShipType" "0": shipped, with a shipping price and an address.
    bool shipped() const;
    // Made-to-order goods of that kind are bought one at a time: no quantity row.
    bool quantityShown() const;
    std::optional<Money> totalMoney() const;

    // "确认支付" handed this channel ("alipay" or "kvpay"): the address check, then the order
    // and its payment. True when the order was paid.
    QCoro::Task<bool> doCreateOrder(QString channel);

Q_SIGNALS:
    // The goods and the addresses of a load are in place.
    void loaded();
    // The payment has ended with an order: the page is replaced by the order's detail.
    void leave(const QString& route);
    // The wallet no longer covers the total: the page offers the recharge.
    void walletShort();

private:
    QString _total;
    QString _totalYuan;
    QString _totalFen;
    QString _payState = QStringLiteral("1");
    std::optional<MarketGoods> _goods;
    std::optional<QList<AddressModel>> _addresses;
    std::optional<AddressModel> _chosenAddress;
    std::optional<OrderCreateEntity> _createdOrder;
    QString _quantity = QStringLiteral("1");
    QString _chosenAddressId;
    std::optional<Money> _walletBalance;
    QCoro::Task<void> load();
    void onEvent(const EventbusEntity& e);
    PaymentOrder paymentOrder(PayChannel channel) const;

    EventSubscription _bus;
    PaymentGuard _guard;
    quint64 _pulls = 0;
    quint64 _balances = 0;
};

} // namespace kavri
