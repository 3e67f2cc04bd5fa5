// Crowdfunding campaigns commands.
#include "kavri_app/service/api_service.h"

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
#include "kavri_app/service/api_service_options.h"

namespace kavri {

QCoro::Task<std::optional<PagingData<CrowdsOrderModel>>>
ApiService::searchCrowds(const PagingParams& paging) {
    return callPage<CrowdsOrderModel>(paging);
}

QCoro::Task<std::optional<PagingData<PageManageCrowdModel>>>
ApiService::pageManageCrowds(const PagingParams& paging) {
    return callPage<PageManageCrowdModel>(paging);
}

QCoro::Task<std::optional<PagingData<PageSupportCrowdsModel>>>
ApiService::pageSupportCrowds(const PagingParams& paging) {
    return callPage<PageSupportCrowdsModel>(paging);
}

QCoro::Task<std::optional<QList<QString>>> ApiService::crowdsCate() {
    return call<QList<QString>>(QStringLiteral("CROWDSCATE"));
}

QCoro::Task<std::optional<DetailCrowdsModel>> ApiService::detailCrowds(const QString& cid) {
    return call<DetailCrowdsModel>(QStringLiteral("DETAILCROWDS"), {{QStringLiteral("cid"), cid}});
}

QCoro::Task<std::optional<bool>> ApiService::doFollowCrowds(const QString& cid) {
    return callFlag(QStringLiteral("DOFOLLOWCROWDS"), {{QStringLiteral("cid"), cid}});
}

QCoro::Task<std::optional<DetailCrowdsModel>> ApiService::infoCrowdsModify(const QString& cid) {
    return call<DetailCrowdsModel>(QStringLiteral("INFOCROWDSMODIFY"), {{QStringLiteral("cid"), cid}});
}

QCoro::Task<std::optional<bool>> ApiService::saveCrowds(const QVariantMap& params) {
    return callFlag(QStringLiteral("SAVECROWDS"), params);
}

QCoro::Task<std::optional<bool>> ApiService::saveCrowdGoods(const QVariantMap& params) {
    return callFlag(QStringLiteral("SAVECROWDGOODS"), params);
}

QCoro::Task<std::optional<bool>> ApiService::sellerRemoveCrowds(const QString& cid) {
    return callFlag(QStringLiteral("SELLERREMOVECROWDS"), {{QStringLiteral("cid"), cid}});
}

QCoro::Task<std::optional<OrderCreateEntity>> ApiService::orderCrowds(const QVariantMap& params) {
    return call<OrderCreateEntity>(QStringLiteral("ORDERCROWDS"), params, command_options::infoToast());
}

QCoro::Task<std::optional<PagingData<CrowdFundOrderModel>>>
ApiService::pageCrowdsOrders(const PagingParams& paging) {
    return callPage<CrowdFundOrderModel>(paging);
}

QCoro::Task<std::optional<TotalCrowdsOrdersModel>> ApiService::totalCrowdsOrders(const QString& cid) {
    return call<TotalCrowdsOrdersModel>(QStringLiteral("TOTALCROWDSORDERS"), {{QStringLiteral("cid"), cid}});
}

QCoro::Task<std::optional<TierCrowdOrderModel>> ApiService::tiersCrowdsOrders(const QString& cid,
                                                                              const QString& gid) {
    return call<TierCrowdOrderModel>(QStringLiteral("TIERSCROWDSORDERS"),
                                     {{QStringLiteral("cid"), cid}, {QStringLiteral("gid"), gid}});
}

QCoro::Task<std::optional<DetailCrowdOrderModel>> ApiService::detailCrowdsOrders(const QString& oid) {
    return call<DetailCrowdOrderModel>(QStringLiteral("DETAILCROWDSORDERS"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> ApiService::buyerAcceptCrowdsOrder(const QString& oid) {
    return callFlag(QStringLiteral("BUYERACCEPTCROWDSORDER"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> ApiService::buyerCancelCrowdsOrder(const QString& oid) {
    return callFlag(QStringLiteral("BUYERCANCELCROWDSORDER"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> ApiService::buyerRemoveCrowdsOrder(const QString& oid) {
    return callFlag(QStringLiteral("BUYERREMOVECROWDSORDER"), {{QStringLiteral("oid"), oid}});
}

QCoro::Task<std::optional<bool>> ApiService::buyerReviewCrowdsOrder(const QString& oid, const QString& star,
                                                                    const QString& content,
                                                                    const QVariantList& image) {
    return callFlag(QStringLiteral("BUYERREVIEWCROWDSORDER"),
                    {{QStringLiteral("oid"), oid},
                     {QStringLiteral("star"), star},
                     {QStringLiteral("content"), content},
                     {QStringLiteral("image"), image},
                     {QStringLiteral("gDeviceInfo"), ZorvConfig::gDeviceInfo()}});
}

QCoro::Task<std::optional<bool>> ApiService::shipCrowdsOrders(const QString& oid, const QString& code) {
    return callFlag(QStringLiteral("SHIPCROWDSORDERS"),
                    {{QStringLiteral("oid"), oid}, {QStringLiteral("code"), code}});
}

QCoro::Task<std::optional<bool>> ApiService::shipOnlineCrowdsOrder(const QVariantMap& params) {
    return callFlag(QStringLiteral("SHIPONLINECROWDSORDER"), params);
}

QCoro::Task<std::optional<PagingData<CrowdReviews>>>
ApiService::pageCrowdsReviews(const PagingParams& paging) {
    return callPage<CrowdReviews>(paging);
}

} // namespace kavri
