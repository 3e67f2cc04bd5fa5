#pragma once
// The buyer's order detail ("/mine/orders/detail"): the order with its goods, refund, extension
// request and tracking, the delivered pictures and files (sizes, whether each is in the download
// folder, downloads), the wallet balance, the seven order commands and the payment.
//
// Each open copy has its own controller (tagged by class, book number and route), and it acts
// only on a tap: a countdown that ends reloads the order, which the server then reports as it
// stands. A reload asked for while a load runs follows it; file tasks of an older load change
// nothing of the newer one.
#include "kavri_app/framework/core/route.h"
#include "kavri_app/manager/payment/payment_flow.h"
#include "kavri_app/models/order_info_entity.h"
#include "kavri_app/pages/home/mine/orders/common/order_detail_core.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

namespace kavri {

class MineOrdersDetailController final : public OrderDetailCore {
    Q_OBJECT
public:
    explicit MineOrdersDetailController(QString oid = {});
    static std::unique_ptr<MineOrdersDetailController> fromRoute(const RouteInfo& route);

    void onInit() override;

    QCoro::Task<void> getBalance();

    // The order commands: one at a time (busy() while one is out), each only on a tap.
    QCoro::Task<void> doAcceptBuyer();
    QCoro::Task<void> doDelayOrderBuyer();
    QCoro::Task<void> doNoticeBuyer();
    QCoro::Task<void> doCancelWithPayBuyer();
    QCoro::Task<void> doShipBuyer(QString trackingNumber);
    QCoro::Task<void> doCancelBuyer();
    QCoro::Task<void> doDeleteBuyer();
    // The cancel deadline was reached: read like any other countdown's end.
    void setConfirm(const QString& deadline);
    // Pays the order by "wxpay", "alipay" or "kvpay"; refused while a payment runs.
    QCoro::Task<PaymentOutcome> doPay(QString channel);
    // Saves a delivered file into the download folder; a second tap while it runs does nothing.
    QCoro::Task<void> downloadFile(int index);
    void openDownFile();

    bool payBusy() const { return _payGuard.busy(); }
    QString payButtonState() const { return payBusy() ? QStringLiteral("2") : QStringLiteral("1"); }
    std::optional<Money> balance() const { return _balance; }
    // The route a more-sheet or action opens.
    QString refundRoute(const QString& type) const;
    QString exchangeRoute() const;
    QString reviewRoute() const;
    QString snapshotRoute() const override;
    QString chatRoute(bool fromMore) const;
    QString serviceChatRoute() const;
    QString extensionRoute() const;

Q_SIGNALS:
    // Leave the page (after a cancel or a delete went through).
    void leave();
    void paid(bool ok);

private:
    std::optional<Money> _balance;
    PaymentGuard _payGuard;
};

} // namespace kavri
