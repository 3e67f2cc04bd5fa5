// Marketplace orders and refunds commands.
#include "kavri_app/service/api_service_orders.h"

#include "kavri_app/json/json.h"
#include "kavri_app/models/goods_entity.h"
#include "kavri_app/models/order_create_entity.h"
#include "kavri_app/models/order_info_entity.h"
#include "kavri_app/models/order_list_model.h"
#include "kavri_app/models/order_reddot_entity.h"
#include "kavri_app/models/refund_info_entity.h"
#include "kavri_app/models/seller_review_list_model.h"

namespace kavri {

// The only order method here with the info toast options. They already report a failed order to
// the user, so a caller that adds its own message would show the failure twice.
QCoro::Task<std::optional<OrderCreateEntity>> OrdersApi::doCreateOrder(const QVariantMap& params) {
    return call<OrderCreateEntity>(QStringLiteral("CREATECHOWKORDER"), params, CommandOptions::infoToast());
}

// The version is fixed here but the command comes with the caller's paging, so that command must
// be one that answers version 4 with OrderListModel rows.
QCoro::Task<std::optional<PagingData<OrderListModel>>> OrdersApi::pageOrders(const PagingParams& paging) {
    return callPage<OrderListModel>(paging, CommandOptions::ofVersion(4));
}

QCoro::Task<std::optional<PagingData<SellerReviewListModel>>>
OrdersApi::getSellerReviews(const PagingParams& paging) {
    return callPage<SellerReviewListModel>(paging);
}

// Reads the red dots of a group; doOrderReddot is the matching action, with the same groupId key
// and the same version. Keep the two versions in step.
QCoro::Task<std::optional<OrderReddotEntity>> OrdersApi::getOrderReddot(const QString& groupId) {
    return call<OrderReddotEntity>(QStringLiteral("ORDERREDDOT"), {{QStringLiteral("groupId"), groupId}},
                                   CommandOptions::ofVersion(3));
}

// Returns only a flag and no new counts, so a caller that needs the current dots has to ask
// getOrderReddot again.
QCoro::Task<std::optional<bool>> OrdersApi::doOrderReddot(const QString& groupId, const QString& node) {
    return callFlag(QStringLiteral("DOORDERREDDOT"),
                    {{QStringLiteral("groupId"), groupId}, {QStringLiteral("node"), node}},
                    CommandOptions::ofVersion(3));
}

// Looks an order up by "oid" and lets the caller handle errors, while goodsOrderInfo sends the
// same command with "pid" and no handler.
QCoro::Task<std::optional<OrderInfoEntity>> OrdersApi::getOrderDetail(const QString& oid, OnError onError) {
    // The options are built in steps because this call needs both a version and an error handler,
    // and the short forms used elsewhere in this class set up only one kind of option at a time.
    CommandOptions options = CommandOptions::ofVersion(4);
    options.onError = std::move(onError);
    return call<OrderInfoEntity>(QStringLiteral("GOODSORDERINFO"), {{QStringLiteral("oid"), oid}},
                                 std::move(options));
}

// The key tells the server which kind of id it gets, and exactly one of the two keys travels. An
// oid passed here would compile but be sent as a pid. Version and result type should stay equal to
// those of getOrderDetail.
QCoro::Task<std::optional<OrderInfoEntity>> OrdersApi::goodsOrderInfo(const QString& pid) {
    return call<OrderInfoEntity>(QStringLiteral("GOODSORDERINFO"), {{QStringLiteral("pid"), pid}},
                                 CommandOptions::ofVersion(4));
}

QCoro::Task<std::optional<RefundInfoEntity>> OrdersApi::getRefundDetail(const QString& oid) {
    return call<RefundInfoEntity>(QStringLiteral("REFUNDINFO"), {{QStringLiteral("oid"), oid}},
                                  CommandOptions::ofVersion(3));
}

// Needs both the goods id and the order id, in this order; both are texts, so a swap is not caught
// by the compiler.
QCoro::Task<std::optional<GoodsEntity>> OrdersApi::getOrderGoodsSnapshot(const QString& id,
                                                                         const QString& oid) {
    return call<GoodsEntity>(QStringLiteral("CHOWKSNAPSHOT"),
                             {{QStringLiteral("id"), id}, {QStringLiteral("oid"), oid}},
                             CommandOptions::ofVersion(4));
}

QCoro::Task<std::optional<bool>> OrdersApi::doAcceptBuyer(const QString& oid) {
    return callFlag(QStringLiteral("ACCEPTBUYER"), {{QStringLiteral("oid"), oid}});
}

// Sends no length for the delay, whereas delayOrderSeller has to pass a number of days.
QCoro::Task<std::optional<bool>> OrdersApi::doDelayOrderBuyer(const QString& oid) {
    return callFlag(QStringLiteral("DELAYORDERBUYER"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> OrdersApi::doNoticeBuyer(const QString& oid) {
    return callFlag(QStringLiteral("NOTICEORDERBUYER"), {{QStringLiteral("oid"), oid}});
}

// Cancelling has two separate commands with the same parameter, this one and doCancelWithPayBuyer.
// Nothing here looks at the order's state, so the caller must choose between them.
QCoro::Task<std::optional<bool>> OrdersApi::doCancelBuyer(const QString& oid) {
    return callFlag(QStringLiteral("CANCELORDERBUYER"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> OrdersApi::doCancelWithPayBuyer(const QString& oid) {
    return callFlag(QStringLiteral("CANCELWITHPAYBUYER"), {{QStringLiteral("oid"), oid}});
}

// The code stays a text from start to end, so leading zeros survive: "0071" is sent as "0071".
// doShipSeller has the same form under another command.
QCoro::Task<std::optional<bool>> OrdersApi::doShipBuyer(const QString& oid, const QString& code) {
    return callFlag(QStringLiteral("SHIPORDERBUYER"),
                    {{QStringLiteral("oid"), oid}, {QStringLiteral("code"), code}});
}

// DELETEORDERBUYER and the REMOVEORDERBUYER of the next method are different commands although
// both take just an oid; they should not be merged.
QCoro::Task<std::optional<bool>> OrdersApi::doDeleteBuyer(const QString& oid) {
    return callFlag(QStringLiteral("DELETEORDERBUYER"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> OrdersApi::removeOrderBuyer(const QString& oid) {
    return callFlag(QStringLiteral("REMOVEORDERBUYER"), {{QStringLiteral("oid"), oid}});
}

// Passes the caller's map on unchecked, as doRefundBuyer and doReviewBuyer do. Even the order id
// must be in the map, since none is added here.
QCoro::Task<std::optional<bool>> OrdersApi::doRestockBuyer(const QVariantMap& params) {
    return callFlag(QStringLiteral("DORESTOCKBUYER"), params);
}

QCoro::Task<std::optional<bool>> OrdersApi::doRefundBuyer(const QVariantMap& params) {
    return callFlag(QStringLiteral("REFUNDBUYER"), params);
}

// Identified by the order's oid. doCancelAutoRefundSeller, by contrast, identifies its refund by a
// refund number.
QCoro::Task<std::optional<bool>> OrdersApi::doCancelRefundBuyer(const QString& oid) {
    return callFlag(QStringLiteral("CANCELREFUNDORDERBUYER"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> OrdersApi::doArbitralRefund(const QString& oid) {
    return callFlag(QStringLiteral("DOARBITRALREFUND"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> OrdersApi::doReviewBuyer(const QVariantMap& params) {
    return callFlag(QStringLiteral("REVIEWORDERBUYER"), params);
}

// Asks for version 3, while doRejectSeller leaves the version at its default, so the two answers
// to an order do not share options.
QCoro::Task<std::optional<bool>> OrdersApi::doConfirmSeller(const QString& oid) {
    return callFlag(QStringLiteral("CONFIRMORDERSELLER"), {{QStringLiteral("oid"), oid}},
                    CommandOptions::ofVersion(3));
}

QCoro::Task<std::optional<bool>> OrdersApi::doRejectSeller(const QString& oid) {
    return callFlag(QStringLiteral("REJECTORDERSELLER"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> OrdersApi::doNoticeSeller(const QString& oid) {
    return callFlag(QStringLiteral("NOTICEORDERSELLER"), {{QStringLiteral("oid"), oid}});
}

// The price is sent as text without passing through a floating-point number, so "12.50" keeps its
// digits. No range or format check happens here.
QCoro::Task<std::optional<bool>> OrdersApi::doModifySeller(const QString& oid, const QString& price) {
    return callFlag(QStringLiteral("MODIFYPRICEORDERSELLER"),
                    {{QStringLiteral("oid"), oid}, {QStringLiteral("price"), price}},
                    CommandOptions::ofVersion(3));
}

QCoro::Task<std::optional<bool>> OrdersApi::doShipSeller(const QString& oid, const QString& code) {
    return callFlag(QStringLiteral("SHIPORDERSELLER"),
                    {{QStringLiteral("oid"), oid}, {QStringLiteral("code"), code}});
}

// Ships without a code, so only the order id is sent; doShipSeller is the form that carries one.
QCoro::Task<std::optional<bool>> OrdersApi::doShipOnLinkSeller(const QString& oid) {
    return callFlag(QStringLiteral("SHIPONLINKORDERSELLER"), {{QStringLiteral("oid"), oid}});
}

// Both this and doRestockDiyOrderSeller take a free map, so the caller must put in the order id as
// well as the other fields.
QCoro::Task<std::optional<bool>> OrdersApi::doShipDiySeller(const QVariantMap& params) {
    return callFlag(QStringLiteral("SHIPDIYORDERSELLER"), params);
}

QCoro::Task<std::optional<bool>> OrdersApi::doRestockDiyOrderSeller(const QVariantMap& params) {
    return callFlag(QStringLiteral("RESTOCKDIYORDERSELLER"), params);
}

QCoro::Task<std::optional<bool>> OrdersApi::doNoticeFinishSeller(const QString& oid) {
    return callFlag(QStringLiteral("NOTICEFINISHORDERSELLER"), {{QStringLiteral("oid"), oid}});
}

// The days are a text and are not checked to be a positive number before they are sent.
QCoro::Task<std::optional<bool>> OrdersApi::delayOrderSeller(const QString& oid, const QString& days) {
    return callFlag(QStringLiteral("DELAYORDERSELLER"),
                    {{QStringLiteral("oid"), oid}, {QStringLiteral("days"), days}});
}

QCoro::Task<std::optional<bool>> OrdersApi::removeOrderSeller(const QString& oid) {
    return callFlag(QStringLiteral("REMOVEORDERSELLER"), {{QStringLiteral("oid"), oid}});
}

// The addrId key is in the map whether or not an address is given; an absent one goes through
// json::textOrNull. This differs from rewardCreateOrder, where an absent goods id becomes the
// empty text.
QCoro::Task<std::optional<bool>> OrdersApi::doAgreeRefundSeller(const QString& oid,
                                                                const std::optional<QString>& addrId) {
    return callFlag(QStringLiteral("DOREFUNDSELLER"),
                    {{QStringLiteral("oid"), oid}, {QStringLiteral("addrId"), json::textOrNull(addrId)}});
}

// The command text is sent exactly as spelled here, so it must not be edited on its own. The
// argument is a refund number, not an oid.
QCoro::Task<std::optional<bool>> OrdersApi::doCancelAutoRefundSeller(const QString& refundNumber) {
    return callFlag(QStringLiteral("DOCALCELAUTOREFUNDSELLER"),
                    {{QStringLiteral("refundNumber"), refundNumber}});
}

// Starts a postponement from a free map, while the three methods that follow act on an existing
// one through its pid.
QCoro::Task<std::optional<bool>> OrdersApi::postponedOrder(const QVariantMap& params) {
    return callFlag(QStringLiteral("POSTPONEDORDER"), params);
}

// agreePostponed, rejectPostponed and cancelPostponed send the same single key, so the command
// alone carries the decision. They take a pid; an oid would compile as well but name the wrong
// thing.
QCoro::Task<std::optional<bool>> OrdersApi::agreePostponed(const QString& pid) {
    return callFlag(QStringLiteral("AGREEPOSTPONED"), {{QStringLiteral("pid"), pid}});
}

QCoro::Task<std::optional<bool>> OrdersApi::rejectPostponed(const QString& pid) {
    return callFlag(QStringLiteral("REJECTPOSTPONED"), {{QStringLiteral("pid"), pid}});
}

QCoro::Task<std::optional<bool>> OrdersApi::cancelPostponed(const QString& pid) {
    return callFlag(QStringLiteral("CANCELPOSTPONED"), {{QStringLiteral("pid"), pid}});
}

} // namespace kavri
