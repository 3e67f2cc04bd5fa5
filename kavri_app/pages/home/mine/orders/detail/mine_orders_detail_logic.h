#pragma once
// The buyer's order detail ("/mine/orders/detail"): the order with its goods, refund, extension
// request and tracking, the delivered pictures and files (sizes, whether each is in the download
// folder, downloads), the wallet balance, the seven order commands and the payment.
//
// Each open copy has its own controller (tagged by class, book number and route), and it acts
// only on a tap: a countdown that ends reloads the order, which the server then reports as it
// stands. A reload asked for while a load runs follows it; file tasks of an older load change
// nothing of the newer one.
#include "kavri_app/base/single_flight.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/manager/payment/payment_flow.h"
#include "kavri_app/models/order_info_entity.h"
#include "kavri_app/pages/home/mine/orders/common/order_rules.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <memory>
#include <optional>

namespace kavri {

struct OrderDeliveredFile {
    QString path; // as stored
    QString sizeText = QStringLiteral("0");
    bool downloaded = false;
    bool downloading = false;
};

class MineOrdersDetailController final : public Controller {
    Q_OBJECT
public:
    explicit MineOrdersDetailController(QString oid = {});
    static std::unique_ptr<MineOrdersDetailController> fromRoute(const RouteInfo& route);

    void onInit() override;
    void onClose() override;

    // Loads the order; asked for during a load, it runs once more after it.
    QCoro::Task<void> pullData();
    QCoro::Task<void> getBalance();

    // The order commands: one at a time (busy() while one is out), each only on a tap.
    QCoro::Task<void> doAcceptBuyer();
    QCoro::Task<void> doDelayOrderBuyer();
    QCoro::Task<void> doNoticeBuyer();
    QCoro::Task<void> doCancelWithPayBuyer();
    QCoro::Task<void> doShipBuyer(QString trackingNumber);
    QCoro::Task<void> doCancelBuyer();
    QCoro::Task<void> doDeleteBuyer();
    // A countdown reached `deadline`: the order is read again, nothing is sent for the buyer. Each
    // deadline reloads once, so a deadline the server has not moved yet starts no loop of reloads.
    void setConfirm(const QString& deadline);
    void countdownEnded(const QString& deadline);
    // Pays the order by "wxpay", "alipay" or "kvpay"; refused while a payment runs.
    QCoro::Task<PaymentOutcome> doPay(QString channel);
    // Saves a delivered file into the download folder; a second tap while it runs does nothing.
    QCoro::Task<void> downloadFile(int index);
    void openDownFile();

    const QString& oid() const { return _oid; }
    const std::optional<OrderInfoEntity>& info() const { return _info; }
    order_rules::DetailFacts facts() const { return order_rules::factsOf(_info); }
    const QStringList& imgList() const { return _imgList; }
    const QList<OrderDeliveredFile>& files() const { return _files; }
    bool payBusy() const { return _payGuard.busy(); }
    QString payButtonState() const { return payBusy() ? QStringLiteral("2") : QStringLiteral("1"); }
    bool busy() const { return _acting; }
    bool loading() const { return _loadFlight.running(); }
    std::optional<Money> balance() const { return _balance; }
    int loads() const { return _loads; }
    // The route a more-sheet or action opens.
    QString refundDetailRoute() const;
    QString refundRoute(const QString& type) const;
    QString exchangeRoute() const;
    QString reviewRoute() const;
    QString snapshotRoute() const;
    QString chatRoute(bool fromMore) const;
    QString serviceChatRoute() const;
    QString extensionRoute() const;

Q_SIGNALS:
    // Leave the page (after a cancel or a delete went through).
    void leave();
    void paid(bool ok);

private:
    QCoro::Task<void> loadOnce();
    static QCoro::Task<void> sizeOf(QPointer<MineOrdersDetailController> self, int generation, int index,
                                    QString path);
    // Runs one command under the overlay where it has one; true when the server said yes.
    QCoro::Task<bool> command(QCoro::Task<std::optional<bool>> call, bool overlay);
    void announce();

    QString _oid;
    std::optional<OrderInfoEntity> _info;
    QStringList _imgList;
    QList<OrderDeliveredFile> _files;
    std::optional<Money> _balance;
    PaymentGuard _payGuard;
    EventSubscription _events;
    // Loads one at a time; a call during one marks a single reload after it.
    SingleFlight _loadFlight{SingleFlight::LateCall::FollowUp};
    int _generation = 0;
    int _loads = 0;
    QSet<QString> _deadlinesReached;
    bool _acting = false;
    bool _closed = false;
};

} // namespace kavri
