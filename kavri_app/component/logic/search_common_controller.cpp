/*
 * Runs one keyword search over several kinds of results. The results controller holds the keyword,
 * the counts and the current tab, and registers a lazily made list controller for each kind.
 * doSearch stores the keyword, whose keywordChanged signal restarts the lists already made; the
 * activity list is told by a direct call instead. Likes and deletes go to the server first and
 * then travel over the event bus, where the post list applies them to its rows.
 */
#include "kavri_app/component/logic/search_common_controller.h"

#include "kavri_app/component/logic/activity_logic.h"
#include "kavri_app/component/util/like_counts.h"
#include "kavri_app/component/util/search_history.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>

namespace kavri {

// ---- the results controller

SearchCommonController::SearchCommonController(QString keyword) : _keyword(std::move(keyword)) {}

QString SearchCommonController::keywordOf(const RouteInfo& route) {
    const QString given = route.parameters.value(QStringLiteral("keyword"));
    if (!given.isEmpty())
        return given;
    // Without the marker split returns a single piece, hence the test for two: "/a?keyword=b"
    // gives "/a?" and "b", while "/a" gives an empty keyword.
    const QStringList pieces = route.name.split(QStringLiteral("keyword="));
    return pieces.size() >= 2 ? pieces.last() : QString();
}

SearchCommonController* SearchCommonController::to() {
    return di().find<SearchCommonController>();
}

void SearchCommonController::setKeyword(const QString& keyword) {
    // An unchanged keyword emits nothing, so the lists that listen keep their rows and their
    // place.
    if (keyword == _keyword)
        return;
    _keyword = keyword;
    Q_EMIT keywordChanged(_keyword);
}

void SearchCommonController::onInit() {
    Controller::onInit();
    spawn(getLocalKey());
    // Seeds the two lists that own their keyword. One made after a later search still starts
    // right, because its onInit replaces this copy with the results controller's current keyword.
    const QString keyword = _keyword;
    di().lazyPut<SearchDynamicController>([] { return std::make_unique<SearchDynamicController>(); });
    di().lazyPut<ActivityLogic>(
        // Made when first asked for, for the keyword shown then.
        [self = QPointer<SearchCommonController>(this)] {
            // The factory can outlive this controller, hence the QPointer; without the controller
            // the list starts with no keyword set.
            ActivityStart start{.cate = QStringLiteral("all")};
            if (self)
                start.keyword = self->_keyword;
            return std::make_unique<ActivityLogic>(std::move(start));
        },
        kActivitiesTag);
    di().lazyPut<SearchTopicController>([] { return std::make_unique<SearchTopicController>(); });
    di().lazyPut<SearchOCController>([keyword] { return std::make_unique<SearchOCController>(keyword); });
    di().lazyPut<SearchPainterController>(
        [keyword] { return std::make_unique<SearchPainterController>(keyword); });
    di().lazyPut<SearchMemberController>([] { return std::make_unique<SearchMemberController>(); });
    di().lazyPut<SearchGoodsController>([] { return std::make_unique<SearchGoodsController>(); });
    // The lists are registered either way; signed out, neither the counts nor the two early lists
    // are requested here.
    if (ZorvConfig::isLogin()) {
        spawn(pullData());
        startSearchedLists();
    }
}

void SearchCommonController::startSearchedLists() {
    // The activities and the goods are asked for with the search itself, not when their tab is
    // first opened: their counts are wanted before the user looks (the shell opens the results
    // with the keyword in hand and never calls doSearch for it).
    activityList(true);
    // Called for its effect, not its result: the first find makes the list, and its onInit starts
    // the load.
    di().find<SearchGoodsController>();
}

void SearchCommonController::onClose() {
    ++_countGeneration; // a count still on its way lands nowhere
    Controller::onClose();
}

QCoro::Task<void> SearchCommonController::pullData() {
    const QPointer<SearchCommonController> self(this);
    // Each request takes the next number. If "cat" is request 1 and "dog" request 2, a late answer
    // for "cat" compares 1 with 2 and is dropped, whichever comes back first.
    const quint64 generation = ++_countGeneration;
    std::optional<KeywordTotalEntity> total = co_await ApiService::instance().getHotTotal(_keyword);
    if (!self || self->isClosed())
        co_return;
    ++self->_countLoads;
    if (generation != self->_countGeneration)
        co_return; // the counts of a keyword no longer shown
    // A nullopt answer is stored too, so a failed request clears the counts of the keyword before
    // it.
    self->_keywordTotal = std::move(total);
    self->update();
}

QCoro::Task<void> SearchCommonController::getLocalKey() {
    const QPointer<SearchCommonController> self(this);
    QStringList stored = co_await ZorvConfig::getLocalKeywords();
    if (self)
        self->_localKeywords = std::move(stored);
}

void SearchCommonController::doSearch(const QString& text) {
    if (text.isEmpty())
        return;
    // The keyword must be stored first: pullData reads _keyword when it starts and would otherwise
    // ask for the old one's counts.
    setKeyword(text);
    spawn(pullData());
    search::recordAndStore(_localKeywords, text);
    // Passing false avoids a double load, since setKeyWord follows at once. The list is still
    // marked as started, so a later activityList(true) does not reload it.
    if (ActivityLogic* activities = activityList(false))
        spawn(activities->setKeyWord(text));
    else
        qDebug().noquote() << QStringLiteral("搜索赛事列表不可用: ") + kActivitiesTag;
}

void SearchCommonController::onPageChanged(int index) {
    // With seven titles the valid indexes are 0 to 6. The current index is ignored as well, so
    // reporting the same page twice sends no second update.
    if (index == _currentTab || index < 0 || index >= tabTitles.size())
        return;
    _currentTab = index;
    update({QStringLiteral("tab")});
}

void SearchCommonController::jumpToPage(int index) {
    onPageChanged(index);
}

ActivityLogic* SearchCommonController::activityList(bool start) {
    ActivityLogic* list = di().find<ActivityLogic>(kActivitiesTag);
    if (!list)
        return nullptr;
    // The marker is a QPointer and turns null when its list is destroyed, so a list made afresh
    // differs from it and can be started again. The same list is started at most once.
    if (_startedActivities != list) {
        _startedActivities = list;
        if (start && ZorvConfig::isLogin())
            spawn(list->refreshData());
    }
    return list;
}

QCoro::Task<void> SearchCommonController::doFollow(QString memberId) {
    const std::optional<bool> ok = co_await ApiService::instance().doFollowPainter(memberId);
    // A nullopt answer and a plain false both emit nothing. No member is read after the await, so
    // this needs no QPointer; reading one here would.
    if (ok && *ok)
        EventBusUtils::instance().emit(EventbusEntity::of(EventKind::painterFollow, QStringLiteral("1")));
}

QCoro::Task<bool> SearchCommonController::doLike(QString id) {
    const std::optional<QVariant> answer = co_await ApiService::instance().doLikeDynamic(id);
    // Unlike the yes-or-no actions, any answer at all counts as success; only nullopt is a
    // failure.
    if (!answer)
        co_return false; // the request layer has shown why; no heart moves anywhere
    EventbusEntity e = EventbusEntity::of(EventKind::dynamicLike, QStringLiteral("1"), id);
    // Marks where the like came from, so that the post list's onEvent changes the row without a
    // partial refresh.
    e.currentEvent = CurrentEventbus::search;
    EventBusUtils::instance().emit(e);
    co_return true;
}

QCoro::Task<void> SearchCommonController::doTop(QString id, QString value) {
    const std::optional<bool> ok = co_await ApiService::instance().getTopDynamic(id, value);
    if (ok && *ok)
        feedback().toast(QStringLiteral("操作成功"), ToastKind::Success);
}

QCoro::Task<bool> SearchCommonController::doDeleteDynamic(QString id) {
    const std::optional<bool> ok = co_await ApiService::instance().doDeleteDynamic(id);
    if (!ok || !*ok)
        co_return false; // a refused delete leaves the post in every list
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicDelete, QStringLiteral("1"), id));
    co_return true;
}

// ---- the result lists

SearchDynamicController::SearchDynamicController()
    : SearchListController(QStringLiteral("GETCOMMUNITYSA"), &ApiService::getDynamicList, false) {}

void SearchDynamicController::onInit() {
    // Only a signed-in list listens to the bus; the base's onInit comes before the subscription.
    const bool signedIn = ZorvConfig::isLogin();
    SearchListController::onInit();
    if (signedIn)
        _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) { onEvent(e); });
}

void SearchDynamicController::onClose() {
    // Cancelled before the base closes, so no event is handled by a list that is shutting down.
    _bus.cancel();
    SearchListController::onClose();
}

QVariantMap SearchDynamicController::filters(const QString& keyword) const {
    return {{QStringLiteral("orderby"), QStringLiteral("new")}, {QStringLiteral("keyword"), keyword}};
}

void SearchDynamicController::onEvent(const EventbusEntity& e) {
    QList<DynamicListModel>& items = pagingState().dataList;
    const auto at = [&items, &e]() -> qsizetype {
        // A post without an id reads as empty text too, so an empty event id would otherwise match
        // the first such post.
        if (e.id().isEmpty())
            return -1;
        for (qsizetype i = 0; i < items.size(); ++i)
            if (ValueUtil::orEmpty(items.at(i).id) == e.id())
                return i;
        return -1;
    };
    if (e.is(EventKind::dynamicLike)) {
        const qsizetype i = at();
        if (i < 0)
            return;
        DynamicListModel& p = items[i];
        // The row's own flag decides the direction: a post that is "on" goes off with -1, any
        // other goes on with +1. The event's value is not read, so handling one like twice would
        // undo it.
        const bool wasOn = ValueUtil::orEmpty(p.up_on) == u"on";
        p.up_on = wasOn ? QString() : QStringLiteral("on");
        p.UpNum = adjustCount(p.UpNum, wasOn ? -1 : 1, 0);
        // A like given in these results already shows on its card; one from elsewhere rebinds.
        if (e.currentEvent != CurrentEventbus::search)
            partialRefresh();
        return;
    }
    if (e.is(EventKind::dynamicDelete)) {
        const qsizetype i = at();
        if (i < 0)
            return;
        items.removeAt(i);
        partialRefresh();
        return;
    }
    // Comment events do not patch a row; the list is loaded again.
    if (e.isAnyOf({EventKind::dynamicComment, EventKind::commentDelete}))
        spawn(refreshData());
}

// The false makes this list read the results controller's keyword at every load; with no results
// controller it sends an empty one.
SearchTopicController::SearchTopicController()
    : SearchListController(QStringLiteral("TALKTOP"), &ApiService::getTopicList, false) {}

// This request takes the text as "kw", where the post, OC and goods lists send "keyword".
QVariantMap SearchTopicController::filters(const QString& keyword) const {
    return {{QStringLiteral("kw"), keyword}};
}

// The true gives the list its own keyword. The one passed here counts when no results controller
// is registered; otherwise onInit replaces it.
SearchOCController::SearchOCController(QString keyword)
    : SearchListController(QStringLiteral("SEARCHOC"), &ApiService::searchOC, true, std::move(keyword)) {}

QVariantMap SearchOCController::filters(const QString& keyword) const {
    return {{QStringLiteral("keyword"), keyword}};
}

SearchPainterController::SearchPainterController(QString kw, QString type)
    : SearchListController(QStringLiteral("MEMBERSWITHPAINTER"), &ApiService::getPainterList, true,
                           std::move(kw)),
      _type(std::move(type)) {}

// The member list uses the same command and the same request, so "type" is what tells the two
// apart.
QVariantMap SearchPainterController::filters(const QString& keyword) const {
    return {{QStringLiteral("sort"), QStringLiteral("new")},
            {QStringLiteral("type"), _type},
            {QStringLiteral("kw"), keyword}};
}

SearchMemberController::SearchMemberController()
    : SearchListController(QStringLiteral("MEMBERSWITHPAINTER"), &ApiService::getPainterList, false) {}

QVariantMap SearchMemberController::filters(const QString& keyword) const {
    return {{QStringLiteral("sort"), QStringLiteral("new")},
            {QStringLiteral("type"), QStringLiteral("member")},
            {QStringLiteral("kw"), keyword}};
}

SearchGoodsController::SearchGoodsController()
    : SearchListController(QStringLiteral("ALLGOODS"), &ApiService::getAllGoods, false) {}

QVariantMap SearchGoodsController::filters(const QString& keyword) const {
    return {{QStringLiteral("sort"), QStringLiteral("new")}, {QStringLiteral("keyword"), keyword}};
}

} // namespace kavri

#include "moc_search_common_controller.cpp"
