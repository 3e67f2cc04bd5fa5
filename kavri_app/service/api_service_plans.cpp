// Commission plans commands.
#include "kavri_app/service/api_service_plans.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/models/choose_plan_model.h"
#include "kavri_app/models/info_end_order_model.h"
#include "kavri_app/models/invite_me_model.h"
#include "kavri_app/models/mine_plan_model.h"
#include "kavri_app/models/order_create_entity.h"
#include "kavri_app/models/plan_bars_model.h"
#include "kavri_app/models/plan_cate_model.h"
#include "kavri_app/models/plan_detail_model.h"
#include "kavri_app/models/plan_list_model.h"
#include "kavri_app/models/plan_order_detail_model.h"
#include "kavri_app/models/plan_plaza_model.h"
#include "kavri_app/models/plan_review_model.h"

namespace kavri {

QCoro::Task<std::optional<PagingData<PlanPlazaModel>>> PlansApi::planSquare(const PagingParams& paging) {
    return callPage<PlanPlazaModel>(paging);
}

QCoro::Task<std::optional<PlanCateModel>> PlansApi::planCates() {
    return call<PlanCateModel>(QStringLiteral("PLANCATES"));
}

QCoro::Task<std::optional<PlanBarsModel>> PlansApi::planBars() {
    return call<PlanBarsModel>(QStringLiteral("PLANBARS"));
}

QCoro::Task<std::optional<PlanDetailModel>> PlansApi::planDetail(const QString& id) {
    return call<PlanDetailModel>(QStringLiteral("PLANDETAIL"), {{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> PlansApi::savePlan(const QVariantMap& params) {
    return callFlag(QStringLiteral("SAVEPLAN"), params);
}

QCoro::Task<std::optional<PagingData<MinePlanModel>>> PlansApi::minePlans(const PagingParams& paging) {
    return callPage<MinePlanModel>(paging);
}

QCoro::Task<std::optional<PagingData<InviteMeModel>>> PlansApi::mineInvite(const PagingParams& paging) {
    return callPage<InviteMeModel>(paging);
}

QCoro::Task<std::optional<PagingData<PlanListModel>>> PlansApi::minePlanEnList(const PagingParams& paging) {
    return callPage<PlanListModel>(paging);
}

QCoro::Task<std::optional<bool>> PlansApi::applyPlan(const QVariantMap& params) {
    return callFlag(QStringLiteral("APPLYPLAN"), params);
}

QCoro::Task<std::optional<bool>> PlansApi::doCanCeLenList(const QString& id) {
    return callFlag(QStringLiteral("DOCANCELENLIST"), {{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> PlansApi::rejectInvite(const QString& id) {
    return callFlag(QStringLiteral("REJECTINVITE"), {{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> PlansApi::doCancelInvite(const QString& id) {
    return callFlag(QStringLiteral("DOCANCELINVITE"), {{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> PlansApi::dosTopPlan(const QString& id) {
    return callFlag(QStringLiteral("DOSTOPPLAN"), {{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> PlansApi::doStartPlan(const QString& id) {
    return callFlag(QStringLiteral("DOSTARTPLAN"), {{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> PlansApi::doCancelPlan(const QString& id) {
    return callFlag(QStringLiteral("DOCANCELPLAN"), {{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<ChoosePlanModel>> PlansApi::choosePlan(const QString& id) {
    return call<ChoosePlanModel>(QStringLiteral("CHOOSEPLAN"), {{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<OrderCreateEntity>> PlansApi::doPayPlan(const QString& id, const QString& nid,
                                                                  const QString& payment) {
    return call<OrderCreateEntity>(
        QStringLiteral("DOPAYPLAN"),
        {{QStringLiteral("id"), id}, {QStringLiteral("nid"), nid}, {QStringLiteral("payment"), payment}});
}

QCoro::Task<std::optional<PlanOrderDetailModel>> PlansApi::planOrderDetail(const QString& id) {
    return call<PlanOrderDetailModel>(QStringLiteral("PLANORDERDETAIL"), {{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> PlansApi::uploadNodeImages(const QString& id, const QString& pid,
                                                            const QVariantList& images) {
    return callFlag(
        QStringLiteral("UPLOADNODEIMAGES"),
        {{QStringLiteral("id"), id}, {QStringLiteral("pid"), pid}, {QStringLiteral("images"), images}});
}

QCoro::Task<std::optional<bool>> PlansApi::confirmNodeImages(const QString& id, const QString& pid) {
    return callFlag(QStringLiteral("CONFIRMNODEIMAGES"),
                    {{QStringLiteral("id"), id}, {QStringLiteral("pid"), pid}});
}

QCoro::Task<std::optional<OrderCreateEntity>>
PlansApi::confirmNodeWithPay(const QString& id, const QString& pid, const QString& payment) {
    return call<OrderCreateEntity>(
        QStringLiteral("CONFIRMNODEWITHPAY"),
        {{QStringLiteral("id"), id}, {QStringLiteral("pid"), pid}, {QStringLiteral("payment"), payment}});
}

QCoro::Task<std::optional<bool>> PlansApi::applyAmountOrder(const QString& id, const QString& amount) {
    return callFlag(QStringLiteral("APPLYAMOUNTORDER"),
                    {{QStringLiteral("id"), id}, {QStringLiteral("Amount"), amount}});
}

QCoro::Task<std::optional<bool>> PlansApi::memberAmountOrder(const QString& id, const QString& amount) {
    return callFlag(QStringLiteral("MEMBERAMOUNTORDER"),
                    {{QStringLiteral("id"), id}, {QStringLiteral("Amount"), amount}});
}

QCoro::Task<std::optional<OrderCreateEntity>>
PlansApi::planAmountOrder(const QString& id, const QString& amount, const QString& payment) {
    return call<OrderCreateEntity>(QStringLiteral("PLANAMOUNTORDER"), {{QStringLiteral("id"), id},
                                                                       {QStringLiteral("Amount"), amount},
                                                                       {QStringLiteral("payment"), payment}});
}

QCoro::Task<std::optional<bool>> PlansApi::painterAgreeAmountOrder(const QString& id) {
    return callFlag(QStringLiteral("AGREEAMOUNTORDER"), {{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<OrderCreateEntity>> PlansApi::agreeAmountOrder(const QString& id) {
    return call<OrderCreateEntity>(QStringLiteral("AGREEAMOUNTORDER"), {{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> PlansApi::rejectAmountOrder(const QString& id) {
    return callFlag(QStringLiteral("REJECTAMOUNTORDER"), {{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> PlansApi::cancelAmountOrder(const QString& id) {
    return callFlag(QStringLiteral("CANCELAMOUNTORDER"), {{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> PlansApi::applyDaysOrder(const QString& id, const QString& endTime) {
    return callFlag(QStringLiteral("APPLYDAYSORDER"),
                    {{QStringLiteral("id"), id}, {QStringLiteral("EndTime"), endTime}});
}

QCoro::Task<std::optional<bool>> PlansApi::agreeDaysOrder(const QString& id) {
    return callFlag(QStringLiteral("AGREEDAYSORDER"), {{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> PlansApi::rejectDaysOrder(const QString& id) {
    return callFlag(QStringLiteral("REJECTDAYSORDER"), {{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> PlansApi::cancelDaysOrder(const QString& id) {
    return callFlag(QStringLiteral("CANCELDAYSORDER"), {{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> PlansApi::applyEndOrder(const QVariantMap& params) {
    return callFlag(QStringLiteral("APPLYENDORDER"), params);
}

QCoro::Task<std::optional<InfoEndOrderModel>> PlansApi::infoEndOrder(const QString& id) {
    return call<InfoEndOrderModel>(QStringLiteral("INFOENDORDER"), {{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> PlansApi::agreeEndOrder(const QString& id) {
    return callFlag(QStringLiteral("AGREEENDORDER"), {{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> PlansApi::rejectEndOrder(const QString& id) {
    return callFlag(QStringLiteral("REJECTENDORDER"), {{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> PlansApi::cancelEndOrder(const QString& id) {
    return callFlag(QStringLiteral("CANCELENDORDER"), {{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> PlansApi::reviewPlan(const QString& id, const QString& star,
                                                      const QString& content) {
    return callFlag(QStringLiteral("REVIEWPLAN"),
                    {{QStringLiteral("id"), id},
                     {QStringLiteral("star"), star},
                     {QStringLiteral("content"), content},
                     {QStringLiteral("gDeviceInfo"), ZorvConfig::gDeviceInfo()}});
}

QCoro::Task<std::optional<QList<PlanReviewModel>>> PlansApi::planReviews(const QString& id) {
    return call<QList<PlanReviewModel>>(QStringLiteral("PLANREVIEWS"), {{QStringLiteral("id"), id}});
}

} // namespace kavri
