#pragma once
// The paged activity list: every filter the server takes for "PAGEGAMES", each empty or at its
// default until a page sets it. It loads nothing by itself: its owner, or the list showing it,
// starts the first page. A filter change starts again from page 1, so an answer for the old
// filters that is still on its way is dropped.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/models/activity_list_model.h"

#include <QVariantMap>

namespace kavri {

class ActivityState final : public PagingState<ActivityListModel> {};

class ActivityLogic final : public PagingController<ActivityListModel, ActivityState> {
    Q_OBJECT
public:
    QString state = QStringLiteral("all");
    QString keyword;
    QString isVote;
    QString tid;
    QString cate;
    QString sort;
    QString sortBy = QStringLiteral("desc");

    // Each stores its filter and reloads from page 1.
    QCoro::Task<void> setKeyWord(QString word);
    QCoro::Task<void> setState(QString value);
    QCoro::Task<void> setSort(QString value);
    QCoro::Task<void> setSortBy(QString value);
    // The seven filters as sent.
    QVariantMap filters() const;

protected:
    std::unique_ptr<ActivityState> getState() override;
    QCoro::Task<std::optional<PagingData<ActivityListModel>>> loadData() override;
};

} // namespace kavri
