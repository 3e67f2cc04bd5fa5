/*
 * Loads one plan's applicants page by page and builds the tags its lists are registered under. The
 * start hook spawns the first load, and loadData() answers a page request from the page index held
 * in the paging state. A list built with a detail tag also looks up the PlanDetailLogic under that
 * tag when its first page is empty, and that controller then gives up the publisher's body.
 */
#include "kavri_app/pages/home/chowk/plan/apply_list/plan_apply_list_logic.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/pages/home/chowk/plan/detail/plan_detail_logic.h"
#include "kavri_app/service/api_service_plans.h"

#include <QDebug>
#include <QPointer>

namespace kavri {

PlanApplyListLogic::PlanApplyListLogic(QString planId, QString detailTag)
    : _id(std::move(planId)), _detailTag(std::move(detailTag)) {}

// The detail's whole tag is the suffix, so two open copies of one plan's detail do not share a
// list.
QString PlanApplyListLogic::tagForDetail(const QString& detailTag) {
    return QString(QStringLiteral("PlanApplyListLogic") + detailTag);
}

QString PlanApplyListLogic::tagFor(const RouteInfo& route) {
    return tagForWatch(routeParameter(route, QStringLiteral("id")));
}

QString PlanApplyListLogic::tagForWatch(const QString& planId) {
    return QString(QStringLiteral("WatchPlanApplyListLogic") + planId);
}

std::unique_ptr<PagingState<PlanListModel>> PlanApplyListLogic::getState() {
    return std::make_unique<PagingState<PlanListModel>>();
}

void PlanApplyListLogic::onInit() {
    PagingController::onInit();
    spawn(refreshData());
}

QCoro::Task<std::optional<PagingData<PlanListModel>>> PlanApplyListLogic::loadData() {
    const QPointer<PlanApplyListLogic> self(this);
    // Read before the await, since the page index belongs to the paging state and may have moved
    // on when the answer arrives.
    const bool firstPage = pagingState().pageIndex == 1;
    QVariantMap filters;
    filters.insert(QStringLiteral("id"), _id);
    const PagingParams params =
        PagingParams::create(QStringLiteral("MINEPLANENLIST"), pagingState().pageIndex, filters);
    std::optional<PagingData<PlanListModel>> page = co_await plansApi().minePlanEnList(params);
    // The controller can be destroyed while the request runs, so from here its members are reached
    // through self.
    if (!self)
        co_return page;
    self->pagingState().isFirstLoad = false;
    // An absent answer does not count as empty: only a page that arrived without rows may change
    // the detail.
    const bool empty = page && (!page->list || page->list->isEmpty());
    if (firstPage && empty && !self->_detailTag.isEmpty()) {
        if (auto* detail = di().find<PlanDetailLogic>(self->_detailTag))
            detail->setEmpty();
        else
            qDebug() << "plan applicants: no plan detail under" << self->_detailTag;
    }
    co_return page;
}

} // namespace kavri

#include "moc_plan_apply_list_logic.cpp"
