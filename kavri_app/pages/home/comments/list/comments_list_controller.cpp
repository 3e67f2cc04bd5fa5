/*
 * Loads the comments of one piece of content page by page and reloads them when the order or the
 * comments change. The route's arguments are read once, in the constructor; each request is then
 * built from them, the current order and the paging state's page index. The first load, a new
 * order and a comment event all start with refreshData(), while loadData() makes the actual
 * request.
 */
#include "kavri_app/pages/home/comments/list/comments_list_controller.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/service/api_service_dynamic.h"

#include <QPointer>

namespace kavri {

CommentsListController::CommentsListController(const RouteInfo& route)
    : tag(tagFor(route)), did(routeParameter(route, QStringLiteral("id"))),
      authorUid(routeParameter(route, QStringLiteral("authorUid"))),
      fromPage(routeParameter(route, QStringLiteral("from"))) {}

QString CommentsListController::tagForContent(const QString& id, const QString& timeTag) {
    return detailTag(QStringLiteral("CommentsListController"),
                     {{QStringLiteral("id"), id}, {QStringLiteral("timeTag"), timeTag}});
}

QString CommentsListController::tagFor(const RouteInfo& route) {
    return tagForContent(routeParameter(route, QStringLiteral("id")),
                         routeParameter(route, QStringLiteral("timeTag")));
}

PagingParams CommentsListController::paramsFor(const QString& did, const QString& sort, const QString& from,
                                               qint64 page) {
    QVariantMap filters;
    filters.insert(QStringLiteral("ProId"), did);
    filters.insert(QStringLiteral("sort"), sort);
    filters.insert(QStringLiteral("type"), from);
    return PagingParams::create(QStringLiteral("GETCOMMENTS"), page, filters);
}

std::unique_ptr<CommentsListState> CommentsListController::getState() {
    return std::make_unique<CommentsListState>();
}

void CommentsListController::onInit() {
    PagingController::onInit();
    spawn(refreshData());
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.isAnyOf({EventKind::dynamicComment, EventKind::commentLike, EventKind::commentDelete}))
            spawn(refreshData());
    });
}

void CommentsListController::onClose() {
    // The subscription's callback holds a plain `this`, so it is cancelled before the base class
    // closes and no event can start a reload halfway through.
    _bus.cancel();
    PagingController::onClose();
}

QCoro::Task<void> CommentsListController::setSort(QString order) {
    _sort = std::move(order);
    // Announced before the await, so the page can show the new order while its comments are still
    // loading.
    update();
    co_await refreshData();
}

QCoro::Task<std::optional<PagingData<CommentsListModel>>> CommentsListController::loadData() {
    // The controller may be destroyed while the request runs. The parameters are complete before
    // the await, and afterwards members are touched only through this pointer.
    const QPointer<CommentsListController> self(this);
    const PagingParams params = paramsFor(did, _sort, fromPage, pagingState().pageIndex);
    std::optional<PagingData<CommentsListModel>> page = co_await dynamicApi().pageComments(params);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

} // namespace kavri

#include "moc_comments_list_controller.cpp"
