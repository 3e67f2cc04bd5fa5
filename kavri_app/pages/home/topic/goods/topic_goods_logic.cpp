/*
 * Keeps both sides of linking goods to a topic: a seller picks goods and applies, and a reviewer
 * passes or refuses the waiting applications. Chosen ids are held as strings, and several travel
 * in one request, joined by commas. A decision the server took removes its ids from the choice, is
 * announced on the event bus and then reloads the list of applications, which is found by its tag
 * in the container. Code that waits for an answer holds its logic through a QPointer and checks it
 * after each wait.
 */
#include "kavri_app/pages/home/topic/goods/topic_goods_logic.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/models/paging_request.h"
#include "kavri_app/service/api_service_goods.h"
#include "kavri_app/service/api_service_topic.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

void ProductLogic::onInit() {
    PagingController::onInit();
    spawn(refreshData());
}

std::unique_ptr<ProductState> ProductLogic::getState() {
    return std::make_unique<ProductState>();
}

// The page is returned even when the list was destroyed during the request; just the write to its
// state is skipped then. The request is built from members before the first wait, while this is
// still valid.
QCoro::Task<std::optional<PagingData<MarketGoods>>> ProductLogic::loadData() {
    const QPointer<ProductLogic> self(this);
    auto pending = goodsApi().getAllGoods(
        PagingParams::create(command, pagingState().pageIndex, {{QStringLiteral("tid"), _tid}}));
    std::optional<PagingData<MarketGoods>> page = co_await std::move(pending);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// ---- the application

std::unique_ptr<TopicRelatedProductLogic> TopicRelatedProductLogic::fromRoute(const RouteInfo& route) {
    return std::make_unique<TopicRelatedProductLogic>(routeParameter(route, QStringLiteral("id")));
}

void TopicRelatedProductLogic::onInit() {
    spawn(getSellGoods());
}

QCoro::Task<void> TopicRelatedProductLogic::getSellGoods() {
    const QPointer<TopicRelatedProductLogic> self(this);
    auto pending = goodsApi().getSellGoods();
    std::optional<QList<MarketGoods>> answer = co_await std::move(pending);
    if (!self || self->isClosed())
        co_return;
    // An answer without a value becomes an empty list, and _loads counts it too. The counter tells
    // that an answer came, not that it held goods.
    self->_goods = answer.value_or(QList<MarketGoods>());
    ++self->_loads;
    self->update();
}

void TopicRelatedProductLogic::addIdList(const QString& id) {
    _chosen.append(id);
    update();
}

void TopicRelatedProductLogic::deleteIdList(const QString& id) {
    _chosen.removeAll(id);
    update();
}

// addIdList() appends without looking, so this test is what keeps an id from being listed twice by
// taps.
void TopicRelatedProductLogic::toggle(const QString& id) {
    if (_chosen.contains(id))
        deleteIdList(id);
    else
        addIdList(id);
}

QCoro::Task<bool> TopicRelatedProductLogic::addTopicGoods() {
    return apply(QPointer<TopicRelatedProductLogic>(this));
}

// Static, with the guard as a parameter: the coroutine frame owns its copy of the pointer and
// never reaches through this after the wait. A call made while another is sending answers false
// and sends nothing.
QCoro::Task<bool> TopicRelatedProductLogic::apply(QPointer<TopicRelatedProductLogic> self) {
    if (!self || self->_sending)
        co_return false;
    self->_sending = true;
    self->update();
    auto pending = topicApi().addTopicGoods(self->_tid, self->_chosen.join(QLatin1Char(',')));
    const std::optional<bool> answer = co_await std::move(pending);
    if (!self)
        co_return false;
    // The flag falls before the answer is judged, so an application the server did not take can be
    // sent again with the choice still in place.
    self->_sending = false;
    self->update();
    if (!answer.value_or(false))
        co_return false;
    feedback().toast(QStringLiteral("申请成功!请耐心等待系统通知"), ToastKind::Success);
    // The last use of self: the page closes on this signal, and the logic may go with it.
    Q_EMIT self->applied();
    co_return true;
}

// ---- the review

std::unique_ptr<TopicProductReviewLogic> TopicProductReviewLogic::fromRoute(const RouteInfo& route) {
    return std::make_unique<TopicProductReviewLogic>(routeParameter(route, QStringLiteral("id")));
}

// Looked up again on each call, so callers test for null instead of keeping the pointer.
ProductLogic* TopicProductReviewLogic::list() const {
    return di().find<ProductLogic>(ProductLogic::tagFor(_tid));
}

// Leaving the mode does not touch _chosen, so the same rows are ticked when it is entered again.
void TopicProductReviewLogic::setMulti() {
    _multi = !_multi;
    update();
}

void TopicProductReviewLogic::addId(const QString& id) {
    if (!_chosen.contains(id))
        _chosen.append(id);
    update();
}

void TopicProductReviewLogic::deleteId(const QString& id) {
    _chosen.removeAll(id);
    update();
}

void TopicProductReviewLogic::toggle(const QString& id) {
    if (_chosen.contains(id))
        deleteId(id);
    else
        addId(id);
}

QCoro::Task<bool> TopicProductReviewLogic::signAuth(QString id, QString state) {
    return decide(QPointer<TopicProductReviewLogic>(this), std::move(id), std::move(state), false);
}

QCoro::Task<bool> TopicProductReviewLogic::topicAuthGoods(QString state) {
    return decide(QPointer<TopicProductReviewLogic>(this), _chosen.join(QLatin1Char(',')), std::move(state),
                  true);
}

// Single and bulk decisions both end here. For a bulk one, ids is a joined text such as "7,9",
// which matches no single entry of _chosen; that is why bulk is passed along and the choice is
// cleared as a whole.
QCoro::Task<bool> TopicProductReviewLogic::decide(QPointer<TopicProductReviewLogic> self, QString ids,
                                                  QString state, bool bulk) {
    if (!self || self->_deciding)
        co_return false;
    self->_deciding = true;
    self->update();
    auto pending = topicApi().topicAuthGoods(self->_tid, ids, state);
    const std::optional<bool> answer = co_await std::move(pending);
    if (!self)
        co_return false;
    self->_deciding = false;
    // The choice survives a failure. The update is still needed, since _deciding has changed.
    if (!answer.value_or(false)) {
        self->update();
        co_return false;
    }
    // What was decided leaves the list, and so the choice: a later bulk decision never sends it again.
    if (bulk)
        self->_chosen.clear();
    else
        self->_chosen.removeAll(ids);
    feedback().toast(QStringLiteral("操作成功"), ToastKind::Success);
    EventBusUtils::instance().emit(
        EventbusEntity::of(EventKind::productReview, QStringLiteral("0"), self->_tid));
    self->update();
    ProductLogic* list = self->list();
    if (!list)
        co_return true;
    // The list can go away on its own during the reload, so it has a guard beside self. Losing
    // either still answers true, because the server has already taken the decision.
    const QPointer<ProductLogic> guarded(list);
    co_await list->refreshData();
    if (!self || !guarded)
        co_return true;
    // With the whole list in hand, a choice it no longer holds was decided elsewhere.
    if (!guarded->pagingState().hasMore && !guarded->lastLoadFailed()) {
        // With 7 and 9 chosen, 7 decided alone and a reloaded full list holding just 8, the 9 is
        // dropped. While more pages remain it could sit on a later one, hence the test on hasMore.
        // The ids go through shownText() as in the view, so the texts compare equal.
        QStringList listed;
        for (const MarketGoods& g : guarded->pagingState().dataList)
            listed << ValueUtil::shownText(g.Tgid);
        self->_chosen.removeIf([&listed](const QString& id) { return !listed.contains(id); });
        self->update();
    }
    co_return true;
}

} // namespace kavri

#include "moc_topic_goods_logic.cpp"
