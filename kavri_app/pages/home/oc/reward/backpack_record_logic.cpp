/*
 * Holds the month, kind filter and delete choice of a paged record list, and answers a change with
 * a repaint or a reload. A new filter or month is written to the paging state before refreshData()
 * is spawned, because loadData() reads both back from that state. Delete mode uses the same state:
 * ids gather in idList until deleteRewardLogs() sends them, and a success ends the mode and
 * reloads. Coroutines may outlive the controller, so they check a QPointer after co_await before
 * touching members.
 */
#include "kavri_app/pages/home/oc/reward/backpack_record_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/models/paging_request.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service_oc.h"

#include <QPointer>

namespace kavri {

namespace {

QVariantMap backpackFilters(const QString& filter, const QString& month) {
    return {{QStringLiteral("filter"), filter}, {QStringLiteral("filterMonth"), month}};
}

} // namespace

// One moment gives every date field, so they agree: opened on 5 March 2025, filterMonth is
// "202503", month "03" and year "2025".
BackpackRecordState::BackpackRecordState(const QDateTime& now)
    : categoryMenu(filter_tabs::backpackRecords()), openedAt(now),
      filterMonth(now.toString(QStringLiteral("yyyyMM"))), month(now.toString(QStringLiteral("MM"))),
      year(now.toString(QStringLiteral("yyyy"))) {}

std::unique_ptr<BackpackRecordState> BackpackRecordLogic::getState() {
    return std::make_unique<BackpackRecordState>(QDateTime::fromMSecsSinceEpoch(clock().nowMs()));
}

void BackpackRecordLogic::onInit() {
    PagingController::onInit();
    spawn(refreshData());
}

QCoro::Task<std::optional<PagingData<RewardRecordModel>>> BackpackRecordLogic::loadData() {
    QPointer<BackpackRecordLogic> self(this);
    auto pending = ocApi().pageRewardLogs(
        PagingParams::create(QStringLiteral("PAGEREWARDLOGS"), pagingState().pageIndex,
                             backpackFilters(pagingState().filter, pagingState().filterMonth)));
    std::optional<PagingData<RewardRecordModel>> page = co_await std::move(pending);
    // The flag falls after a failed load too, where page is empty; it is left alone if the
    // controller died meanwhile.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

QString BackpackRecordLogic::actionText() const {
    if (!isDelete())
        return QStringLiteral("删除");
    return QStringLiteral("删除(") + QString::number(idList().size()) + QStringLiteral(")");
}

void BackpackRecordLogic::setCategory(const DropDownMenuModel& model, const QString& value) {
    BackpackRecordState& s = pagingState();
    // The model handed in carries the caller's callback, so the state's own is saved and put back
    // after the copy.
    const DropDownChanged callback = s.categoryMenu.onChanged;
    s.categoryMenu = model;
    s.categoryMenu.onChanged = callback;
    s.filter = value;
    s.isFirstLoad = true;
    update();
    spawn(refreshData());
}

void BackpackRecordLogic::setTime(int year, int month) {
    BackpackRecordState& s = pagingState();
    // Zero padding keeps the constructor's form: (2025, 3) becomes "2025", "03" and "202503".
    s.year = QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    s.month = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    s.filterMonth = s.year + s.month;
    s.isFirstLoad = true;
    update();
    spawn(refreshData());
}

void BackpackRecordLogic::setDelete() {
    pagingState().isDelete = !pagingState().isDelete;
    // Cleared both ways: the mode starts with nothing chosen, and leaving it drops the choice.
    pagingState().idList.clear();
    partialRefresh();
    update();
}

void BackpackRecordLogic::addIdList(const QString& id) {
    if (!pagingState().idList.contains(id))
        pagingState().idList.append(id);
    partialRefresh();
    update();
}

void BackpackRecordLogic::deleteIdList(const QString& id) {
    pagingState().idList.removeAll(id);
    partialRefresh();
    update();
}

void BackpackRecordLogic::toggle(const QString& id) {
    // A record without an id cannot be chosen, which keeps empty entries out of the comma-joined
    // list.
    if (!isDelete() || id.isEmpty())
        return;
    if (isChosen(id))
        deleteIdList(id);
    else
        addIdList(id);
}

QCoro::Task<bool> BackpackRecordLogic::deleteRewardLogs() {
    if (_deleting)
        co_return false;
    if (pagingState().idList.isEmpty()) {
        feedback().toast(QStringLiteral("请选择要删除的记录"));
        co_return false;
    }
    QPointer<BackpackRecordLogic> self(this);
    _deleting = true;
    update();
    // The ids are joined before the wait, "a" and "b" as "a,b", so later taps do not change the
    // request.
    const QString ids = pagingState().idList.join(QLatin1Char(','));
    auto pending = ocApi().deleteRewardLogs(ids);
    const bool done = (co_await std::move(pending)).value_or(false);
    if (!self)
        co_return done;
    // Reset before the result is looked at, so a failed deletion can be tried again.
    self->_deleting = false;
    if (!done) {
        self->update(); // still in delete mode with the same choice
        co_return false;
    }
    feedback().toast(QStringLiteral("删除成功"), ToastKind::Success);
    BackpackRecordState& s = self->pagingState();
    s.isDelete = false;
    s.idList.clear();
    self->update();
    spawn(self->refreshData());
    co_return true;
}

} // namespace kavri

#include "moc_backpack_record_logic.cpp"
