#pragma once
// Server commands of crowdfunding campaigns (defined in api_service_crowds.cpp). A page of this domain
// includes this header alone and reaches the service with crowdsApi().
#include "kavri_app/service/api_core.h"

namespace kavri {

struct CrowdFundOrderModel;
struct CrowdReviews;
struct CrowdsOrderModel;
struct DetailCrowdOrderModel;
struct DetailCrowdsModel;
struct OrderCreateEntity;
struct PageManageCrowdModel;
struct PageSupportCrowdsModel;
struct TierCrowdOrderModel;
struct TotalCrowdsOrdersModel;

class CrowdsApi : public virtual ApiCore {
public:
    QCoro::Task<std::optional<PagingData<CrowdsOrderModel>>> searchCrowds(const PagingParams& paging);

    QCoro::Task<std::optional<PagingData<PageManageCrowdModel>>> pageManageCrowds(const PagingParams& paging);

    QCoro::Task<std::optional<PagingData<PageSupportCrowdsModel>>>
    pageSupportCrowds(const PagingParams& paging);

    QCoro::Task<std::optional<QList<QString>>> crowdsCate();

    QCoro::Task<std::optional<DetailCrowdsModel>> detailCrowds(const QString& cid);

    QCoro::Task<std::optional<bool>> doFollowCrowds(const QString& cid);

    QCoro::Task<std::optional<DetailCrowdsModel>> infoCrowdsModify(const QString& cid);

    QCoro::Task<std::optional<bool>> saveCrowds(const QVariantMap& params);

    QCoro::Task<std::optional<bool>> saveCrowdGoods(const QVariantMap& params);

    QCoro::Task<std::optional<bool>> sellerRemoveCrowds(const QString& cid);

    // The campaign checkout's order: a failure shows as an info toast, before any payment.
    QCoro::Task<std::optional<OrderCreateEntity>> orderCrowds(const QVariantMap& params);

    QCoro::Task<std::optional<PagingData<CrowdFundOrderModel>>> pageCrowdsOrders(const PagingParams& paging);

    QCoro::Task<std::optional<TotalCrowdsOrdersModel>> totalCrowdsOrders(const QString& cid);

    QCoro::Task<std::optional<TierCrowdOrderModel>> tiersCrowdsOrders(const QString& cid, const QString& gid);

    QCoro::Task<std::optional<DetailCrowdOrderModel>> detailCrowdsOrders(const QString& oid);

    QCoro::Task<std::optional<bool>> buyerAcceptCrowdsOrder(const QString& oid);

    QCoro::Task<std::optional<bool>> buyerCancelCrowdsOrder(const QString& oid);

    QCoro::Task<std::optional<bool>> buyerRemoveCrowdsOrder(const QString& oid);

    // Sends the device information as it stands when the review goes out.
    QCoro::Task<std::optional<bool>> buyerReviewCrowdsOrder(const QString& oid, const QString& star,
                                                            const QString& content,
                                                            const QVariantList& image);

    QCoro::Task<std::optional<bool>> shipCrowdsOrders(const QString& oid, const QString& code);

    QCoro::Task<std::optional<bool>> shipOnlineCrowdsOrder(const QVariantMap& params);

    QCoro::Task<std::optional<PagingData<CrowdReviews>>> pageCrowdsReviews(const PagingParams& paging);
};

// The application's service, as this domain's commands.
CrowdsApi& crowdsApi();

} // namespace kavri
