/*
 * Pages the orders of one campaign through the paging base class. First opening and a changed
 * ship-state filter both go through refreshData(), and loadData() builds its request from the page
 * index, campaign id and filter held at that moment.
 */
#include "kavri_app/pages/home/chowk/crowdfunding/crowd_fund_order/crowd_fund_order_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/service/api_service_crowds.h"

#include <QPointer>

namespace kavri {

void CrowdFundOrderLogic::onInit() {
    PagingController::onInit();
    spawn(refreshData());
}

void CrowdFundOrderLogic::setShipState(const QString& state) {
    if (state == _shipState)
        return;
    // Stored before the refresh is spawned, because loadData() reads _shipState when it builds the
    // request.
    _shipState = state;
    spawn(refreshData());
}

std::unique_ptr<CrowdFundOrderState> CrowdFundOrderLogic::getState() {
    return std::make_unique<CrowdFundOrderState>();
}

QCoro::Task<std::optional<PagingData<CrowdFundOrderModel>>> CrowdFundOrderLogic::loadData() {
    const QPointer<CrowdFundOrderLogic> self(this);
    const PagingParams params =
        PagingParams::create(QStringLiteral("PAGECROWDSORDERS"), pagingState().pageIndex,
                             {{QStringLiteral("cid"), _cid}, {QStringLiteral("shipState"), _shipState}});
    std::optional<PagingData<CrowdFundOrderModel>> page = co_await crowdsApi().pageCrowdsOrders(params);
    // The controller may be gone after the wait, so only its state is guarded.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

} // namespace kavri

#include "moc_crowd_fund_order_logic.cpp"
