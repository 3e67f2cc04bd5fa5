#include "kavri_app/pages/home/publish/topic/publish_topic_controller.h"

#include "kavri_app/service/api_service_topic.h"

#include <QPointer>

namespace kavri {

PagingParams PublishTopicController::paramsFor(const QString& keyword, qint64 page) {
    QVariantMap filters;
    if (!keyword.isEmpty())
        filters.insert(QStringLiteral("kw"), keyword);
    return PagingParams::create(QStringLiteral("TALKTOP"), page, filters);
}

std::unique_ptr<PublishTopicState> PublishTopicController::getState() {
    return std::make_unique<PublishTopicState>();
}

QCoro::Task<void> PublishTopicController::search(QString text) {
    _keyword = std::move(text);
    update();
    co_await refreshData();
}

QCoro::Task<std::optional<PagingData<TopicListModel>>> PublishTopicController::loadData() {
    const QPointer<PublishTopicController> self(this);
    const PagingParams params = paramsFor(_keyword, pagingState().pageIndex);
    const qint64 asked = params.page;
    std::optional<PagingData<TopicListModel>> page = co_await topicApi().getTopicList(params);
    if (self)
        self->pagingState().isFirstLoad = false;
    // A keyword the service knows no tag for comes back without a page ("暂无数据"); so does a
    // failure, which the request layer has shown. Either way the first page is an empty one, whose
    // row offers the keyword as a new tag, rather than a retry of a search that found nothing.
    if (!page && asked == 1) {
        page.emplace();
        page->list = QList<TopicListModel>();
        page->totalPages = 0;
    }
    co_return page;
}

} // namespace kavri

#include "moc_publish_topic_controller.cpp"
