#pragma once
// The tag search behind "搜索标签": the service's tags that match a keyword (all of them for the
// empty keyword), page by page. Whoever opens the search registers it in its own scope and hands
// it over, so every search from one opener reuses it and it goes with that opener.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/models/paging_request.h"
#include "kavri_app/models/topic_list_model.h"

namespace kavri {

class PublishTopicState final : public PagingState<TopicListModel> {};

class PublishTopicController final : public PagingController<TopicListModel, PublishTopicState> {
    Q_OBJECT
public:
    const QString& keyword() const { return _keyword; }
    // The text becomes the keyword and the list starts again at page 1.
    QCoro::Task<void> search(QString text);
    // The command and filters of page `page`: no "kw" for the empty keyword.
    static PagingParams paramsFor(const QString& keyword, qint64 page);

protected:
    std::unique_ptr<PublishTopicState> getState() override;
    QCoro::Task<std::optional<PagingData<TopicListModel>>> loadData() override;

private:
    QString _keyword;
};

} // namespace kavri
