#pragma once
// The paged activity list: every filter the server takes for "PAGEGAMES", each empty or at its
// default until a page sets it. It loads nothing by itself; its owner starts the first page.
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

    // Stores the keyword and reloads from page 1.
    QCoro::Task<void> setKeyWord(QString word);
    // The seven filters as sent.
    QVariantMap filters() const;

protected:
    std::unique_ptr<ActivityState> getState() override;
    QCoro::Task<std::optional<PagingData<ActivityListModel>>> loadData() override;
};

} // namespace kavri
