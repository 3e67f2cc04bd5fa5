#pragma once
// The applicants of one plan, ten at a time: the publisher's body of a plan detail shows them,
// and so does the page "/chowk/plan/ApplyList". A list that belongs to a plan detail tells that
// detail, and no other, when its first page came back empty.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/plan_list_model.h"

namespace kavri {

class PlanApplyListLogic final : public PagingController<PlanListModel> {
    Q_OBJECT
public:
    // `detailTag`: the tag of the plan detail controller this list belongs to ("" for none).
    explicit PlanApplyListLogic(QString planId = {}, QString detailTag = {});
    // The list of a plan detail, registered beside that detail's controller.
    static QString tagForDetail(const QString& detailTag);
    // The list of "/chowk/plan/ApplyList".
    static QString tagFor(const RouteInfo& route);
    static QString tagForWatch(const QString& planId);

    void onInit() override;
    const QString& planId() const { return _id; }

protected:
    std::unique_ptr<PagingState<PlanListModel>> getState() override;
    QCoro::Task<std::optional<PagingData<PlanListModel>>> loadData() override;

private:
    QString _id;
    QString _detailTag;
};

} // namespace kavri
