/*
 * Holds the filters of the plan square and turns them into page requests, and loads the category
 * list and the two counters next to them. A filter setter stores its value, tells the followers of
 * kBars and goes through restart, which loads the list anew; a publishPlan event takes the same
 * way without touching the filters. The three loads started in onInit run on their own and may
 * finish in any order. Each coroutine holds a QPointer to the controller, since the page can be
 * gone before an answer comes.
 */
#include "kavri_app/pages/home/chowk/plan/plaza/chowk_plan_plaza_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/models/plan_cate_model.h"
#include "kavri_app/service/api_service_plans.h"
#include "kavri_app/utils/event_bus/eventbus_entity.h"

#include <QPointer>

namespace kavri {

namespace {

PagingParams planSquareParams(const ChowkPlanPlazaState& s) {
    // Every request carries all four filters, so changing one keeps the others in force.
    QVariantMap filters;
    filters.insert(QStringLiteral("sort"), s.sort);
    filters.insert(QStringLiteral("prices"), s.prices);
    filters.insert(QStringLiteral("cate"), s.cate);
    filters.insert(QStringLiteral("keyword"), s.keyword);
    return PagingParams::create(QStringLiteral("PLANSQUARE"), s.pageIndex, filters);
}

} // namespace

void takeBarCounter(QString& kept, const std::optional<QString>& answer) {
    // The text "null" counts as no answer, like a missing or empty one: with "0" kept, "3"
    // replaces it, while "" and "null" leave the "0".
    if (answer && !answer->isEmpty() && *answer != QLatin1String("null"))
        kept = *answer;
}

void takeBarCounter(Count& kept, const Count& answer) {
    if (answer.isKnown())
        kept = answer;
}

std::unique_ptr<ChowkPlanPlazaState> ChowkPlanPlazaLogic::getState() {
    return std::make_unique<ChowkPlanPlazaState>();
}

void ChowkPlanPlazaLogic::onInit() {
    PagingController::onInit();
    _events = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::publishPlan))
            restart();
    });
    spawn(loadCate());
    spawn(loadBars());
    spawn(refreshData());
}

void ChowkPlanPlazaLogic::onClose() {
    // The subscription ends before the base class closes, so a published plan can't restart a list
    // that is shutting down.
    EventBusUtils::instance().off(_events);
    PagingController::onClose();
}

QCoro::Task<std::optional<PagingData<PlanPlazaModel>>> ChowkPlanPlazaLogic::loadData() {
    const QPointer<ChowkPlanPlazaLogic> self(this);
    // The parameters are built before the wait, so a filter changed meanwhile doesn't alter the
    // request under way.
    const PagingParams params = planSquareParams(pagingState());
    std::optional<PagingData<PlanPlazaModel>> page = co_await plansApi().planSquare(params);
    // The flag is cleared for a failed answer too; only a destroyed controller skips it.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

QCoro::Task<void> ChowkPlanPlazaLogic::loadCate() {
    const QPointer<ChowkPlanPlazaLogic> self(this);
    const std::optional<PlanCateModel> answer = co_await plansApi().planCates();
    if (!self)
        co_return;
    const QStringList cates = answer && answer->Cates ? *answer->Cates : QStringList();
    // Only the entries are replaced. The rest of the menu model stays, including what a choice
    // made during the load has stored there.
    self->pagingState().cateMenu.list = filter_tabs::planCategory(cates).list;
    self->update({kBars});
}

QCoro::Task<void> ChowkPlanPlazaLogic::loadBars() {
    const QPointer<ChowkPlanPlazaLogic> self(this);
    const std::optional<PlanBarsModel> bars = co_await plansApi().planBars();
    if (!self)
        co_return;
    ChowkPlanPlazaState& s = self->pagingState();
    // Without an answer both counters keep their values, but the event, the update and the signal
    // below still go out.
    if (bars) {
        takeBarCounter(s.myPlanNew, bars->IsMeTotalNew);
        takeBarCounter(s.totalInvite, bars->TotalInvite);
    }
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::mineBottomRefresh, QStringLiteral("1")));
    self->update({kBars});
    Q_EMIT self->barsLoaded();
}

void ChowkPlanPlazaLogic::restart() {
    // The flag is set before partialRefresh, so whatever is redrawn by it already finds a first
    // load.
    pagingState().isFirstLoad = true;
    partialRefresh();
    spawn(refreshData());
}

void ChowkPlanPlazaLogic::setSortCategory(const DropDownMenuModel& model, const QString& value) {
    // The menu model is kept along with the value because the view rebuilds its filter bar from
    // the state on each kBars update.
    pagingState().sortMenu = model;
    pagingState().sort = value;
    update({kBars});
    restart();
}

void ChowkPlanPlazaLogic::setLabelCategory(const DropDownMenuModel& model, const QString& value) {
    pagingState().cateMenu = model;
    pagingState().cate = value;
    update({kBars});
    restart();
}

void ChowkPlanPlazaLogic::setPriceCategory(const DropDownMenuModel& model, const QString& value) {
    pagingState().priceMenu = model;
    pagingState().prices = value;
    update({kBars});
    restart();
}

void ChowkPlanPlazaLogic::setKeyword(const QString& keyword) {
    // The view can report the same text twice, for instance when the field is cleared and Enter
    // follows; the second call ends here without a request.
    if (keyword == pagingState().keyword)
        return;
    pagingState().keyword = keyword;
    update({kBars});
    restart();
}

} // namespace kavri

#include "moc_chowk_plan_plaza_logic.cpp"
