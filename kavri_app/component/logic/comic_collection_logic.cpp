/*
 * Fetches one member's comic collections page by page. The constructor settles whose they are,
 * onInit() starts the first load, and loadData() asks for the page the paging state names.
 */
#include "kavri_app/component/logic/comic_collection_logic.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/service/api_service_portfolio.h"

namespace kavri {

namespace {

PagingParams ownCollectionParams(const QString& memberId, qint64 page) {
    QVariantMap filters;
    filters.insert(QStringLiteral("memberId"), memberId);
    return PagingParams::create(QStringLiteral("MANGAGROUPS"), page, filters);
}

} // namespace

// The signed-in id is read once, here, so a later change of account does not reach this object. If
// profileUid() has no value, "memberId" is sent as an empty string.
ComicCollectionLogic::ComicCollectionLogic(QString memberId)
    : _memberId(memberId.isEmpty() ? ZorvConfig::profileUid().value_or(QString()) : std::move(memberId)) {}

void ComicCollectionLogic::onInit() {
    PagingController::onInit();
    spawn(refreshData());
}

std::unique_ptr<ComicCollectionState> ComicCollectionLogic::getState() {
    return std::make_unique<ComicCollectionState>();
}

QCoro::Task<std::optional<PagingData<MangaCollectionModel>>> ComicCollectionLogic::loadData() {
    const QPointer<ComicCollectionLogic> self(this);
    const PagingParams params = ownCollectionParams(_memberId, pagingState().pageIndex);
    std::optional<PagingData<MangaCollectionModel>> answer = co_await portfolioApi().mangaGroups(params);
    // An answer without a page clears the flag too: it tells that a request came back, not that it
    // succeeded.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return answer;
}

} // namespace kavri

#include "moc_comic_collection_logic.cpp"
