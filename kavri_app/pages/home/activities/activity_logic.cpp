/*
 * Keeps the filters of a paged activity list and sends them with each page request. A setter
 * stores its value before it asks the base class to refresh, so that loadData(), which packs the
 * filters through filters(), sends the new value.
 */
#include "kavri_app/pages/home/activities/activity_logic.h"

#include "kavri_app/service/api_service.h"

namespace kavri {

QCoro::Task<void> ActivityLogic::setKeyWord(QString word) {
    keyword = std::move(word);
    return refreshData();
}

QCoro::Task<void> ActivityLogic::setState(QString value) {
    state = std::move(value);
    return refreshData();
}

QCoro::Task<void> ActivityLogic::setSort(QString value) {
    sort = std::move(value);
    return refreshData();
}

QCoro::Task<void> ActivityLogic::setSortBy(QString value) {
    sortBy = std::move(value);
    return refreshData();
}

QVariantMap ActivityLogic::filters() const {
    return {{QStringLiteral("state"), state},   {QStringLiteral("keyword"), keyword},
            {QStringLiteral("isVote"), isVote}, {QStringLiteral("tid"), tid},
            {QStringLiteral("cate"), cate},     {QStringLiteral("sort"), sort},
            {QStringLiteral("sortBy"), sortBy}};
}

std::unique_ptr<ActivityState> ActivityLogic::getState() {
    return std::make_unique<ActivityState>();
}

QCoro::Task<std::optional<PagingData<ActivityListModel>>> ActivityLogic::loadData() {
    // The controller may be destroyed while the request is running, so its paging state is touched
    // afterwards only through this guard; the page is returned either way.
    const QPointer<ActivityLogic> self(this);
    const PagingParams params =
        PagingParams::create(QStringLiteral("PAGEGAMES"), pagingState().pageIndex, filters());
    std::optional<PagingData<ActivityListModel>> page = co_await ApiService::instance().getActivities(params);
    // Cleared for an empty answer too, so a failed first page also ends the first load.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

} // namespace kavri
