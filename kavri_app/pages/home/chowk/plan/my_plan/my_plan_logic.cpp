/*
 * Loads the paged plan lists behind the state chips, reads the red-dot flags and maps a tapped row
 * to a toast or a route. The list controllers share one path: onInit starts the first load,
 * setState swaps the filter and reloads, and loadData turns the page index and chip state kept in
 * pagingState() into a request. The posted and applied lists also make the page controller, looked
 * up in the container, re-read its own dots. Requests are coroutines, so a QPointer taken before
 * the await guards the controller afterwards.
 */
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

// The chip value travels as the "state" filter, while `command` names the list; MINEENLIST with
// page 1 and PENDING asks for the first running applications.
PagingParams planChipParams(const char* command, qint64 page, const QString& state) {
    QVariantMap filters;
    filters.insert(QStringLiteral("state"), state);
    return PagingParams::create(QString::fromLatin1(command), page, filters);
}

// The tabs refresh the page's dots whenever they start.
void reloadMyPlanBars() {
    // The lists can work without the page controller: rows and chip dots come from their own
    // requests, so its absence is only logged.
    if (auto* page = di().find<MyPlanLogic>())
        spawn(page->loadBars());
    else
        qDebug() << "my plans: no page controller for its bars";
}

} // namespace

// Fills either the toast or the route, not both; followPlanTap relies on an empty toast to know
// that it should navigate.
PlanListTap postedPlanTap(const MinePlanModel& plan) {
    const QString id = ValueUtil::orEmpty(plan.id);
    switch (plan.stateKind()) {
    case PlanState::Cancel:
        return {QStringLiteral("当前企划已关闭"), {}, {}};
    case PlanState::Reject:
        return {QStringLiteral("画师已拒绝当前企划"), {}, {}};
    case PlanState::Applying:
        return {{},
                QStringLiteral("/chowk/plan/detail"),
                {{QStringLiteral("id"), id}, {QStringLiteral("identity"), QStringLiteral("publish")}}};
    // Every state not named above opens the order page. Here the id goes into the route text, so
    // the arguments stay empty.
    default:
        return {{}, routeText(QStringLiteral("/plan/order/detail"), {{QStringLiteral("id"), id}}), {}};
    }
}

PlanListTap appliedPlanTap(const InviteMeModel& application) {
    const QString pid = ValueUtil::orEmpty(application.Pid);
    // A plan that became an order, with the application in the same state.
    const PlanState state = application.pStateKind();
    // Both sides must agree: plan and application both Pending open the order, but a Pending plan
    // with an application still Applying opens the plan detail as "enlist".
    const bool isOrder =
        (state == PlanState::Pending || state == PlanState::Finish || state == PlanState::RefundCancel) &&
        application.applyStateKind() == state;
    if (isOrder)
        return {{}, routeText(QStringLiteral("/plan/order/detail"), {{QStringLiteral("id"), pid}}), {}};
    return {{},
            QStringLiteral("/chowk/plan/detail"),
            {{QStringLiteral("id"), pid}, {QStringLiteral("identity"), QStringLiteral("enlist")}}};
}

// Each toast needs a pair of states. A cancelled plan whose invitation was already answered
// therefore still opens the detail page.
PlanListTap invitationTap(const InviteMeModel& invitation) {
    if (invitation.pStateKind() == PlanState::Reject && invitation.applyStateKind() == PlanState::Applying)
        return {QStringLiteral("当前企划已拒绝"), {}, {}};
    if (invitation.pStateKind() == PlanState::Cancel &&
        invitation.agreeStateKind() == InvitationAnswer::Pending)
        return {QStringLiteral("该企划已被企划方取消"), {}, {}};
    // "id" is the plan, "inviteID" the invitation itself; the two must not be swapped.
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
    // The controller may be deleted while the request is suspended, so after the await no member
    // is touched before this pointer is checked.
    const QPointer<MyPlanLogic> self(this);
    const std::optional<PlanBarsModel> bars = co_await plansApi().planBars();
    if (!self)
        co_return;
    if (bars) {
        takeBarCounter(self->_enlistNew, bars->IsMeEnlistNew);
        takeBarCounter(self->_planNew, bars->IsMePlanNew);
    }
    // Sent even when no bars came back and the flags kept their old values, so barsLoaded means
    // the request ended, not that it succeeded.
    self->update();
    Q_EMIT self->barsLoaded();
}

void MyPlanLogic::setCurrentPage(int index) {
    if (index == _currentPage)
        return;
    _currentPage = index;
    update();
}

// A new state starts on APPLING with the flag "0", which makes that chip the filter of the first
// load.
std::unique_ptr<PlanChipState<MinePlanModel>> MyPlanPostedLogic::getState() {
    return std::make_unique<PlanChipState<MinePlanModel>>();
}

void MyPlanPostedLogic::onInit() {
    PagingController::onInit();
    spawn(refreshData());
    // The bars are requested twice on purpose of different owners: here for the dot on the PENDING
    // chip, below for the page's tab dots.
    spawn(loadBars());
    reloadMyPlanBars();
}

QCoro::Task<std::optional<PagingData<MinePlanModel>>> MyPlanPostedLogic::loadData() {
    const QPointer<MyPlanPostedLogic> self(this);
    // Built before the await, so the request keeps the page and chip it was started with even if
    // setState changes them meanwhile.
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
    // Takes only the flag for the running chip; without an answer the old one stays and the chips
    // are still redrawn.
    if (bars)
        takeBarCounter(self->pagingState().pendingNew, bars->IsMePlanPendingNew);
    self->update({kPlanChipsUpdate});
}

void MyPlanPostedLogic::setState(const QString& state) {
    if (state == pagingState().state)
        return;
    // The order matters: loadData reads the state, so it is set before refreshData. The chips are
    // marked at once, ahead of the new rows, and isFirstLoad is back to true before partialRefresh
    // redraws.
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
    // Same order as in the posted list: filter first, then chips, first-load flag, redraw and
    // reload.
    pagingState().state = state;
    update({kPlanChipsUpdate});
    pagingState().isFirstLoad = true;
    partialRefresh();
    spawn(refreshData());
}

std::unique_ptr<PlanChipState<InviteMeModel>> PlanInviteMeLogic::getState() {
    return std::make_unique<PlanChipState<InviteMeModel>>();
}

// Reads no bars, so pendingNew stays "0"; the invitation chips have no PENDING entry to carry a
// dot.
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

#include "moc_my_plan_logic.cpp"
