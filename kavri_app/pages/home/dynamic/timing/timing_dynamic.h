#pragma once
// The signed-in member's scheduled posts: publish one now, edit it or delete it. Each opening
// has its own controller, tagged with its time tag.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/dynamic_list_model.h"

#include <QWidget>

namespace kavri {

class TimingDynamicState final : public PagingState<DynamicListModel> {};

class TimingDynamicController final : public PagingController<DynamicListModel, TimingDynamicState> {
    Q_OBJECT
public:
    void onInit() override;
    // Each ends with a refresh from page 1, whatever the service answered.
    QCoro::Task<void> pubDynamic(QString id);
    QCoro::Task<void> doDeleteDynamic(QString id);
    // Opens the editor for the post's kind and reloads the list when it has closed.
    QCoro::Task<void> edit(QString id, QString kind);

protected:
    std::unique_ptr<TimingDynamicState> getState() override;
    QCoro::Task<std::optional<PagingData<DynamicListModel>>> loadData() override;
};

class TimingDynamicView final : public QWidget {
    Q_OBJECT
public:
    TimingDynamicView(TimingDynamicController* controller, const QString& tag, QWidget* parent = nullptr);
};

} // namespace kavri
