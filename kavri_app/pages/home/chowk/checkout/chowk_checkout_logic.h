#pragma once
// The goods checkout: the chosen SKU, quantity and address of one goods item, its total in fen,
// and its payment through the program's payment flow (wallet or Alipay), after which the buyer
// is shown the order. Each open checkout has its own controller, tagged by goods id and time
// tag, so a second checkout never shows or buys the first one's goods.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/manager/payment/payment_flow.h"
#include "kavri_app/models/address_model.h"
#include "kavri_app/models/chowk_checkout_info_entity.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/money.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

namespace kavri {

class ChowkCheckoutLogic final : public Controller {
    Q_OBJECT
public:
    // The update id of the wallet balance's arrival. The page shows the balance only in the payment
    // sheet, which reads it as it opens: the checkout under the pointer is not built anew for it.
    static inline const QString kBalance = QStringLiteral("balance");
    // The update id of the address chosen (the default one as the addresses arrive, or the buyer's
    // pick): only the address card shows it.
    static inline const QString kAddress = QStringLiteral("address");

    explicit ChowkCheckoutLogic(QString goodsId = {});
    static std::unique_ptr<ChowkCheckoutLogic> fromRoute(const RouteInfo& route);

    void onInit() override;
    void onClose() override;

    // Checkout data and addresses: the first SKU in stock, the total for the current quantity
    // (kept within the new stock), the default address.
    QCoro::Task<void> pullData();
    QCoro::Task<void> getBalance();
    // An empty id chooses the default address.
    void setAddress(const QString& id);
    // Takes the quantity as a whole number within the stock and computes the total for it.
    void setTotal(const QString& quantityText);
    void setSku(const ChowkGoodsSku& chosen);
    void addQuantity();
    void subtractQuantity();
    // Unknown while the price cannot be read: no figure is shown and nothing is paid against it.
    std::optional<Money> getTotal() const;

    // Creates and pays the order by "alipay" or "kvpay"; one at a time until the payment ended.
    QCoro::Task<PaymentOutcome> doCreateOrder(QString channel);

    bool payEnabled() const { return !_guard.busy(); }
    bool hasSkus() const;
    bool ships() const; // courier delivery ("ShipType" "0"): an address, maybe freight
    bool isVirtual() const;
    // The most pieces the chosen SKU (or the goods) allows; nothing when unlimited.
    std::optional<qint64> quantityBound() const;
    qint64 quantityValue() const;
    const QString& goodsId() const { return _goodsId; }
    const std::optional<ChowkCheckoutInfoEntity>& info() const { return _info; }
    const QList<AddressModel>& addresses() const { return _addresses; }
    const std::optional<AddressModel>& address() const { return _address; }
    const std::optional<ChowkGoodsSku>& sku() const { return _sku; }
    const QString& quantity() const { return _quantity; }
    const QString& totalText() const { return _totalText; }
    const QString& totalInteger() const { return _totalInteger; }
    const QString& totalDecimal() const { return _totalDecimal; }
    const QString& addressId() const { return _addressId; }
    const std::optional<Money>& walletBalance() const { return _walletBalance; }
    const QString& skuId() const { return _skuId; }

Q_SIGNALS:
    // The goods, the chosen kind and the addresses of a load are in place.
    void loaded();

private:
    QString _goodsId;
    std::optional<ChowkCheckoutInfoEntity> _info;
    QList<AddressModel> _addresses;
    std::optional<AddressModel> _address;
    std::optional<ChowkGoodsSku> _sku;
    QString _quantity = QStringLiteral("1");
    QString _totalText;
    QString _totalInteger;
    QString _totalDecimal;
    QString _addressId;
    std::optional<Money> _walletBalance;
    QString _skuId;
    PaymentOrder paymentOrder(PayChannel channel) const;
    PaymentGuard _guard;
    EventSubscription _events;
};

} // namespace kavri
