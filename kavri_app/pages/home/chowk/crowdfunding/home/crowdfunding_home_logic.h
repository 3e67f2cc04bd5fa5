#pragma once
// The crowdfunding home: every published campaign, ten at a time, narrowed by state, sorted,
// restricted to one category and searched by keyword; every change starts again at page 1 with
// the other filters kept.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/component/widgets/drop_down_menu/drop_down_menu_model.h"
#include "kavri_app/models/crowds_order_model.h"

namespace kavri {

class CrowdfundingHomeState final : public PagingState<CrowdsOrderModel> {
public:
    QString state = QStringLiteral("all");
    QString sort = QStringLiteral("new");
    QString cate;
    QString keyword;
    bool hasKeyword = false;
    DropDownMenuModel stateMenu = filter_tabs::crowdState();
    DropDownMenuModel sortMenu = filter_tabs::crowdOrder();
    DropDownMenuModel typeMenu = filter_tabs::crowdCategory({});
};

class CrowdfundingHomeLogic final : public PagingController<CrowdsOrderModel, CrowdfundingHomeState> {
    Q_OBJECT
public:
    // The update id the filter bar and the search field follow.
    static inline const QString kFilters = QStringLiteral("filters");

    void onInit() override;
    QCoro::Task<void> crowdsCate();
    void setPlanCategory(const DropDownMenuModel& model, const QString& value);
    void setSortCategory(const DropDownMenuModel& model, const QString& value);
    void setTypeCategory(const DropDownMenuModel& model, const QString& value);
    void doSearch(const QString& keyword);

protected:
    std::unique_ptr<CrowdfundingHomeState> getState() override;
    QCoro::Task<std::optional<PagingData<CrowdsOrderModel>>> loadData() override;

private:
    void restart();
};

} // namespace kavri
