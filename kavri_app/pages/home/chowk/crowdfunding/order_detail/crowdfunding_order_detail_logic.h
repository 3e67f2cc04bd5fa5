#pragma once
// One crowdfunding order, for its backer and for the campaign's initiator: the order, which
// party the signed-in member is, the delivered pictures and files (with their sizes and the
// backer's downloads), and each party's steps. Everyone else sees the order without actions.
// Each open copy has its own controller, tagged by book number and time tag.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/detail_crowd_order_model.h"
#include "kavri_app/pages/home/chowk/crowdfunding/crowd_fund_order/crowd_order_rules.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

namespace kavri {

// A delivered file that is no picture, as the page lists it.
struct DeliveredFile {
    QString address;
    QString sizeText = QStringLiteral("0");
    bool downloaded = false;
    bool downloading = false;
    int percent = -1; // of the running download; -1 while its size is unknown
};

class CrowdfundingOrderDetailLogic final : public Controller {
    Q_OBJECT
public:
    explicit CrowdfundingOrderDetailLogic(QString bookNumber = {});
    static std::unique_ptr<CrowdfundingOrderDetailLogic> fromRoute(const RouteInfo& route);

    void onInit() override;
    void onClose() override;

    QCoro::Task<void> detailCrowdsOrders();
    // The backer's steps: each is refused while another step of this order is out.
    QCoro::Task<void> buyerAcceptCrowdsOrder();
    QCoro::Task<void> buyerCancelCrowdsOrder();
    // The initiator's: a tracking number, or delivery online (stored paths and a link).
    QCoro::Task<void> doShipSeller(QString trackingNumber);
    QCoro::Task<void> doShipDiySeller(QStringList files, QString link);
    // Saves a delivered file into Downloads/"Kavri"; a second tap while it runs does nothing.
    QCoro::Task<void> downloadFile(int index);

    const QString& id() const { return _id; }
    const std::optional<DetailCrowdOrderModel>& orderDetail() const { return _orderDetail; }
    // The last load gave no record: the page shows the failure and a retry, no made-up fields.
    bool failed() const { return _failed; }
    CrowdParty party() const { return _party; }
    bool isSeller() const { return _party == CrowdParty::Seller; }
    bool isBacker() const { return _party == CrowdParty::Backer; }
    bool busy() const { return _acting; }
    const QStringList& imageUrls() const { return _imageUrls; }
    const QList<DeliveredFile>& files() const { return _files; }
    // "申请退款": the backer's, while refunds are open and none was asked for.
    bool canRefund() const;

Q_SIGNALS:
    // A load's answer (or its absence) is in place.
    void loaded();
    // A download of this controller ended: the file written, or why not.
    void downloadEnded(int index, bool ok);

private:
    static QCoro::Task<void> sizeOf(QPointer<CrowdfundingOrderDetailLogic> self, int generation, int index,
                                    QString address);
    // The end of a step: success shows its text and reloads the order.
    QCoro::Task<void> stepEnded(std::optional<bool> done, QString successText, ToastKind kind);

    QString _id;
    std::optional<DetailCrowdOrderModel> _orderDetail;
    bool _failed = false;
    CrowdParty _party = CrowdParty::Other;
    QStringList _imageUrls;
    QList<DeliveredFile> _files;
    // Sizes and download flags belong to the load that listed them: a later load counts up.
    int _generation = 0;
    bool _acting = false;
    bool _closed = false;
};

} // namespace kavri
