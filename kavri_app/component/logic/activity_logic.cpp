/*
 * Keeps the filters of a paged activity list and fetches it one page at a time. A setter stores
 * its value first and then hands back the task of refreshData(), so the reload already sees the
 * new filter. loadData() builds its request from filters() and the page number in the paging
 * state, and returns the answer without merging it into the list.
 */
#include "kavri_app/component/logic/activity_logic.h"

#include "kavri_app/service/api_service.h"

namespace kavri {

QCoro::Task<void> ActivityLogic::setKeyWord(QString word) {
    _keyword = std::move(word);
    return refreshData();
}

QCoro::Task<void> ActivityLogic::setState(QString value) {
    _state = std::move(value);
    return refreshData();
}

QCoro::Task<void> ActivityLogic::setSort(QString value) {
    _sort = std::move(value);
    return refreshData();
}

QCoro::Task<void> ActivityLogic::setSortBy(QString value) {
    _sortBy = std::move(value);
    return refreshData();
}

QVariantMap ActivityLogic::filters() const {
    return {{QStringLiteral("state"), _state},   {QStringLiteral("keyword"), _keyword},
            {QStringLiteral("isVote"), _isVote}, {QStringLiteral("tid"), _tid},
            {QStringLiteral("cate"), _cate},     {QStringLiteral("sort"), _sort},
            {QStringLiteral("sortBy"), _sortBy}};
}

std::unique_ptr<ActivityState> ActivityLogic::getState() {
    return std::make_unique<ActivityState>();
}

QCoro::Task<std::optional<PagingData<ActivityListModel>>> ActivityLogic::loadData() {
    // This object may be deleted while the request runs, so after the await its state is reached
    // only through this guard.
    const QPointer<ActivityLogic> self(this);
    const PagingParams params =
        PagingParams::create(QStringLiteral("PAGEGAMES"), pagingState().pageIndex, filters());
    std::optional<PagingData<ActivityListModel>> page = co_await ApiService::instance().getActivities(params);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

} // namespace kavri

#include "moc_activity_logic.cpp"
