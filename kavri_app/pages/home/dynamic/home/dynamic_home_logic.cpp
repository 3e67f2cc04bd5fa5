/*
 * Runs the community feed: one page logic fetches announcements and followed topics, then starts
 * the daily pop-up, while a paged list per feed kind loads its own posts. Card actions call the
 * server first and emit a bus event only on success; the lists change their copies of a post when
 * that event arrives, so a post present in several feeds is updated in each. A finished list
 * refresh also asks the page logic, found through the container, to reload the followed topics.
 * Coroutines that touch their object after a wait hold a QPointer to it, since the object can be
 * destroyed while they are suspended.
 */
#include "kavri_app/pages/home/dynamic/home/dynamic_home_logic.h"
#include "kavri_app/pages/home/dynamic/home/dynamic_home_rules.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

namespace {

// A function-local static is built on first use. The binding sets the presenter from a static
// initialiser in another translation unit, which may run before a namespace-scope variable here
// would have been constructed.
DynamicHomeLogic::PopPresenter& popPresenter() {
    static DynamicHomeLogic::PopPresenter presenter;
    return presenter;
}

// QCoro tasks start running when they are created, so both are already under way here. Awaiting
// them in turn only waits for the slower one.
QCoro::Task<void> awaitBoth(QCoro::Task<void> a, QCoro::Task<void> b) {
    co_await std::move(a);
    co_await std::move(b);
}

// Shared by the reading and the writing of the stored pop-up day. If the two sides differed, the
// stored text would not parse and the pop-up would stop showing.
const QString kPopDateFormat = QStringLiteral("yyyy-MM-dd");

// The feeds share one request and differ only in the "orderby" filter and the page number.
PagingParams feedParams(const QString& orderBy, qint64 page) {
    QVariantMap filters;
    filters.insert(QStringLiteral("orderby"), orderBy);
    filters.insert(QStringLiteral("index"), QStringLiteral("index"));
    return PagingParams::create(QStringLiteral("GETCOMMUNITYSA"), page, filters);
}

} // namespace

// ---- page logic

const QStringList& DynamicHomeLogic::kinds() {
    // The order must match tabTitles. The strings also serve as the request's order, the container
    // tag of each list and the origin mark in like events, so renaming one touches all of these.
    static const QStringList k{QStringLiteral("new"), QStringLiteral("hot"), QStringLiteral("follow")};
    return k;
}

namespace {

// Non-owning pointers: the constructor adds the object and the destructor removes it, so an entry
// lives exactly as long as its logic.
QList<DynamicHomeLogic*>& liveFeeds() {
    static QList<DynamicHomeLogic*> feeds;
    return feeds;
}

} // namespace

DynamicHomeLogic::DynamicHomeLogic() {
    liveFeeds().append(this);
}

DynamicHomeLogic::~DynamicHomeLogic() {
    liveFeeds().removeAll(this);
}

// An empty optional leaves that setting alone, and a feed that already has the value is not
// updated again. The loop walks a copy, so a change to the registry during an update does not
// disturb the iteration.
void followReadingPreferences(std::optional<bool> single, std::optional<bool> tagRed) {
    for (DynamicHomeLogic* feed : QList<DynamicHomeLogic*>(liveFeeds())) {
        if (single && feed->isSingle() != *single)
            feed->setSingle(*single);
        if (tagRed && feed->showTagRed() != *tagRed)
            feed->setTagRed(*tagRed);
    }
}

void DynamicHomeLogic::setPopPresenter(PopPresenter presenter) {
    popPresenter() = std::move(presenter);
}

void DynamicHomeLogic::onInit() {
    // The stored flags, as the configuration read them at start-up.
    _isSingle = ZorvConfig::isSingle();
    _showTagRed = ZorvConfig::isShowTagRed();
    _currentTab = 0;
    spawn(start());
}

QCoro::Task<void> DynamicHomeLogic::start() {
    const QPointer<DynamicHomeLogic> self(this);
    // Both fetches run at once; the pop-up and the bus wait for the two.
    QCoro::Task<void> topics = pullMyFollowData();
    QCoro::Task<void> ads = getAdwordsList();
    co_await awaitBoth(std::move(topics), std::move(ads));
    // The object can be gone or closed by the time both fetches end. Going on would subscribe a
    // closed controller to the bus after onClose() has already cancelled its subscription.
    if (!self || self->isClosed())
        co_return;
    spawn(self->homePop());
    self->_bus =
        EventBusUtils::instance().on(self, [s = self.data()](const EventbusEntity& e) { s->onEvent(e); });
    self->_started = true;
}

void DynamicHomeLogic::onClose() {
    _bus.cancel();
    Controller::onClose();
}

void DynamicHomeLogic::onEvent(const EventbusEntity& e) {
    if (e.isAnyOf({EventKind::topicFollow, EventKind::ocFollow}))
        spawn(pullMyFollowData());
}

QCoro::Task<void> DynamicHomeLogic::pullMyFollowData() {
    const QPointer<DynamicHomeLogic> self(this);
    // A counter rather than a flag, because loads overlap: start(), a follow event and the end of
    // each list's refresh can all have one running.
    ++_topicLoads;
    std::optional<QList<TopicListModel>> topics = co_await ApiService::instance().getMyFollowTopics();
    if (!self)
        co_return;
    --self->_topicLoads;
    // A failed load stores an empty optional, replacing the topics held before.
    self->_followTopics = std::move(topics);
    self->update({QStringLiteral("topic")});
}

QCoro::Task<void> DynamicHomeLogic::getAdwordsList() {
    const QPointer<DynamicHomeLogic> self(this);
    const std::optional<QList<AdwordsInfo>> ads =
        co_await ApiService::instance().adwordsInfo(QStringLiteral("index-topmar"));
    // Without an answer the earlier announcements stay. An answer with no entry in state "2"
    // replaces them with an empty list.
    if (!self || !ads)
        co_return;
    QList<AdwordsInfo> shown;
    for (const AdwordsInfo& a : *ads)
        if (ValueUtil::orEmpty(a.State) == u"2")
            shown.append(a);
    self->_announcements = shown;
    self->update();
}

void DynamicHomeLogic::followClean(int index) {
    if (_followTopics && index >= 0 && index < _followTopics->size())
        (*_followTopics)[index].newDynamicCount = QStringLiteral("0");
    update({QStringLiteral("topic")});
}

void DynamicHomeLogic::setTagRed(bool on) {
    _showTagRed = on;
    update({QStringLiteral("topic")});
}

void DynamicHomeLogic::setSingle(bool single) {
    _isSingle = single;
    update();
}

void DynamicHomeLogic::setTab(int index) {
    if (index < 0 || index >= tabTitles.size() || index == _currentTab)
        return;
    _currentTab = index;
    update({QStringLiteral("tab")});
}

// The strings are taken by value because the coroutine still needs them after the wait, when a
// caller's reference might be dead.
QCoro::Task<bool> DynamicHomeLogic::doLike(QString id, QString orderBy) {
    const std::optional<QVariant> answer = co_await ApiService::instance().doLikeDynamic(id);
    if (!answer)
        co_return false; // the request layer has shown why; nothing moves
    // "index" together with the feed kind in extra1 lets the list the like came from recognise its
    // own event; the other lists treat it as a like made elsewhere.
    EventbusEntity e = EventbusEntity::of(EventKind::dynamicLike, QStringLiteral("index"), id);
    e.extra1 = orderBy;
    EventBusUtils::instance().emit(e);
    co_return true;
}

QCoro::Task<void> DynamicHomeLogic::doTop(QString id, QString value) {
    const std::optional<bool> ok = co_await ApiService::instance().getTopDynamic(id, value);
    if (!ok || !*ok)
        co_return;
    feedback().toast(QStringLiteral("操作成功"), ToastKind::Success);
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicTopDynamic, QStringLiteral("1"), id));
}

QCoro::Task<void> DynamicHomeLogic::hideGoodsDynamic() {
    const std::optional<bool> ok = co_await ApiService::instance().hideGoodsDynamic();
    if (!ok || !*ok)
        co_return;
    feedback().toast(QStringLiteral("操作成功"), ToastKind::Success);
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicRefresh, QStringLiteral("1")));
}

QCoro::Task<bool> DynamicHomeLogic::doDeleteDynamic(QString id) {
    const std::optional<bool> ok = co_await ApiService::instance().doDeleteDynamic(id);
    if (!ok || !*ok)
        co_return false; // a refused delete leaves the post in every list
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicDelete, QStringLiteral("1"), id));
    co_return true;
}

// popSteps() has several early exits. Wrapping it here counts the run whichever of them is taken.
QCoro::Task<void> DynamicHomeLogic::homePop() {
    const QPointer<DynamicHomeLogic> self(this);
    co_await popSteps();
    if (self)
        ++self->_popRuns;
}

QCoro::Task<void> DynamicHomeLogic::popSteps() {
    const QPointer<DynamicHomeLogic> self(this);
    const QDateTime now = clock().now();
    // The count starts at 0 when no day is stored or the stored day is not today. It is read from
    // storage only for today, and 3 or more ends the run.
    qint64 n = 0;
    if (const std::optional<QString> stored = ZorvConfig::getHomePop()) {
        const QDate day = QDate::fromString(*stored, kPopDateFormat);
        if (!day.isValid())
            co_return; // an unreadable date shows nothing
        if (day == now.date()) {
            n = ZorvConfig::getHomePopNum().value_or(0);
            if (n > 2)
                co_return;
        }
    }
    // A day's runs go: n = 0 asks for "index" and stores 1, n = 1 asks for "index2" and stores 2,
    // n = 2 asks for "index3" and stores 3; the next run reads 3 and stops.
    const QString group = n == 0   ? QStringLiteral("index")
                          : n == 1 ? QStringLiteral("index2")
                                   : QStringLiteral("index3");
    const std::optional<QList<AdwordsInfo>> ads = co_await ApiService::instance().adwordsInfo(group);
    if (!self || !ads)
        co_return;
    std::optional<AdwordsInfo> shown;
    for (const AdwordsInfo& a : *ads)
        if (ValueUtil::orEmpty(a.State) == u"2") {
            shown = a;
            break;
        }
    // Leaving here stores nothing, so a group without a usable entry does not use up one of the
    // day's three and is asked for again on the next run.
    if (!shown || !shown->Url)
        co_return;
    // The local copy keeps the callable alive while its coroutine is suspended, even if another
    // presenter is set meanwhile.
    if (const PopPresenter present = popPresenter())
        co_await present(*shown);
    if (!self)
        co_return;
    // Only the day's first pop-up moves the page, to the second tab.
    if (n == 0 && self->tabTitles.size() > 1)
        self->setTab(1);
    // The day is the one read before the pop-up opened. One left open past midnight counts for the
    // day before, and the next run starts again at 0.
    co_await ZorvConfig::saveHomePop(now.toString(kPopDateFormat));
    co_await ZorvConfig::saveHomePopNum(n + 1);
}

// ---- feed lists

DynamicHomeListLogic::DynamicHomeListLogic(QString orderBy) : orderby(std::move(orderBy)) {}

std::unique_ptr<DynamicHomeListState> DynamicHomeListLogic::getState() {
    return std::make_unique<DynamicHomeListState>();
}

void DynamicHomeListLogic::onInit() {
    PagingController::onInit();
    // Login is checked once, at initialisation; a list initialised while logged out takes no bus
    // events but still loads its posts.
    if (ZorvConfig::isLogin())
        _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) { onEvent(e); });
    spawn(refreshData());
}

void DynamicHomeListLogic::onClose() {
    _bus.cancel();
    // Whoever waits on a running refresh is let go.
    _refresh.release();
    PagingController::onClose();
}

QCoro::Task<std::optional<PagingData<DynamicListModel>>> DynamicHomeListLogic::loadData() {
    const QPointer<DynamicHomeListLogic> self(this);
    const PagingParams params = feedParams(orderby, pagingState().pageIndex);
    std::optional<PagingData<DynamicListModel>> page = co_await ApiService::instance().getDynamicList(params);
    // Cleared whether or not the request brought a page.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

QCoro::Task<void> DynamicHomeListLogic::refreshData() {
    // Callers go through the single flight; calling refreshAndFollow() directly would bypass it
    // and allow two refreshes to overlap.
    return _refresh.run([this] { return refreshAndFollow(); });
}

QCoro::Task<void> DynamicHomeListLogic::refreshAndFollow() {
    const QPointer<DynamicHomeListLogic> self(this);
    co_await PagingController::refreshData();
    if (!self || self->isClosed())
        co_return;
    // Spawned, not awaited, so those waiting on the refresh are not held up by the topics request.
    if (auto* home = di().find<DynamicHomeLogic>())
        spawn(home->pullMyFollowData());
}

// The pointer leads into the list's own storage, so use it at once, before anything adds, removes
// or reloads posts. An empty id is refused because a post without an id reads as empty and would
// match.
DynamicListModel* DynamicHomeListLogic::find(const QString& id) {
    if (id.isEmpty())
        return nullptr;
    for (DynamicListModel& p : pagingState().dataList)
        if (ValueUtil::orEmpty(p.id) == id)
            return &p;
    return nullptr;
}

namespace {
// Flips heart and count of a post liked elsewhere.
void flipLike(DynamicListModel& p) {
    if (ValueUtil::orEmpty(p.up_on) == u"on") {
        p.up_on = QString();
        p.UpNum = adjustCount(p.UpNum, -1, 1);
    } else {
        p.up_on = QStringLiteral("on");
        p.UpNum = adjustCount(p.UpNum, 1, 0);
    }
}
} // namespace

void DynamicHomeListLogic::onEvent(const EventbusEntity& e) {
    const auto refresh = [this] { spawn(refreshData()); };
    if (e.is(EventKind::painterFollow)) {
        if (orderby == u"follow")
            refresh();
        return;
    }
    if (e.isAnyOf({EventKind::topicFollowGoods, EventKind::topicFollowRaffle, EventKind::dynamicPublish,
                   EventKind::dynamicRefresh, EventKind::tippingPaySuccess})) {
        refresh();
        return;
    }
    if (e.is(EventKind::dynamicLike)) {
        DynamicListModel* p = find(e.id());
        if (!p)
            return;
        if (e.value.value_or(QString()) == u"index" && e.extra1.value_or(QString()) == orderby) {
            // The like came from this list: its card already shows the new heart; the list's
            // own copy follows it, and the count moves with it.
            p->up_on = ValueUtil::orEmpty(p->up_on) == u"on" ? QString() : QStringLiteral("on");
            // The heart has already been flipped above, so the new state gives the direction: a
            // post that was not liked is now "on" and gains 1, a liked one loses 1.
            p->UpNum = adjustCount(p->UpNum, ValueUtil::orEmpty(p->up_on) == u"on" ? 1 : -1, 1);
        } else {
            flipLike(*p);
        }
        partialRefresh();
        return;
    }
    if (e.is(EventKind::notDynamicLike)) {
        if (e.id().isEmpty())
            return;
        // This event names the post by its AttrId, not its id, so find() does not apply. Only the
        // first match is flipped.
        for (DynamicListModel& p : pagingState().dataList)
            if (ValueUtil::orEmpty(p.AttrId) == e.id()) {
                flipLike(p);
                partialRefresh();
                return;
            }
        return;
    }
    if (e.is(EventKind::dynamicDelete)) {
        QList<DynamicListModel>& list = pagingState().dataList;
        for (qsizetype i = 0; i < list.size(); ++i)
            if (!e.id().isEmpty() && ValueUtil::orEmpty(list.at(i).id) == e.id()) {
                // Removal shifts the later entries down, so the loop must end here rather than go
                // on with the same index.
                list.removeAt(i);
                partialRefresh();
                return;
            }
        return;
    }
    if (e.isAnyOf({EventKind::dynamicComment, EventKind::commentDelete})) {
        if (DynamicListModel* p = find(e.id())) {
            p->contactNum = adjustCount(p->contactNum, e.is(EventKind::dynamicComment) ? 1 : -1, 0);
            partialRefresh();
        }
        return;
    }
    if (e.is(EventKind::dynamicTopDynamic)) {
        if (DynamicListModel* p = find(e.id())) {
            const QString was = ValueUtil::orEmpty(p->IsTop);
            // doTop() emits the same event for either value, so the list flips its own flag: "0"
            // or missing becomes "1", anything else becomes "0".
            p->IsTop = was == u"0" || was.isEmpty() ? QStringLiteral("1") : QStringLiteral("0");
            partialRefresh();
        }
        return;
    }
    if (e.is(EventKind::painterTopDynamic)) {
        if (DynamicListModel* p = find(e.id())) {
            // The new view type travels in extra2; a missing one is taken as empty and clears the
            // post's type.
            const QString view = e.extra2.value_or(QString());
            if (view != ValueUtil::orEmpty(p->ViewType))
                p->ViewType = view;
            partialRefresh();
        }
    }
}

} // namespace kavri

#include "moc_dynamic_home_logic.cpp"
