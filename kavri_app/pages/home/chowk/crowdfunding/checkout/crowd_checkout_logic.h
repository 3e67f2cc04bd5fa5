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
#include <functional>
#include <optional>

namespace kavri {

// A tier from the map form the detail page hands over.
CrowdTier crowdTierFromMap(const QVariantMap& map);

class CrowdCheckoutLogic final : public Controller {
    Q_OBJECT
public:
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
    Money totalAmount() const;
    // Validates, then creates and pays the order; one at a time until the payment ended.
    QCoro::Task<PaymentOutcome> orderCrowds();

    const CrowdTier* tier() const;
    bool isFree() const; // the selected tier is the free-support tier
    bool needsAddress() const;
    // The most pieces of the selected tier; nothing when unlimited.
    std::optional<qint64> quantityBound() const;
    bool payEnabled() const { return !_guard.busy(); }
    bool soldOut() const;

    QList<CrowdTier> tiers;
    int tierIndex = 0;
    QString refundEndTime;
    bool isCustomAmount = false;
    std::optional<OrderCreateEntity> orderResult;
    QList<int> quantities;
    QList<AddressModel> addressList;
    std::optional<AddressModel> address;
    QString addrId;
    QString amount;
    QString payment = QStringLiteral("alipay");
    std::optional<Money> balance;
    // How the sheet closes itself; set by the sheet's launcher.
    std::function<void()> closeSheet;
    int addressLoads = 0; // for tests

private:
    PaymentGuard _guard;
    EventSubscription _events;
};

} // namespace kavri
