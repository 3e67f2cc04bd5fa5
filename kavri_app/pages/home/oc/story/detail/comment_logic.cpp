/*
 * Feeds the paging base with one story's comments: loadData() requests the page at the state's
 * index for the current story and order, and changing either one restarts through refreshData().
 */
#include "kavri_app/pages/home/oc/story/detail/comment_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/models/paging_request.h"
#include "kavri_app/service/api_service_dynamic.h"

#include <QPointer>

namespace kavri {

namespace {

QVariantMap storyCommentFilters(const QString& storyId, const QString& sort) {
    return {{QStringLiteral("ProId"), storyId},
            {QStringLiteral("GroupId"), QStringLiteral("ocStory")},
            {QStringLiteral("sort"), sort}};
}

} // namespace

void CommentLogic::onInit() {
    PagingController::onInit();
    spawn(refreshData());
}

void CommentLogic::setPid(const QString& storyId) {
    _storyId = storyId;
    // Raised before partialRefresh(), so that refresh already sees the first-load state. Unlike
    // setSort(), this also reloads for an unchanged value.
    pagingState().isFirstLoad = true;
    partialRefresh();
    spawn(refreshData());
}

void CommentLogic::setSort(const QString& sort) {
    if (sort == _sort)
        return;
    _sort = sort;
    pagingState().isFirstLoad = true;
    partialRefresh();
    spawn(refreshData());
}

QCoro::Task<std::optional<PagingData<CommentsListModel>>> CommentLogic::loadData() {
    QPointer<CommentLogic> self(this);
    auto pending = dynamicApi().pageComments(PagingParams::create(
        QStringLiteral("GETCOMMENTS"), pagingState().pageIndex, storyCommentFilters(_storyId, _sort)));
    std::optional<PagingData<CommentsListModel>> page = co_await std::move(pending);
    // Cleared after a failed page too. With the controller gone, the page is still returned, since
    // that touches no member.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

} // namespace kavri

#include "moc_comment_logic.cpp"
