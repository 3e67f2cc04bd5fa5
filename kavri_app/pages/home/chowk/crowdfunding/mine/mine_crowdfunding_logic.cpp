/*
 * Drives two separate paged lists: the campaigns a user manages and the orders with which a user
 * backed campaigns. Both load on onInit and fetch pages through their loadData. A removal waits
 * for the server's confirmation and then deletes the row locally, without a reload, whereas saving
 * a tier reloads the list. Each coroutine holds a guarded pointer to its controller and tests it
 * after the request, since the controller may be gone by then.
 */
#include "kavri_app/pages/home/chowk/crowdfunding/mine/mine_crowdfunding_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/models/record_values.h"
#include "kavri_app/service/api_service_crowds.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

void InitiatedCrowdfundingLogic::onInit() {
    PagingController::onInit();
    // The subscription is kept so that onClose can end it; a published campaign reloads the list.
    _events = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::crowdfundPublish))
            spawn(refreshData());
    });
    spawn(refreshData());
}

void InitiatedCrowdfundingLogic::onClose() {
    EventBusUtils::instance().off(_events);
    PagingController::onClose();
}

std::unique_ptr<InitiatedCrowdfundingState> InitiatedCrowdfundingLogic::getState() {
    return std::make_unique<InitiatedCrowdfundingState>();
}

QCoro::Task<std::optional<PagingData<PageManageCrowdModel>>> InitiatedCrowdfundingLogic::loadData() {
    const QPointer<InitiatedCrowdfundingLogic> self(this);
    const PagingParams params =
        PagingParams::create(QStringLiteral("PAGEMANAGECROWDS"), pagingState().pageIndex);
    std::optional<PagingData<PageManageCrowdModel>> page = co_await crowdsApi().pageManageCrowds(params);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// The result is a local calendar day, so it depends on the time zone: 1700000000 is 14 November
// 2023, 22:13 in UTC, but already 15 November at UTC+8.
QDate InitiatedCrowdfundingLogic::shopInitTime(const std::optional<QString>& endTime) {
    return records::localFromUnixSeconds(records::wholeNumber(endTime, QStringLiteral("0"), 0)).date();
}

// The id is taken by value, so it stays valid in the coroutine while the request is suspended. An
// empty or false answer leaves the list untouched.
QCoro::Task<void> InitiatedCrowdfundingLogic::sellerRemoveCrowds(QString cid) {
    const QPointer<InitiatedCrowdfundingLogic> self(this);
    const std::optional<bool> done = co_await crowdsApi().sellerRemoveCrowds(cid);
    if (!self || !done || !*done)
        co_return;
    // The row is looked up after the request, because the list may have been reloaded meanwhile
    // and an earlier index could point to another campaign.
    QList<PageManageCrowdModel>& rows = self->pagingState().dataList;
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (ValueUtil::orEmpty(rows[i].id) == cid) {
            rows.removeAt(i);
            // Removing shifts the later rows down by one; stopping here keeps the index valid and
            // removes the first match only.
            break;
        }
    self->partialRefresh();
}

QCoro::Task<void> InitiatedCrowdfundingLogic::saveCrowdGoods(QString cid, TierModel tier) {
    if (_saving)
        co_return;
    // Set before the request suspends, so a second call made meanwhile returns at once, without a
    // request or a tierSaved signal.
    _saving = true;
    const QPointer<InitiatedCrowdfundingLogic> self(this);
    QVariantMap params = tier.toJson();
    // Inserted after the tier's own fields, so this id wins if the map already holds a "cid".
    params.insert(QStringLiteral("cid"), cid);
    const std::optional<bool> done = co_await crowdsApi().saveCrowdGoods(params);
    if (!self)
        co_return;
    self->_saving = false;
    const bool ok = done && *done;
    // Emitted for failure as well, and before the reload, so listeners need not wait for the list.
    Q_EMIT self->tierSaved(ok);
    if (ok) {
        auto reload = self->refreshData();
        co_await std::move(reload);
    }
}

void ParticipatedCrowdfundingLogic::onInit() {
    PagingController::onInit();
    spawn(refreshData());
}

std::unique_ptr<ParticipatedCrowdfundingState> ParticipatedCrowdfundingLogic::getState() {
    return std::make_unique<ParticipatedCrowdfundingState>();
}

QCoro::Task<std::optional<PagingData<PageSupportCrowdsModel>>> ParticipatedCrowdfundingLogic::loadData() {
    const QPointer<ParticipatedCrowdfundingLogic> self(this);
    const PagingParams params =
        PagingParams::create(QStringLiteral("PAGESUPPORTCROWDS"), pagingState().pageIndex);
    std::optional<PagingData<PageSupportCrowdsModel>> page = co_await crowdsApi().pageSupportCrowds(params);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// Works like sellerRemoveCrowds, but rows are matched by BookNumber, the same value the request
// sends.
QCoro::Task<void> ParticipatedCrowdfundingLogic::remove(QString bookNumber) {
    const QPointer<ParticipatedCrowdfundingLogic> self(this);
    const std::optional<bool> done = co_await crowdsApi().buyerRemoveCrowdsOrder(bookNumber);
    if (!self || !done || !*done)
        co_return;
    QList<PageSupportCrowdsModel>& rows = self->pagingState().dataList;
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (ValueUtil::orEmpty(rows[i].BookNumber) == bookNumber) {
            rows.removeAt(i);
            break;
        }
    self->partialRefresh();
}

} // namespace kavri

#include "moc_mine_crowdfunding_logic.cpp"
