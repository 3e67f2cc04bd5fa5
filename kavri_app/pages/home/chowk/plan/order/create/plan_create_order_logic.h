#pragma once
// "/plan/order/create", "确认订单": the publisher confirms the chosen applicant's offer and pays
// it in full or its first node, with Alipay or the wallet, through the program's payment flow.
// The page closes with true only after the payment succeeded; its caller then opens the order.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/manager/payment/payment_flow.h"
#include "kavri_app/models/choose_plan_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/money.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace kavri {

// The update that only moves the choice of how to pay: the page marks its options in place.
inline const QString kPayModeUpdate = QStringLiteral("payMode");
// The update of the wallet balance's arrival. Only the pay sheet shows the balance, reading it as
// it opens: the checkout body, and the place it is scrolled to, stay as they are.
inline const QString kBalanceUpdate = QStringLiteral("balance");

class PlanCreateOrderLogic final : public Controller {
    Q_OBJECT
public:
    explicit PlanCreateOrderLogic(const RouteInfo& route = {});
    static QString tagFor(const RouteInfo& route);

    void onInit() override;
    void onClose() override;

    QCoro::Task<void> choosePlan();
    QCoro::Task<void> getBalance();
    void setPayMode(const QString& mode);
    // What the payment sheet shows: the whole fee, or the first node's; none when it came as no
    // amount, and then nothing is paid.
    std::optional<Money> getCurrentAmount() const;
    // The first node's fee, 0 without nodes, none when it came as no amount.
    std::optional<Money> nodeAmount() const;
    // "¥100": the node fee without trailing zeros; empty when it came as no amount.
    QString nodeAmountText() const;
    // "¥" and the offer's amount as received; empty when it came as no amount.
    QString fullAmountText() const;
    // What the member is told when the fee came as no amount.
    static QString unreadableFeeText();
    // "0" paying in full, else the first node's id.
    QString nodeId() const;
    // Only with an offer in hand can the sheet show what will be charged.
    bool canConfirm() const { return _offer.has_value(); }
    // Creates the order for the chosen channel ("alipay", "kvpay") and pays it.
    QCoro::Task<PaymentOutcome> doCreateOrder(QString channel);

    const QString& id() const { return _id; }
    const QString& payMode() const { return _payMode; }
    const std::optional<ChoosePlanModel>& offer() const { return _offer; }
    bool offerLoaded() const { return _offerLoaded; }
    const std::optional<Money>& balance() const { return _balance; }
    bool payBusy() const { return _guard.busy(); }

Q_SIGNALS:
    // Paid: the page closes with true.
    void paid();

private:
    QString _id;
    QString _payMode = QStringLiteral("all");
    std::optional<ChoosePlanModel> _offer;
    bool _offerLoaded = false;
    std::optional<Money> _balance;
    EventSubscription _events;
    PaymentGuard _guard;
};

} // namespace kavri
