#include "kavri_app/pages/home/chowk/plan/my_plan/my_plan_logic.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/models/plan_bars_model.h"
#include "kavri_app/pages/home/chowk/plan/plaza/chowk_plan_plaza_logic.h"
#include "kavri_app/service/api_service_plans.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>
#include <QPointer>

namespace kavri {

namespace {

bool planWordIs(const std::optional<QString>& value, const char* word) {
    return value && *value == QLatin1String(word);
}

PagingParams planChipParams(const char* command, qint64 page, const QString& state) {
    QVariantMap filters;
    filters.insert(QStringLiteral("state"), state);
    return PagingParams::create(QString::fromLatin1(command), page, filters);
}

// The tabs refresh the page's dots whenever they start.
void reloadMyPlanBars() {
    if (auto* page = di().find<MyPlanLogic>())
        spawn(page->loadBars());
    else
        qDebug() << "my plans: no page controller for its bars";
}

} // namespace

PlanListTap postedPlanTap(const MinePlanModel& plan) {
    const QString id = ValueUtil::orEmpty(plan.id);
    if (planWordIs(plan.State, "CANCEL"))
        return {QStringLiteral("当前企划已关闭"), {}, {}};
    if (planWordIs(plan.State, "REJECT"))
        return {QStringLiteral("画师已拒绝当前企划"), {}, {}};
    if (planWordIs(plan.State, "APPLING"))
        return {{},
                QStringLiteral("/chowk/plan/detail"),
                {{QStringLiteral("id"), id}, {QStringLiteral("identity"), QStringLiteral("publish")}}};
    return {{}, routeText(QStringLiteral("/plan/order/detail"), {{QStringLiteral("id"), id}}), {}};
}

PlanListTap appliedPlanTap(const InviteMeModel& application) {
    const QString pid = ValueUtil::orEmpty(application.Pid);
    const QString state = ValueUtil::orEmpty(application.PState);
    const bool isOrder = state == ValueUtil::orEmpty(application.ApplyState) &&
                         (state == QLatin1String("PENDING") || state == QLatin1String("FINISH") ||
                          state == QLatin1String("REFUNDCANCEL"));
    if (isOrder)
        return {{}, routeText(QStringLiteral("/plan/order/detail"), {{QStringLiteral("id"), pid}}), {}};
    return {{},
            QStringLiteral("/chowk/plan/detail"),
            {{QStringLiteral("id"), pid}, {QStringLiteral("identity"), QStringLiteral("enlist")}}};
}

PlanListTap invitationTap(const InviteMeModel& invitation) {
    if (planWordIs(invitation.PState, "REJECT") && planWordIs(invitation.ApplyState, "APPLING"))
        return {QStringLiteral("当前企划已拒绝"), {}, {}};
    if (planWordIs(invitation.PState, "CANCEL") && planWordIs(invitation.AgreeState, "0"))
        return {QStringLiteral("该企划已被企划方取消"), {}, {}};
    return {{},
            QStringLiteral("/chowk/plan/detail"),
            {{QStringLiteral("id"), ValueUtil::orEmpty(invitation.Pid)},
             {QStringLiteral("identity"), QStringLiteral("invited")},
             {QStringLiteral("inviteID"), ValueUtil::orEmpty(invitation.id)}}};
}

void MyPlanLogic::onInit() {
    spawn(loadBars());
}

QCoro::Task<void> MyPlanLogic::loadBars() {
    const QPointer<MyPlanLogic> self(this);
    const std::optional<PlanBarsModel> bars = co_await plansApi().planBars();
    if (!self)
        co_return;
    if (bars) {
        takeBarCounter(self->_enlistNew, bars->IsMeEnlistNew);
        takeBarCounter(self->_planNew, bars->IsMePlanNew);
    }
    self->update();
    Q_EMIT self->barsLoaded();
}

void MyPlanLogic::setCurrentPage(int index) {
    if (index == _currentPage)
        return;
    _currentPage = index;
    update();
}

std::unique_ptr<PlanChipState<MinePlanModel>> MyPlanPostedLogic::getState() {
    return std::make_unique<PlanChipState<MinePlanModel>>();
}

void MyPlanPostedLogic::onInit() {
    PagingController::onInit();
    spawn(refreshData());
    spawn(loadBars());
    reloadMyPlanBars();
}

QCoro::Task<std::optional<PagingData<MinePlanModel>>> MyPlanPostedLogic::loadData() {
    const QPointer<MyPlanPostedLogic> self(this);
    const PagingParams params = planChipParams("MINEPLANS", pagingState().pageIndex, pagingState().state);
    std::optional<PagingData<MinePlanModel>> page = co_await plansApi().minePlans(params);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

QCoro::Task<void> MyPlanPostedLogic::loadBars() {
    const QPointer<MyPlanPostedLogic> self(this);
    const std::optional<PlanBarsModel> bars = co_await plansApi().planBars();
    if (!self)
        co_return;
    if (bars)
        takeBarCounter(self->pagingState().pendingNew, bars->IsMePlanPendingNew);
    self->update({kPlanChipsUpdate});
}

void MyPlanPostedLogic::setState(const QString& state) {
    if (state == pagingState().state)
        return;
    pagingState().state = state;
    update({kPlanChipsUpdate});
    pagingState().isFirstLoad = true;
    partialRefresh();
    spawn(refreshData());
}

std::unique_ptr<PlanChipState<InviteMeModel>> MyPlanAppliedLogic::getState() {
    return std::make_unique<PlanChipState<InviteMeModel>>();
}

void MyPlanAppliedLogic::onInit() {
    PagingController::onInit();
    spawn(refreshData());
    spawn(loadBars());
    reloadMyPlanBars();
}

QCoro::Task<std::optional<PagingData<InviteMeModel>>> MyPlanAppliedLogic::loadData() {
    const QPointer<MyPlanAppliedLogic> self(this);
    const PagingParams params = planChipParams("MINEENLIST", pagingState().pageIndex, pagingState().state);
    // MINEENLIST answers in the invitations' form.
    std::optional<PagingData<InviteMeModel>> page = co_await plansApi().mineInvite(params);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

QCoro::Task<void> MyPlanAppliedLogic::loadBars() {
    const QPointer<MyPlanAppliedLogic> self(this);
    const std::optional<PlanBarsModel> bars = co_await plansApi().planBars();
    if (!self)
        co_return;
    if (bars)
        takeBarCounter(self->pagingState().pendingNew, bars->IsMeEnlistPendingNew);
    self->update({kPlanChipsUpdate});
}

void MyPlanAppliedLogic::setState(const QString& state) {
    if (state == pagingState().state)
        return;
    pagingState().state = state;
    update({kPlanChipsUpdate});
    pagingState().isFirstLoad = true;
    partialRefresh();
    spawn(refreshData());
}

std::unique_ptr<PlanChipState<InviteMeModel>> PlanInviteMeLogic::getState() {
    return std::make_unique<PlanChipState<InviteMeModel>>();
}

void PlanInviteMeLogic::onInit() {
    PagingController::onInit();
    spawn(refreshData());
}

QCoro::Task<std::optional<PagingData<InviteMeModel>>> PlanInviteMeLogic::loadData() {
    const QPointer<PlanInviteMeLogic> self(this);
    const PagingParams params = planChipParams("MINEINVITE", pagingState().pageIndex, pagingState().state);
    std::optional<PagingData<InviteMeModel>> page = co_await plansApi().mineInvite(params);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

void PlanInviteMeLogic::setState(const QString& state) {
    if (state == pagingState().state)
        return;
    pagingState().state = state;
    update({kPlanChipsUpdate});
    pagingState().isFirstLoad = true;
    partialRefresh();
    spawn(refreshData());
}

} // namespace kavri
