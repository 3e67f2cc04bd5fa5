// Crowdfunding campaigns commands.
#include "kavri_app/service/api_service_crowds.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/models/crowd_fund_order_model.h"
#include "kavri_app/models/crowd_reviews.h"
#include "kavri_app/models/crowds_order_model.h"
#include "kavri_app/models/detail_crowd_order_model.h"
#include "kavri_app/models/detail_crowds_model.h"
#include "kavri_app/models/order_create_entity.h"
#include "kavri_app/models/page_manage_crowd_model.h"
#include "kavri_app/models/page_support_crowds_model.h"
#include "kavri_app/models/tier_crowd_order_model.h"
#include "kavri_app/models/total_crowds_orders_model.h"

namespace kavri {

QCoro::Task<std::optional<PagingData<CrowdsOrderModel>>> CrowdsApi::searchCrowds(const PagingParams& paging) {
    return callPage<CrowdsOrderModel>(paging);
}

QCoro::Task<std::optional<PagingData<PageManageCrowdModel>>>
CrowdsApi::pageManageCrowds(const PagingParams& paging) {
    return callPage<PageManageCrowdModel>(paging);
}

QCoro::Task<std::optional<PagingData<PageSupportCrowdsModel>>>
CrowdsApi::pageSupportCrowds(const PagingParams& paging) {
    return callPage<PageSupportCrowdsModel>(paging);
}

QCoro::Task<std::optional<QList<QString>>> CrowdsApi::crowdsCate() {
    return call<QList<QString>>(QStringLiteral("CROWDSCATE"));
}

QCoro::Task<std::optional<DetailCrowdsModel>> CrowdsApi::detailCrowds(const QString& cid) {
    return call<DetailCrowdsModel>(QStringLiteral("DETAILCROWDS"), {{QStringLiteral("cid"), cid}});
}

QCoro::Task<std::optional<bool>> CrowdsApi::doFollowCrowds(const QString& cid) {
    return callFlag(QStringLiteral("DOFOLLOWCROWDS"), {{QStringLiteral("cid"), cid}});
}

QCoro::Task<std::optional<DetailCrowdsModel>> CrowdsApi::infoCrowdsModify(const QString& cid) {
    return call<DetailCrowdsModel>(QStringLiteral("INFOCROWDSMODIFY"), {{QStringLiteral("cid"), cid}});
}

QCoro::Task<std::optional<bool>> CrowdsApi::saveCrowds(const QVariantMap& params) {
    return callFlag(QStringLiteral("SAVECROWDS"), params);
}

QCoro::Task<std::optional<bool>> CrowdsApi::saveCrowdGoods(const QVariantMap& params) {
    return callFlag(QStringLiteral("SAVECROWDGOODS"), params);
}

QCoro::Task<std::optional<bool>> CrowdsApi::sellerRemoveCrowds(const QString& cid) {
    return callFlag(QStringLiteral("SELLERREMOVECROWDS"), {{QStringLiteral("cid"), cid}});
}

QCoro::Task<std::optional<OrderCreateEntity>> CrowdsApi::orderCrowds(const QVariantMap& params) {
    return call<OrderCreateEntity>(QStringLiteral("ORDERCROWDS"), params, CommandOptions::infoToast());
}

QCoro::Task<std::optional<PagingData<CrowdFundOrderModel>>>
CrowdsApi::pageCrowdsOrders(const PagingParams& paging) {
    return callPage<CrowdFundOrderModel>(paging);
}

QCoro::Task<std::optional<TotalCrowdsOrdersModel>> CrowdsApi::totalCrowdsOrders(const QString& cid) {
    return call<TotalCrowdsOrdersModel>(QStringLiteral("TOTALCROWDSORDERS"), {{QStringLiteral("cid"), cid}});
}

QCoro::Task<std::optional<TierCrowdOrderModel>> CrowdsApi::tiersCrowdsOrders(const QString& cid,
                                                                             const QString& gid) {
    return call<TierCrowdOrderModel>(QStringLiteral("TIERSCROWDSORDERS"),
                                     {{QStringLiteral("cid"), cid}, {QStringLiteral("gid"), gid}});
}

QCoro::Task<std::optional<DetailCrowdOrderModel>> CrowdsApi::detailCrowdsOrders(const QString& oid) {
    return call<DetailCrowdOrderModel>(QStringLiteral("DETAILCROWDSORDERS"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> CrowdsApi::buyerAcceptCrowdsOrder(const QString& oid) {
    return callFlag(QStringLiteral("BUYERACCEPTCROWDSORDER"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> CrowdsApi::buyerCancelCrowdsOrder(const QString& oid) {
    return callFlag(QStringLiteral("BUYERCANCELCROWDSORDER"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> CrowdsApi::buyerRemoveCrowdsOrder(const QString& oid) {
    return callFlag(QStringLiteral("BUYERREMOVECROWDSORDER"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> CrowdsApi::buyerReviewCrowdsOrder(const QString& oid, const QString& star,
                                                                   const QString& content,
                                                                   const QVariantList& image) {
    return callFlag(QStringLiteral("BUYERREVIEWCROWDSORDER"),
                    {{QStringLiteral("oid"), oid},
                     {QStringLiteral("star"), star},
                     {QStringLiteral("content"), content},
                     {QStringLiteral("image"), image},
                     {QStringLiteral("gDeviceInfo"), ZorvConfig::gDeviceInfo()}});
}

QCoro::Task<std::optional<bool>> CrowdsApi::shipCrowdsOrders(const QString& oid, const QString& code) {
    return callFlag(QStringLiteral("SHIPCROWDSORDERS"),
                    {{QStringLiteral("oid"), oid}, {QStringLiteral("code"), code}});
}

QCoro::Task<std::optional<bool>> CrowdsApi::shipOnlineCrowdsOrder(const QVariantMap& params) {
    return callFlag(QStringLiteral("SHIPONLINECROWDSORDER"), params);
}

QCoro::Task<std::optional<PagingData<CrowdReviews>>>
CrowdsApi::pageCrowdsReviews(const PagingParams& paging) {
    return callPage<CrowdReviews>(paging);
}

} // namespace kavri
