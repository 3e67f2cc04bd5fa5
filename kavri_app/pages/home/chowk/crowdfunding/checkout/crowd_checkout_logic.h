#pragma once
// The backing sheet of a campaign: one tier (the free-support tier last), a quantity per tier or,
// for free support, an amount, the shipping address where the tier ships, and the channel; the
// order (ORDERCROWDS) is created and paid through the program's payment flow. One sheet at a
// time; its controller goes with it.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/manager/payment/payment_flow.h"
#include "kavri_app/models/address_model.h"
#include "kavri_app/models/crowd_tier.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/money.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace kavri {

// A tier from the map form the detail page hands over.
CrowdTier crowdTierFromMap(const QVariantMap& map);

class CrowdCheckoutLogic final : public Controller {
    Q_OBJECT
public:
    // The update ids of the two answers the sheet opens with, each shown by a row of its own: the
    // wallet balance in the channel rows, the chosen address in the address row. The tier, its
    // quantity and the chips the backer is choosing in are not built anew for either.
    static inline const QString kBalance = QStringLiteral("balance");
    static inline const QString kAddress = QStringLiteral("address");

    CrowdCheckoutLogic(QList<CrowdTier> tiers = {}, QString refundEndTime = {});

    void onInit() override;
    void onClose() override;

    void moveSingleCItemToEnd();
    QCoro::Task<void> getBalance();
    QCoro::Task<void> loadAddress();
    void setAddress(const QString& id);
    void setTierIndex(int index);
    int quantity() const;
    void addQuantity();
    void subtractQuantity();
    void setQuantity(const QString& typed);
    void setAmount(const QString& value, bool custom);
    void setPayment(const QString& channel);
    // The text after "¥" on the pay button: the free amount as typed ("0" when none), else the
    // tier's price times its quantity with two decimals.
    QString getTotalPrice() const;
    std::optional<Money> totalAmount() const;
    // Validates, then creates and pays the order; one at a time until the payment ended.
    QCoro::Task<PaymentOutcome> orderCrowds();

    const CrowdTier* tier() const;
    bool isFree() const; // the selected tier is the free-support tier
    bool needsAddress() const;
    // The most pieces of the selected tier; nothing when unlimited.
    std::optional<qint64> quantityBound() const;
    bool payEnabled() const { return !_guard.busy(); }
    bool soldOut() const;

    const QList<CrowdTier>& tiers() const { return _tiers; }
    int tierIndex() const { return _tierIndex; }
    const QString& refundEndTime() const { return _refundEndTime; }
    bool isCustomAmount() const { return _isCustomAmount; }
    const QString& amount() const { return _amount; }
    const QList<AddressModel>& addressList() const { return _addressList; }
    const std::optional<AddressModel>& address() const { return _address; }
    const QString& addrId() const { return _addrId; }
    const QString& payment() const { return _payment; }
    const std::optional<Money>& balance() const { return _balance; }
    const std::optional<OrderCreateEntity>& orderResult() const { return _orderResult; }
    // The shipping addresses were asked for and their answer (or its failure) is in place.
    bool addressesKnown() const { return _addressesKnown; }

Q_SIGNALS:
    // A payment ended and opens its order: the sheet closes before the order page shows.
    void closeRequested();

private:
    QList<CrowdTier> _tiers;
    int _tierIndex = 0;
    QString _refundEndTime;
    bool _isCustomAmount = false;
    std::optional<OrderCreateEntity> _orderResult;
    QList<int> _quantities;
    QList<AddressModel> _addressList;
    std::optional<AddressModel> _address;
    QString _addrId;
    QString _amount;
    QString _payment = QStringLiteral("alipay");
    std::optional<Money> _balance;
    bool _addressesKnown = false;
    PaymentGuard _guard;
    EventSubscription _events;
};

} // namespace kavri
