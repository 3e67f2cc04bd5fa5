/*
 * Runs the order lists of one side, buyer or seller. The side controller registers one paged list
 * controller per spec under the spec's tag, loads the shown one first and then the rest, and marks
 * tags as stale when a notice arrives, so that a list is read again once it is the shown one. The
 * list controllers listen on the shared event bus and refresh or drop a row themselves, so a
 * deletion reaches them as an event and not as a call. Coroutines here keep a QPointer to their
 * controller, because it can be gone when an answer arrives.
 */
#include "kavri_app/pages/home/mine/orders/list/mine_orders_lists.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/service/api_service_orders.h"

namespace kavri {

namespace {

QCoro::Task<void> clearOrderDot(bool seller, QString node) {
    co_await ordersApi().doOrderReddot(seller ? QStringLiteral("seller") : QStringLiteral("buyer"), node);
}

} // namespace

// ---- one list

MineOrdersTabPageController::MineOrdersTabPageController(bool seller, QVariantMap filters)
    : _seller(seller), _filters(std::move(filters)) {}

std::unique_ptr<MineOrdersBuyState> MineOrdersTabPageController::getState() {
    return std::make_unique<MineOrdersBuyState>();
}

void MineOrdersTabPageController::onInit() {
    PagingController::onInit();
    // The list listens for its own side's removal event, so deleting a bought order leaves the
    // sold lists alone.
    const EventKind removal = _seller ? EventKind::orderSellRemove : EventKind::orderBuyRemove;
    _bus = EventBusUtils::instance().on(this, [this, removal](const EventbusEntity& e) {
        if (e.is(EventKind::orderRefresh))
            spawn(refreshData());
        else if (e.is(removal))
            remove(e.id());
    });
}

void MineOrdersTabPageController::onReady() {
    // The flag is off when the page starts the lists; loading here as well would read the first
    // page twice.
    if (_startsOnReady)
        spawn(refreshData());
}

void MineOrdersTabPageController::onClose() {
    _bus.cancel();
    PagingController::onClose();
}

void MineOrdersTabPageController::remove(const QString& bookNumber) {
    QList<OrderListModel>& rows = pagingState().dataList;
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i).BookNumber == bookNumber) {
            // Removal shifts the later rows down, so the loop must end here. A row without a book
            // number matches nothing, not even an empty string.
            rows.removeAt(i);
            break;
        }
    partialRefresh();
}

QCoro::Task<std::optional<PagingData<OrderListModel>>> MineOrdersTabPageController::loadData() {
    const QPointer<MineOrdersTabPageController> self(this);
    const PagingParams paging =
        PagingParams::create(QStringLiteral("MYORDERS"), pagingState().pageIndex, _filters);
    std::optional<PagingData<OrderListModel>> page = co_await ordersApi().pageOrders(paging);
    // The flag drops even when the answer holds no page; a list that is gone is skipped, yet the
    // page is still returned.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// ---- the page's controller

const QList<order_rules::OrderListSpec>& MineOrdersSideController::lists() const {
    return _seller ? order_rules::sellerLists() : order_rules::buyerLists();
}

QStringList MineOrdersSideController::tabs() const {
    return _seller ? order_rules::sellerTabs() : order_rules::buyerTabs();
}

void MineOrdersSideController::onInit() {
    Controller::onInit();
    spawn(getReddots());
    // The other party's step on an order reaches this member only as a notice (a push with no
    // order in it), so any notice may be about an order of these lists.
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::messageTopRefresh))
            followOrderChanges();
    });
    for (const order_rules::OrderListSpec& spec : lists()) {
        // Anything still registered under the tag goes first, so the tag leads to the controller
        // built below with its own filters.
        di().remove<MineOrdersTabPageController>(spec.tag);
        const QVariantMap filters = order_rules::listFilters(spec, _seller);
        std::unique_ptr<MineOrdersTabPageController> list;
        if (_seller)
            list = std::make_unique<MineOrdersSellTabPageController>(filters);
        else
            list = std::make_unique<MineOrdersBuyTabPageController>(filters);
        // Called before the list is handed over, so its onReady already finds the flag off.
        list->startWithPage();
        di().put<MineOrdersTabPageController>(std::move(list), spec.tag);
    }
}

void MineOrdersSideController::onReady() {
    spawn(startLists());
}

// Every list loads its first page on opening; the one on screen goes first, so its answer is not
// queued behind eight lists nobody sees yet.
QCoro::Task<void> MineOrdersSideController::startLists() {
    const QPointer<MineOrdersSideController> self(this);
    // The tag is taken before the wait, because the member may switch tabs meanwhile. Comparing
    // with the tag shown later would load the first list twice and skip the new one.
    const QString shownTag = this->shownTag();
    if (MineOrdersTabPageController* shown = list(shownTag))
        co_await shown->refreshData();
    if (!self || self->isClosed())
        co_return;
    for (const order_rules::OrderListSpec& spec : self->lists())
        if (spec.tag != shownTag)
            if (MineOrdersTabPageController* other = self->list(spec.tag))
                spawn(other->refreshData());
}

void MineOrdersSideController::onClose() {
    _bus.cancel();
    for (const order_rules::OrderListSpec& spec : lists())
        di().remove<MineOrdersTabPageController>(spec.tag);
    Controller::onClose();
}

MineOrdersTabPageController* MineOrdersSideController::list(const QString& tag) const {
    return di().find<MineOrdersTabPageController>(tag);
}

QString MineOrdersSideController::shownTag() const {
    return _seller ? order_rules::sellerListTag(_tab, _allIndex)
                   : order_rules::buyerListTag(_tab, _allIndex, _afterSalesIndex);
}

void MineOrdersSideController::followOrderChanges() {
    if (isClosed())
        return;
    // The shown tag is marked too, and the call below takes it out again: of nine lists, one is
    // read now and eight stay marked.
    for (const order_rules::OrderListSpec& spec : lists())
        _stale.insert(spec.tag);
    refreshShownIfStale();
}

void MineOrdersSideController::refreshShownIfStale() {
    const QString tag = shownTag();
    // QSet::remove tells whether the tag was there, so the mark is tested and cleared in one step.
    // A notice arriving during the read marks the list again.
    if (!_stale.remove(tag))
        return;
    if (MineOrdersTabPageController* shown = list(tag))
        spawn(shown->refreshInPlace());
}

QCoro::Task<void> MineOrdersSideController::getReddots() {
    const QPointer<MineOrdersSideController> self(this);
    std::optional<OrderReddotEntity> dots =
        co_await ordersApi().getOrderReddot(_seller ? QStringLiteral("seller") : QStringLiteral("buyer"));
    if (!self || self->isClosed())
        co_return;
    self->_reddots = std::move(dots);
    self->update();
}

void MineOrdersSideController::doOrderReddot(int position) {
    // A tap on the current tab changes nothing in setTab, but the dot and the event below are
    // still handled.
    setTab(position);
    if (!order_rules::tapAnnounces(position, _seller))
        return;
    if (order_rules::dotShown(_reddots, position, _seller)) {
        order_rules::clearDot(*_reddots, position);
        update();
        // The answer changes nothing here: the dot stays cleared on this page either way.
        spawn(clearOrderDot(_seller, order_rules::reddotNode(position, _seller)));
    }
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::mineBottomRefresh, QStringLiteral("1")));
}

void MineOrdersSideController::setTab(int tab) {
    if (tab < 0 || tab > 5 || tab == _tab)
        return;
    _tab = tab;
    update();
    refreshShownIfStale();
}

void MineOrdersSideController::setAllIndex(int chip) {
    if (chip < 0 || chip > 2)
        return;
    _allIndex = chip;
    // Only the "all" id is notified. The same chip tapped again passes too, but its list is read
    // again only if stale.
    update({QStringLiteral("all")});
    refreshShownIfStale();
}

void MineOrdersSideController::setAfterSalesIndex(int chip) {
    if (_seller || chip < 0 || chip > 1)
        return;
    _afterSalesIndex = chip;
    update({QStringLiteral("afterSales")});
    refreshShownIfStale();
}

QCoro::Task<void> MineOrdersSideController::removeOrder(QString bookNumber) {
    // One deletion runs at a time: a second call during the wait ends without a request.
    if (bookNumber.isEmpty() || _removing)
        co_return;
    const QPointer<MineOrdersSideController> self(this);
    // Copied because the event after the wait needs the side even if the controller is gone by
    // then.
    const bool seller = _seller;
    _removing = true;
    std::optional<bool> done;
    if (seller)
        done = co_await ordersApi().removeOrderSeller(bookNumber);
    else
        done = co_await ordersApi().removeOrderBuyer(bookNumber);
    if (self)
        self->_removing = false;
    // No answer and a refusal both end here, without a toast or an event.
    if (!done.value_or(false))
        co_return;
    feedback().toast(QStringLiteral("操作成功"), ToastKind::Success);
    EventBusUtils::instance().emit(
        EventbusEntity::of(seller ? EventKind::orderSellRemove : EventKind::orderBuyRemove,
                           QStringLiteral("orders-list-0"), bookNumber));
}

} // namespace kavri

#include "moc_mine_orders_lists.cpp"
