/*
 * Feeds the conversation list and the notification counters from the server and keeps both
 * current. The counters are read at start by pullData(), the rows come page by page through
 * loadData(). Bus events then reread the counters, reload the list or patch one row, and a
 * restored connection refreshes both. Pin and hide ask the server first and reload the rows only
 * once it agrees. The coroutines hold the controller weakly, since it may be gone when an answer
 * arrives.
 */
#include "kavri_app/pages/home/message/index/message_index_controller.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/pages/home/message/message_rules.h"
#include "kavri_app/service/api_service_chat.h"
#include "kavri_app/service/api_service_home.h"
#include "kavri_app/utils/value_util.h"
#include "kavri_app/utils/websocket/web_socket_utils.h"

namespace kavri {

void MessageIndexController::onInit() {
    PagingController::onInit();
    // Without a login neither the bus subscription nor the reconnect handler is set up, and
    // onReady() does not make up for it later.
    if (!ZorvConfig::isLogin())
        return;
    _subscription = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) { onEvent(e); });
    // The rows and counters follow pushes; after a spell without them they are read again.
    connect(&WebSocketUtils::instance(), &WebSocketUtils::reconnected, this, [this] {
        // The connection lasts as long as the object, not just until onClose(), so a closed
        // controller must be screened out here.
        if (isClosed())
            return;
        spawn(pullData());
        spawn(refreshData());
    });
    spawn(pullData());
}

void MessageIndexController::onReady() {
    PagingController::onReady();
    if (ZorvConfig::isLogin())
        spawn(refreshData());
}

void MessageIndexController::onClose() {
    _subscription = {};
    PagingController::onClose();
}

std::unique_ptr<PagingState<MessageListModel>> MessageIndexController::getState() {
    return std::make_unique<PagingState<MessageListModel>>();
}

QCoro::Task<std::optional<PagingData<MessageListModel>>> MessageIndexController::loadData() {
    QPointer<MessageIndexController> self(this);
    const qint64 page = pagingState().pageIndex;
    std::optional<PagingData<MessageListModel>> answer =
        co_await chatApi().getMessageList(PagingParams::create(QStringLiteral("MSGLIST"), page));
    // Cleared even when the answer is empty: a failed first read counts as a first load too.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return answer;
}

QCoro::Task<void> MessageIndexController::pullData() {
    QPointer<MessageIndexController> self(this);
    std::optional<MessageNewEntity> answer = co_await homeApi().getMessageNewNum();
    if (!self || !answer)
        co_return; // a failed refresh keeps the counts shown
    _messageNew = answer;
    if (answer && answer->chatUrlMapEmojiKey)
        co_await ZorvConfig::setEmojiKey(answer->chatUrlMapEmojiKey);
    // Storing the emoji key was a second wait, so the controller may have gone since the first
    // check.
    if (!self)
        co_return;
    ZorvConfig::setIsGoodsOff(answer && ValueUtil::shownText(answer->IsGoodsOff) == QLatin1String("1"));
    update({kInfoId});
}

QCoro::Task<bool> MessageIndexController::topMsgList(QString memberId, QString isTop) {
    QPointer<MessageIndexController> self(this);
    const std::optional<bool> ok = co_await chatApi().topMsgList(memberId, isTop);
    // A lost controller, a missing answer and a refusal all end as false, and the rows stay as
    // they were.
    if (!self || !ok || !*ok)
        co_return false;
    // The new order comes from the server, not from moving the row here. The result stays true
    // however the reload goes.
    co_await refreshData();
    co_return true;
}

QCoro::Task<bool> MessageIndexController::doHideMsgList(QString memberId) {
    QPointer<MessageIndexController> self(this);
    const std::optional<bool> ok = co_await chatApi().doHideMsgList(memberId);
    if (!self || !ok || !*ok)
        co_return false;
    co_await refreshData();
    co_return true;
}

void MessageIndexController::onEvent(const EventbusEntity& event) {
    if (event.is(EventKind::messageTopRefresh)) {
        spawn(pullData());
        return;
    }
    if (!event.is(EventKind::messageListRefresh))
        return;
    auto& rows = pagingState().dataList;
    // The index in the result is used on these same rows with no wait between, so it cannot go
    // stale. A kind other than reload or row changes nothing.
    const chat_rules::ListEventEffect effect =
        chat_rules::listEventEffect(rows, event.id(), ZorvConfig::profileUid().value_or(QString()));
    if (effect.kind == chat_rules::ListEventEffect::reload) {
        // Pages the user opens from the list send this on their way: the list keeps its place.
        spawn(refreshInPlace());
    } else if (effect.kind == chat_rules::ListEventEffect::row) {
        chat_rules::applyListEvent(rows[effect.index], event.value.value_or(QString()),
                                   event.extra1.value_or(QString()));
        partialRefresh();
    }
}

} // namespace kavri

#include "moc_message_index_controller.cpp"
