/*
 * Loads the notification lists, the two unread counts and the official announcements, and links
 * them through the event bus. A finished list or announcement load emits the counter events;
 * ReviewAndAtLogic listens for the top one and fetches its counts again. The loads are coroutines
 * whose controller may be destroyed while they wait, so each holds a QPointer to itself and tests
 * it before touching members after the co_await.
 */
#include "kavri_app/pages/home/message/notices/notice_logic.h"
#include "kavri_app/models/count.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/service/api_service_chat.h"
#include "kavri_app/service/api_service_home.h"
#include "kavri_app/utils/value_util.h"

namespace kavri {

namespace {

void emitCounterEvents() {
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::messageTopRefresh, QStringLiteral("1")));
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::messageBottomRefresh, QStringLiteral("1")));
}

// Takes a pointer to member so that one function serves both counts. A missing answer and an
// unreadable field both end as "0".
QString countOf(const std::optional<MessageNewEntity>& n,
                const std::optional<QString> MessageNewEntity::*field) {
    if (!n)
        return QStringLiteral("0");
    // "0" shows no badge: so does a count that could not be read, never what came in its place.
    const Count c((*n).*field);
    return c.isKnown() ? c.text() : QStringLiteral("0");
}

} // namespace

// ---- notification lists --------------------------------------------------------------------

MessageListController::MessageListController(QString type) : _type(std::move(type)) {}

std::unique_ptr<MessageListController> MessageListController::temp(const QString& type) {
    return std::make_unique<MessageListController>(type);
}

QString MessageListController::titleFor(const QString& type) {
    if (type == QLatin1String("likemine"))
        return QStringLiteral("收到的赞");
    if (type == QLatin1String("remine"))
        return QStringLiteral("回复我的");
    if (type == QLatin1String("newFans"))
        return QStringLiteral("新增关注");
    if (type == QLatin1String("notemine"))
        return QStringLiteral("系统通知");
    return {};
}

// "atmine" has a command here but no title in titleFor, as its label comes from the tab bar.
QString MessageListController::commandFor(const QString& type) {
    if (type == QLatin1String("likemine"))
        return QStringLiteral("UPMINELIST");
    if (type == QLatin1String("remine"))
        return QStringLiteral("REVIEWMINELIST");
    if (type == QLatin1String("atmine"))
        return QStringLiteral("ATMINELIST");
    if (type == QLatin1String("newFans"))
        return QStringLiteral("MINEFENLISTS");
    return QStringLiteral("SYSNOTICE");
}

// The title is empty until this has run, so a page that reads it earlier must read it again later.
void MessageListController::onInit() {
    PagingController::onInit();
    _title = titleFor(_type);
}

std::unique_ptr<MessageListState> MessageListController::getState() {
    return std::make_unique<MessageListState>();
}

// The command and page index are fixed before the wait, so the request does not depend on this
// object afterwards.
QCoro::Task<std::optional<PagingData<MessageReceivedUpModel>>> MessageListController::loadData() {
    const QPointer<MessageListController> self(this);
    const PagingParams params = PagingParams::create(commandFor(_type), pagingState().pageIndex);
    std::optional<PagingData<MessageReceivedUpModel>> page =
        co_await chatApi().getMessageReceivedUpList(params);
    // The counter events below stand outside this test on purpose: they go out even if the
    // controller is gone by now, or if no page came back.
    if (self)
        self->pagingState().isFirstLoad = false;
    // Reading a list marks it read on the server: every counter on screen is stale now.
    emitCounterEvents();
    co_return page;
}

// ---- replies and mentions --------------------------------------------------------------------

ReviewAndAtLogic::ReviewAndAtLogic(const QString& index) : _initialIndex(tabIndexFor(index)) {}

// Anything but "1", with spaces around it allowed, opens the replies tab, including an empty or
// missing index.
int ReviewAndAtLogic::tabIndexFor(const QString& index) {
    return index.trimmed() == QLatin1String("1") ? 1 : 0;
}

void ReviewAndAtLogic::onInit() {
    Controller::onInit();
    // The counts come with the first "messageTop", which the first page of either tab sends.
    _subscription = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::messageTopRefresh))
            spawn(loadNum());
    });
}

// The subscription ends before the base class closes, so no event can start another loadNum on a
// closing controller.
void ReviewAndAtLogic::onClose() {
    _subscription.cancel();
    Controller::onClose();
}

// Runs once for each top counter event, so it may overlap with itself; the answer that arrives
// last is the one kept. A failed request that yields no answer sets both counts back to "0".
QCoro::Task<void> ReviewAndAtLogic::loadNum() {
    const QPointer<ReviewAndAtLogic> self(this);
    std::optional<MessageNewEntity> answer = co_await homeApi().getMessageNewNum();
    if (!self)
        co_return;
    _messageNew = answer;
    _atCount = countOf(answer, &MessageNewEntity::newAtNum);
    _replyCount = countOf(answer, &MessageNewEntity::newReviewNum);
    update();
}

// ---- official announcements --------------------------------------------------------------------

void OfficePushLogic::onInit() {
    Controller::onInit();
    spawn(loadData());
}

// The old entries go before the request starts, so a failed reload leaves an empty list. _loaded
// becomes true either way, which lets a page tell "still loading" from "nothing there".
QCoro::Task<void> OfficePushLogic::loadData() {
    const QPointer<OfficePushLogic> self(this);
    _pushes.clear();
    std::optional<OfficePushModel> answer = co_await chatApi().pageOfficePush();
    if (!self)
        co_return;
    if (answer && answer->list && !answer->list->isEmpty())
        _pushes.append(*answer->list);
    _loaded = true;
    update();
    // Only a load whose page still exists gets this far, unlike the notification lists, which emit
    // in any case.
    emitCounterEvents();
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::messageListRefresh, QString(),
                                                      ZorvConfig::profileUid().value_or(QString())));
}

// A heading starts at the first entry and wherever the title differs from the entry before. Titles
// A, A, B give true, false, true. Only neighbours are compared, so an A after the B would start a
// heading again. A negative index gives false; an index past the end is not checked.
bool OfficePushLogic::startsHeading(const QList<OfficePushEntity>& pushes, int index) {
    if (index <= 0)
        return index == 0 && !pushes.isEmpty();
    return ValueUtil::orEmpty(pushes.at(index).PubTimeTitle) !=
           ValueUtil::orEmpty(pushes.at(index - 1).PubTimeTitle);
}

} // namespace kavri

#include "moc_notice_logic.cpp"
