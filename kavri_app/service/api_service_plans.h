#pragma once
// Server commands of commission plans (defined in api_service_plans.cpp). A page of this domain
// includes this header alone and reaches the service with plansApi().
#include "kavri_app/service/api_core.h"

namespace kavri {

struct ChoosePlanModel;
struct InfoEndOrderModel;
struct InviteMeModel;
struct MinePlanModel;
struct OrderCreateEntity;
struct PlanBarsModel;
struct PlanCateModel;
struct PlanDetailModel;
struct PlanListModel;
struct PlanOrderDetailModel;
struct PlanPlazaModel;
struct PlanReviewModel;

class PlansApi : public virtual ApiCore {
public:
    QCoro::Task<std::optional<PagingData<PlanPlazaModel>>> planSquare(const PagingParams& paging);

    QCoro::Task<std::optional<PlanCateModel>> planCates();

    QCoro::Task<std::optional<PlanBarsModel>> planBars();

    QCoro::Task<std::optional<PlanDetailModel>> planDetail(const QString& id);

    QCoro::Task<std::optional<bool>> savePlan(const QVariantMap& params);

    QCoro::Task<std::optional<PagingData<MinePlanModel>>> minePlans(const PagingParams& paging);

    QCoro::Task<std::optional<PagingData<InviteMeModel>>> mineInvite(const PagingParams& paging);

    QCoro::Task<std::optional<PagingData<PlanListModel>>> minePlanEnList(const PagingParams& paging);

    QCoro::Task<std::optional<bool>> applyPlan(const QVariantMap& params);

    QCoro::Task<std::optional<bool>> doCanCeLenList(const QString& id);

    QCoro::Task<std::optional<bool>> rejectInvite(const QString& id);

    QCoro::Task<std::optional<bool>> doCancelInvite(const QString& id);

    QCoro::Task<std::optional<bool>> dosTopPlan(const QString& id);

    QCoro::Task<std::optional<bool>> doStartPlan(const QString& id);

    QCoro::Task<std::optional<bool>> doCancelPlan(const QString& id);

    QCoro::Task<std::optional<ChoosePlanModel>> choosePlan(const QString& id);

    QCoro::Task<std::optional<OrderCreateEntity>> doPayPlan(const QString& id, const QString& nid,
                                                            const QString& payment);

    QCoro::Task<std::optional<PlanOrderDetailModel>> planOrderDetail(const QString& id);

    QCoro::Task<std::optional<bool>> uploadNodeImages(const QString& id, const QString& pid,
                                                      const QVariantList& images);

    QCoro::Task<std::optional<bool>> confirmNodeImages(const QString& id, const QString& pid);

    QCoro::Task<std::optional<OrderCreateEntity>> confirmNodeWithPay(const QString& id, const QString& pid,
                                                                     const QString& payment);

    QCoro::Task<std::optional<bool>> applyAmountOrder(const QString& id, const QString& amount);

    QCoro::Task<std::optional<bool>> memberAmountOrder(const QString& id, const QString& amount);

    QCoro::Task<std::optional<OrderCreateEntity>> planAmountOrder(const QString& id, const QString& amount,
                                                                  const QString& payment);

    // The painter accepts; the owner accepting (agreeAmountOrder) gets an order to pay instead.
    QCoro::Task<std::optional<bool>> painterAgreeAmountOrder(const QString& id);

    QCoro::Task<std::optional<OrderCreateEntity>> agreeAmountOrder(const QString& id);

    QCoro::Task<std::optional<bool>> rejectAmountOrder(const QString& id);

    QCoro::Task<std::optional<bool>> cancelAmountOrder(const QString& id);

    QCoro::Task<std::optional<bool>> applyDaysOrder(const QString& id, const QString& endTime);

    QCoro::Task<std::optional<bool>> agreeDaysOrder(const QString& id);

    QCoro::Task<std::optional<bool>> rejectDaysOrder(const QString& id);

    QCoro::Task<std::optional<bool>> cancelDaysOrder(const QString& id);

    QCoro::Task<std::optional<bool>> applyEndOrder(const QVariantMap& params);

    QCoro::Task<std::optional<InfoEndOrderModel>> infoEndOrder(const QString& id);

    QCoro::Task<std::optional<bool>> agreeEndOrder(const QString& id);

    QCoro::Task<std::optional<bool>> rejectEndOrder(const QString& id);

    QCoro::Task<std::optional<bool>> cancelEndOrder(const QString& id);

    QCoro::Task<std::optional<bool>> reviewPlan(const QString& id, const QString& star,
                                                const QString& content);

    QCoro::Task<std::optional<QList<PlanReviewModel>>> planReviews(const QString& id);
};

// The application's service, as this domain's commands.
PlansApi& plansApi();

} // namespace kavri
