/*
 * Turns the keyword, the sort order and the current page index into one member request for the
 * paging base class. A search stores its keyword first and then refreshes, so the reload already
 * asks with the new text.
 */
#include "kavri_app/pages/home/publish/follow/publish_follow_controller.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_portfolio.h"

#include <QPointer>

namespace kavri {

PagingParams PublishFollowController::paramsFor(const QString& keyword, const QString& sort, qint64 page) {
    QVariantMap filters;
    filters.insert(QStringLiteral("sort"), sort);
    filters.insert(QStringLiteral("kw"), keyword);
    filters.insert(QStringLiteral("type"), QStringLiteral("member"));
    // Key and value spelt as the server expects them.
    filters.insert(QStringLiteral("fromat"), QStringLiteral("fromat"));
    return PagingParams::create(QStringLiteral("MEMBERSWITHPAINTER"), page, filters);
}

// The factory passed to lazyPut only describes how to make the controller; find then returns the
// registered instance, so callers share its keyword and list.
PublishFollowController* PublishFollowController::ensure() {
    di().lazyPut<PublishFollowController>([] { return std::make_unique<PublishFollowController>(); });
    return di().find<PublishFollowController>();
}

std::unique_ptr<PublishFollowState> PublishFollowController::getState() {
    return std::make_unique<PublishFollowState>();
}

QCoro::Task<void> PublishFollowController::search(QString text) {
    _keyword = std::move(text);
    co_await refreshData();
}

QCoro::Task<std::optional<PagingData<PainterListModel>>> PublishFollowController::loadData() {
    // The request is built before the wait, from the keyword and page of that moment. Afterwards
    // the controller may be gone, so its state is touched only through the guard. The first-load
    // flag is cleared even when no page came back.
    const QPointer<PublishFollowController> self(this);
    const PagingParams params = paramsFor(_keyword, _sort, pagingState().pageIndex);
    std::optional<PagingData<PainterListModel>> page = co_await portfolioApi().getPainterList(params);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

namespace {
const PageRegistered kFollowBinding =
    registerBinding<PublishFollowController>(BindingName::PublishFollowBinding);
} // namespace

} // namespace kavri

#include "moc_publish_follow_controller.cpp"
