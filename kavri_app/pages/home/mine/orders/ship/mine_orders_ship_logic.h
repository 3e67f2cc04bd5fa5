#pragma once
// The seller's handling page of one marketplace order ("/mine/orders/ship"): the order with its
// goods, refund, extension request, courier and return traces and the delivered files with their
// sizes, and the seller's commands on it.
//
// Loads and commands run one at a time (busy() while a command is out); the server decides.
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/order_info_entity.h"
#include "kavri_app/pages/home/mine/orders/common/order_detail_core.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

namespace kavri {

namespace seller_rules {

// The buttons at the right of the seller's action bar, left to right.
enum class SellerAction {
    ModifyPrice,   // "修改价格"
    NoticePay,     // "提醒付款"
    ViewRefund,    // "查看申请"
    Reject,        // "拒绝订单"
    Confirm,       // "交易开始"
    ExtendShip,    // "延长发货"
    ViewExtension, // "查看延长申请"
    Ship,          // "发货"
    Resend,        // "补发稿件"
    NoticeReceipt, // "提醒收货"
};
QList<SellerAction> actions(const order_rules::DetailFacts& f, const std::optional<Postponed>& postponed);
QString actionText(SellerAction a);

// What the app bar's icon opens, if it shows.
enum class SellerMore { None, Acceptance, Receipt };
SellerMore moreOf(const order_rules::DetailFacts& f);

// How "发货" ships, by the goods' way of delivery and whether they are made to order.
enum class Shipment { Courier, OneStep, Upload, UploadAfterQuestion, Nothing };
Shipment shipmentOf(const MarketGoods& goods);

enum class SellerSection {
    Status,
    AutoReceipt,
    Goods,
    Buyer,
    Quantity,
    LatestShipping,
    Amounts,
    OrderInfo,
    RefundDetails,
    Address,
    Delivered,
    Tracking,
    ReturnTracking,
    ChangeTracking,
};
QList<SellerSection> sections(const order_rules::DetailFacts& f, bool anythingDelivered);

enum class SellerStrip { Unpaid, Acceptance };
QList<SellerStrip> strips(const order_rules::DetailFacts& f);
// No bottom area at all for a cancelled order.
bool showsBottom(const order_rules::DetailFacts& f);

} // namespace seller_rules

class MineOrdersShipController final : public OrderDetailCore {
    Q_OBJECT
public:
    explicit MineOrdersShipController(QString oid = {});
    static std::unique_ptr<MineOrdersShipController> fromRoute(const RouteInfo& route);

    void onInit() override;

    QCoro::Task<void> doModifySeller(QString price);
    QCoro::Task<void> doNoticeSeller();
    QCoro::Task<void> doConfirmSeller();
    QCoro::Task<void> doRejectSeller();
    QCoro::Task<void> doShipSeller(QString code);
    QCoro::Task<void> doShipOnLinkSeller();
    QCoro::Task<void> doShipDiySeller(QStringList files, QString link);
    QCoro::Task<void> doRestockDiyOrderSeller(QStringList files);
    QCoro::Task<void> doNoticeFinishSeller();

    std::optional<Postponed> postponement() const { return _postponed; }
    QString returnTrackingNumber() const { return _returnTrackingNumber; }
    QString returnCourierName() const { return _returnCourierName; }

    QString chatRoute() const;
    QString snapshotRoute() const override;
    QString extendApplyRoute() const { return extensionApplyRoute(/*buyer=*/false); }
    QString extendViewRoute() const {
        return extensionViewRoute(_postponed.value_or(Postponed()), /*buyer=*/false);
    }

private:
    void loaded() override;
    static QCoro::Task<void> pullThenListen(QPointer<MineOrdersShipController> c);

    std::optional<Postponed> _postponed;
    QString _returnTrackingNumber = QStringLiteral("等待买家输入");
    QString _returnCourierName;
};

} // namespace kavri
