#pragma once
// "/chowk/plan", the plan square: the public plans that recruit, ten at a time, sorted, narrowed
// to a category and a fee range and searched by keyword; each change starts again at page 1 with
// the other filters kept. It also keeps the two red dots of the plan area the square shows.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/component/widgets/drop_down_menu/drop_down_menu_model.h"
#include "kavri_app/models/plan_bars_model.h"
#include "kavri_app/models/plan_plaza_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

namespace kavri {

class ChowkPlanPlazaState final : public PagingState<PlanPlazaModel> {
public:
    QString keyword;
    QString cate;
    QString prices;
    QString sort = QStringLiteral("new");
    // The invitations waiting for an answer; none until the bars answered with a count.
    Count totalInvite;
    QString myPlanNew = QStringLiteral("0");
    DropDownMenuModel sortMenu = filter_tabs::planOrder();
    DropDownMenuModel cateMenu = filter_tabs::planCategory({});
    DropDownMenuModel priceMenu = filter_tabs::planPrice();
};

// Takes a PLANBARS counter over only when the answer holds it as a non-empty text.
void takeBarCounter(QString& kept, const std::optional<QString>& answer);
// Takes a PLANBARS count over only when the answer holds one: a value that is no count keeps the
// one shown before it (none at first), never shows as it came.
void takeBarCounter(Count& kept, const Count& answer);

class ChowkPlanPlazaLogic final : public PagingController<PlanPlazaModel, ChowkPlanPlazaState> {
    Q_OBJECT
public:
    // The update id the filter bar, the search box and the floating bar follow.
    static inline const QString kBars = QStringLiteral("bars");

    void onInit() override;
    void onClose() override;

    QCoro::Task<void> loadCate();
    QCoro::Task<void> loadBars();
    void setSortCategory(const DropDownMenuModel& model, const QString& value);
    void setLabelCategory(const DropDownMenuModel& model, const QString& value);
    void setPriceCategory(const DropDownMenuModel& model, const QString& value);
    // Reloads only when the text differs from the keyword in use.
    void setKeyword(const QString& keyword);

Q_SIGNALS:
    // A PLANBARS answer (or its failure) has been taken in.
    void barsLoaded();

protected:
    std::unique_ptr<ChowkPlanPlazaState> getState() override;
    QCoro::Task<std::optional<PagingData<PlanPlazaModel>>> loadData() override;

private:
    void restart();

    EventSubscription _events;
};

} // namespace kavri
