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

// The filters a list starts with, sent from its first page on.
struct ActivityStart {
    QString state = QStringLiteral("all");
    QString keyword;
    QString tid;
    QString cate;
    QString sort;
};

class ActivityLogic final : public PagingController<ActivityListModel, ActivityState> {
    Q_OBJECT
public:
    explicit ActivityLogic(ActivityStart start = {})
        : _state(std::move(start.state)), _keyword(std::move(start.keyword)), _tid(std::move(start.tid)),
          _cate(std::move(start.cate)), _sort(std::move(start.sort)) {}

    const QString& state() const { return _state; }
    const QString& keyword() const { return _keyword; }
    const QString& isVote() const { return _isVote; }
    const QString& tid() const { return _tid; }
    const QString& cate() const { return _cate; }
    const QString& sort() const { return _sort; }
    const QString& sortBy() const { return _sortBy; }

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

private:
    QString _state;
    QString _keyword;
    QString _isVote;
    QString _tid;
    QString _cate;
    QString _sort;
    QString _sortBy = QStringLiteral("desc");
};

} // namespace kavri
