#pragma once
// Server commands of marketplace orders and refunds (defined in api_service_orders.cpp). A page of this
// domain includes this header alone and reaches the service with ordersApi().
#include "kavri_app/service/api_core.h"

namespace kavri {

struct GoodsEntity;
struct OrderCreateEntity;
struct OrderInfoEntity;
struct OrderListModel;
struct OrderReddotEntity;
struct RefundInfoEntity;
struct SellerReviewListModel;

class OrdersApi : public virtual ApiCore {
public:
    // The checkouts' order: a failure shows as an info toast and the checkout stops before paying.
    QCoro::Task<std::optional<OrderCreateEntity>> doCreateOrder(const QVariantMap& params);

    // The buyer's ("Type" 0) and the seller's ("Type" 1) order tabs; "Type" travels as a number.
    QCoro::Task<std::optional<PagingData<OrderListModel>>> pageOrders(const PagingParams& paging);

    QCoro::Task<std::optional<PagingData<SellerReviewListModel>>>
    getSellerReviews(const PagingParams& paging);

    QCoro::Task<std::optional<OrderReddotEntity>> getOrderReddot(const QString& groupId);

    QCoro::Task<std::optional<bool>> doOrderReddot(const QString& groupId, const QString& node);

    QCoro::Task<std::optional<OrderInfoEntity>> getOrderDetail(const QString& oid, OnError onError = {});

    // The same order detail, addressed by a shipping postponement request.
    QCoro::Task<std::optional<OrderInfoEntity>> goodsOrderInfo(const QString& pid);

    QCoro::Task<std::optional<RefundInfoEntity>> getRefundDetail(const QString& oid);

    QCoro::Task<std::optional<GoodsEntity>> getOrderGoodsSnapshot(const QString& id, const QString& oid);

    QCoro::Task<std::optional<bool>> doAcceptBuyer(const QString& oid);

    QCoro::Task<std::optional<bool>> doDelayOrderBuyer(const QString& oid);

    QCoro::Task<std::optional<bool>> doNoticeBuyer(const QString& oid);

    QCoro::Task<std::optional<bool>> doCancelBuyer(const QString& oid);

    QCoro::Task<std::optional<bool>> doCancelWithPayBuyer(const QString& oid);

    QCoro::Task<std::optional<bool>> doShipBuyer(const QString& oid, const QString& code);

    QCoro::Task<std::optional<bool>> doDeleteBuyer(const QString& oid);

    QCoro::Task<std::optional<bool>> removeOrderBuyer(const QString& oid);

    QCoro::Task<std::optional<bool>> doRestockBuyer(const QVariantMap& params);

    QCoro::Task<std::optional<bool>> doRefundBuyer(const QVariantMap& params);

    QCoro::Task<std::optional<bool>> doCancelRefundBuyer(const QString& oid);

    QCoro::Task<std::optional<bool>> doArbitralRefund(const QString& oid);

    QCoro::Task<std::optional<bool>> doReviewBuyer(const QVariantMap& params);

    QCoro::Task<std::optional<bool>> doConfirmSeller(const QString& oid);

    QCoro::Task<std::optional<bool>> doRejectSeller(const QString& oid);

    QCoro::Task<std::optional<bool>> doNoticeSeller(const QString& oid);

    QCoro::Task<std::optional<bool>> doModifySeller(const QString& oid, const QString& price);

    QCoro::Task<std::optional<bool>> doShipSeller(const QString& oid, const QString& code);

    QCoro::Task<std::optional<bool>> doShipOnLinkSeller(const QString& oid);

    QCoro::Task<std::optional<bool>> doShipDiySeller(const QVariantMap& params);

    QCoro::Task<std::optional<bool>> doRestockDiyOrderSeller(const QVariantMap& params);

    QCoro::Task<std::optional<bool>> doNoticeFinishSeller(const QString& oid);

    QCoro::Task<std::optional<bool>> delayOrderSeller(const QString& oid, const QString& days);

    QCoro::Task<std::optional<bool>> removeOrderSeller(const QString& oid);

    // Without a return address (the returned goods arrived), "addrId" travels as JSON null.
    QCoro::Task<std::optional<bool>> doAgreeRefundSeller(const QString& oid,
                                                         const std::optional<QString>& addrId);

    QCoro::Task<std::optional<bool>> doCancelAutoRefundSeller(const QString& refundNumber);

    QCoro::Task<std::optional<bool>> postponedOrder(const QVariantMap& params);

    QCoro::Task<std::optional<bool>> agreePostponed(const QString& pid);

    QCoro::Task<std::optional<bool>> rejectPostponed(const QString& pid);

    QCoro::Task<std::optional<bool>> cancelPostponed(const QString& pid);
};

// The application's service, as this domain's commands.
OrdersApi& ordersApi();

} // namespace kavri
