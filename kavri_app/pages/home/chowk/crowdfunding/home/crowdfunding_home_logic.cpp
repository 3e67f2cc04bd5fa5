/*
 * Turns the chosen filters and keyword into campaign searches and reloads the list whenever one of
 * them changes. The three setters and doSearch store the new value in the shared paging state,
 * announce kFilters so that the filter bar is redrawn, and end in restart. The reload started
 * there reaches loadData, which reads the same state through crowdSearchParams, so a value has to
 * be stored before restart runs. Category names arrive through a request of their own, independent
 * of the list.
 */
#include "kavri_app/pages/home/chowk/crowdfunding/home/crowdfunding_home_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/service/api_service_crowds.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QPointer>

namespace kavri {

namespace {

PagingParams crowdSearchParams(const CrowdfundingHomeState& s) {
    QVariantMap filters;
    filters.insert(QStringLiteral("state"), s.state);
    filters.insert(QStringLiteral("sort"), s.sort);
    filters.insert(QStringLiteral("cate"), s.cate);
    filters.insert(QStringLiteral("keyword"), s.keyword);
    return PagingParams::create(QStringLiteral("SEARCHCROWDS"), s.pageIndex, filters);
}

} // namespace

std::unique_ptr<CrowdfundingHomeState> CrowdfundingHomeLogic::getState() {
    return std::make_unique<CrowdfundingHomeState>();
}

void CrowdfundingHomeLogic::onInit() {
    PagingController::onInit();
    // A list beside the detail shows the totals a backing just raised.
    (void)EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::crowdCheckout))
            spawn(refreshData());
    });
    spawn(refreshData());
    spawn(crowdsCate());
}

QCoro::Task<std::optional<PagingData<CrowdsOrderModel>>> CrowdfundingHomeLogic::loadData() {
    // The controller can be destroyed while the request is pending, so this guard is tested before
    // the state is touched again; the page itself is a local and can be returned either way.
    const QPointer<CrowdfundingHomeLogic> self(this);
    const PagingParams params = crowdSearchParams(pagingState());
    std::optional<PagingData<CrowdsOrderModel>> page = co_await crowdsApi().searchCrowds(params);
    // Cleared for an empty optional too, so a load without a result also ends the first-load state
    // that restart sets.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

QCoro::Task<void> CrowdfundingHomeLogic::crowdsCate() {
    const QPointer<CrowdfundingHomeLogic> self(this);
    const std::optional<QList<QString>> categories = co_await crowdsApi().crowdsCate();
    if (!self)
        co_return;
    if (categories) {
        DropDownMenuModel fresh = filter_tabs::crowdCategory(*categories);
        DropDownMenuModel& menu = self->pagingState().typeMenu;
        // Only the entries are replaced; the menu's other fields keep what setTypeCategory may
        // have stored while the request ran.
        menu.list = fresh.list;
    }
    self->update({kFilters});
}

void CrowdfundingHomeLogic::restart() {
    // The flag is raised before the redraw, so the list is shown in its first-load state until
    // loadData lowers it.
    pagingState().isFirstLoad = true;
    partialRefresh();
    spawn(refreshData());
}

void CrowdfundingHomeLogic::setPlanCategory(const DropDownMenuModel& model, const QString& value) {
    pagingState().stateMenu = model;
    update({kFilters});
    pagingState().state = value;
    restart();
}

void CrowdfundingHomeLogic::setSortCategory(const DropDownMenuModel& model, const QString& value) {
    pagingState().sortMenu = model;
    update({kFilters});
    pagingState().sort = value;
    restart();
}

void CrowdfundingHomeLogic::setTypeCategory(const DropDownMenuModel& model, const QString& value) {
    pagingState().typeMenu = model;
    update({kFilters});
    pagingState().cate = value;
    restart();
}

void CrowdfundingHomeLogic::doSearch(const QString& keyword) {
    CrowdfundingHomeState& s = pagingState();
    // Trimming comes before the test: "  tea " searches for "tea", while three blanks become an
    // empty keyword with hasKeyword false, the same result as pressing the clear button.
    s.keyword = keyword.trimmed();
    s.hasKeyword = !s.keyword.isEmpty();
    update({kFilters});
    restart();
}

} // namespace kavri

#include "moc_crowdfunding_home_logic.cpp"
