// Marketplace orders and refunds commands.
#include "kavri_app/service/api_service.h"

#include "kavri_app/models/goods_entity.h"
#include "kavri_app/models/order_create_entity.h"
#include "kavri_app/models/order_info_entity.h"
#include "kavri_app/models/order_list_model.h"
#include "kavri_app/models/order_reddot_entity.h"
#include "kavri_app/models/refund_info_entity.h"
#include "kavri_app/models/seller_review_list_model.h"
#include "kavri_app/service/api_service_options.h"
#include "kavri_app/utils/json/json.h"

namespace kavri {

namespace {

// An absent value travels as JSON null, with its key present.
QVariant textOrNull(const std::optional<QString>& value) {
    return value ? QVariant(*value) : json::null();
}

} // namespace

QCoro::Task<std::optional<OrderCreateEntity>> ApiService::doCreateOrder(const QVariantMap& params) {
    return call<OrderCreateEntity>(QStringLiteral("CREATECHOWKORDER"), params, command_options::infoToast());
}

QCoro::Task<std::optional<PagingData<OrderListModel>>> ApiService::pageOrders(const PagingParams& paging) {
    return callPage<OrderListModel>(paging, command_options::version(4));
}

QCoro::Task<std::optional<PagingData<SellerReviewListModel>>>
ApiService::getSellerReviews(const PagingParams& paging) {
    return callPage<SellerReviewListModel>(paging);
}

QCoro::Task<std::optional<OrderReddotEntity>> ApiService::getOrderReddot(const QString& groupId) {
    return call<OrderReddotEntity>(QStringLiteral("ORDERREDDOT"), {{QStringLiteral("groupId"), groupId}},
                                   command_options::version(3));
}

QCoro::Task<std::optional<bool>> ApiService::doOrderReddot(const QString& groupId, const QString& node) {
    return callFlag(QStringLiteral("DOORDERREDDOT"),
                    {{QStringLiteral("groupId"), groupId}, {QStringLiteral("node"), node}},
                    command_options::version(3));
}

QCoro::Task<std::optional<OrderInfoEntity>> ApiService::getOrderDetail(const QString& oid) {
    return call<OrderInfoEntity>(QStringLiteral("GOODSORDERINFO"), {{QStringLiteral("oid"), oid}},
                                 command_options::version(4));
}

QCoro::Task<std::optional<OrderInfoEntity>> ApiService::goodsOrderInfo(const QString& pid) {
    return call<OrderInfoEntity>(QStringLiteral("GOODSORDERINFO"), {{QStringLiteral("pid"), pid}},
                                 command_options::version(4));
}

QCoro::Task<std::optional<RefundInfoEntity>> ApiService::getRefundDetail(const QString& oid) {
    return call<RefundInfoEntity>(QStringLiteral("REFUNDINFO"), {{QStringLiteral("oid"), oid}},
                                  command_options::version(3));
}

QCoro::Task<std::optional<GoodsEntity>> ApiService::getOrderGoodsSnapshot(const QString& id,
                                                                          const QString& oid) {
    return call<GoodsEntity>(QStringLiteral("CHOWKSNAPSHOT"),
                             {{QStringLiteral("id"), id}, {QStringLiteral("oid"), oid}},
                             command_options::version(4));
}

QCoro::Task<std::optional<bool>> ApiService::doAcceptBuyer(const QString& oid) {
    return callFlag(QStringLiteral("ACCEPTBUYER"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> ApiService::doDelayOrderBuyer(const QString& oid) {
    return callFlag(QStringLiteral("DELAYORDERBUYER"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> ApiService::doNoticeBuyer(const QString& oid) {
    return callFlag(QStringLiteral("NOTICEORDERBUYER"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> ApiService::doCancelBuyer(const QString& oid) {
    return callFlag(QStringLiteral("CANCELORDERBUYER"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> ApiService::doCancelWithPayBuyer(const QString& oid) {
    return callFlag(QStringLiteral("CANCELWITHPAYBUYER"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> ApiService::doShipBuyer(const QString& oid, const QString& code) {
    return callFlag(QStringLiteral("SHIPORDERBUYER"),
                    {{QStringLiteral("oid"), oid}, {QStringLiteral("code"), code}});
}

QCoro::Task<std::optional<bool>> ApiService::doDeleteBuyer(const QString& oid) {
    return callFlag(QStringLiteral("DELETEORDERBUYER"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> ApiService::removeOrderBuyer(const QString& oid) {
    return callFlag(QStringLiteral("REMOVEORDERBUYER"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> ApiService::doRestockBuyer(const QVariantMap& params) {
    return callFlag(QStringLiteral("DORESTOCKBUYER"), params);
}

QCoro::Task<std::optional<bool>> ApiService::doRefundBuyer(const QVariantMap& params) {
    return callFlag(QStringLiteral("REFUNDBUYER"), params);
}

QCoro::Task<std::optional<bool>> ApiService::doCancelRefundBuyer(const QString& oid) {
    return callFlag(QStringLiteral("CANCELREFUNDORDERBUYER"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> ApiService::doArbitralRefund(const QString& oid) {
    return callFlag(QStringLiteral("DOARBITRALREFUND"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> ApiService::doReviewBuyer(const QVariantMap& params) {
    return callFlag(QStringLiteral("REVIEWORDERBUYER"), params);
}

QCoro::Task<std::optional<bool>> ApiService::doConfirmSeller(const QString& oid) {
    return callFlag(QStringLiteral("CONFIRMORDERSELLER"), {{QStringLiteral("oid"), oid}},
                    command_options::version(3));
}

QCoro::Task<std::optional<bool>> ApiService::doRejectSeller(const QString& oid) {
    return callFlag(QStringLiteral("REJECTORDERSELLER"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> ApiService::doNoticeSeller(const QString& oid) {
    return callFlag(QStringLiteral("NOTICEORDERSELLER"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> ApiService::doModifySeller(const QString& oid, const QString& price) {
    return callFlag(QStringLiteral("MODIFYPRICEORDERSELLER"),
                    {{QStringLiteral("oid"), oid}, {QStringLiteral("price"), price}},
                    command_options::version(3));
}

QCoro::Task<std::optional<bool>> ApiService::doShipSeller(const QString& oid, const QString& code) {
    return callFlag(QStringLiteral("SHIPORDERSELLER"),
                    {{QStringLiteral("oid"), oid}, {QStringLiteral("code"), code}});
}

QCoro::Task<std::optional<bool>> ApiService::doShipOnLinkSeller(const QString& oid) {
    return callFlag(QStringLiteral("SHIPONLINKORDERSELLER"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> ApiService::doShipDiySeller(const QVariantMap& params) {
    return callFlag(QStringLiteral("SHIPDIYORDERSELLER"), params);
}

QCoro::Task<std::optional<bool>> ApiService::doRestockDiyOrderSeller(const QVariantMap& params) {
    return callFlag(QStringLiteral("RESTOCKDIYORDERSELLER"), params);
}

QCoro::Task<std::optional<bool>> ApiService::doNoticeFinishSeller(const QString& oid) {
    return callFlag(QStringLiteral("NOTICEFINISHORDERSELLER"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> ApiService::delayOrderSeller(const QString& oid, const QString& days) {
    return callFlag(QStringLiteral("DELAYORDERSELLER"),
                    {{QStringLiteral("oid"), oid}, {QStringLiteral("days"), days}});
}

QCoro::Task<std::optional<bool>> ApiService::removeOrderSeller(const QString& oid) {
    return callFlag(QStringLiteral("REMOVEORDERSELLER"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> ApiService::doAgreeRefundSeller(const QString& oid,
                                                                 const std::optional<QString>& addrId) {
    return callFlag(QStringLiteral("DOREFUNDSELLER"),
                    {{QStringLiteral("oid"), oid}, {QStringLiteral("addrId"), textOrNull(addrId)}});
}

QCoro::Task<std::optional<bool>> ApiService::doCalCelAutoRefundSeller(const QString& refundNumber) {
    return callFlag(QStringLiteral("DOCALCELAUTOREFUNDSELLER"),
                    {{QStringLiteral("refundNumber"), refundNumber}});
}

QCoro::Task<std::optional<bool>> ApiService::postponedOrder(const QVariantMap& params) {
    return callFlag(QStringLiteral("POSTPONEDORDER"), params);
}

QCoro::Task<std::optional<bool>> ApiService::agreePostponed(const QString& pid) {
    return callFlag(QStringLiteral("AGREEPOSTPONED"), {{QStringLiteral("pid"), pid}});
}

QCoro::Task<std::optional<bool>> ApiService::rejectPostponed(const QString& pid) {
    return callFlag(QStringLiteral("REJECTPOSTPONED"), {{QStringLiteral("pid"), pid}});
}

QCoro::Task<std::optional<bool>> ApiService::cancelPostponed(const QString& pid) {
    return callFlag(QStringLiteral("CANCELPOSTPONED"), {{QStringLiteral("pid"), pid}});
}

} // namespace kavri
