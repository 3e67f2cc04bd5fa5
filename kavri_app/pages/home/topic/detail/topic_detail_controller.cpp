/*
 * Runs a topic's detail page: one controller for the header and its actions, and separate paging
 * controllers for the hot posts, the new posts and the works. The topic controller registers those
 * lists in the container under tags made of the topic id and a time tag, and removes them by the
 * same tags when it closes. The header's answer decides which tabs exist and which of the goods,
 * activity and story lists may be made. Changes travel mostly over the event bus: an action waits
 * for the server, then emits an event that the lists and other listeners apply. Coroutines that
 * touch their controller after a wait hold it by QPointer, since the page can close meanwhile.
 */
#include "kavri_app/pages/home/topic/detail/topic_detail_controller.h"

#include "kavri_app/component/logic/activity_logic.h"
#include "kavri_app/component/logic/oc_story_logic.h"
#include "kavri_app/component/logic/painter_detail_goods_controller.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/config/app_settings.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>
#include <QPointer>
#include <QUrl>

namespace kavri {

namespace {

// "0" is no character's id: a topic or tag that names it belongs to none.
bool namesCharacter(const std::optional<QString>& ocId) {
    // Missing, empty and "0" all count as no character; the OC tabs, the shown name and ocId()
    // rest on this one test.
    return !ValueUtil::isEmptyString(ocId) && ValueUtil::orEmpty(ocId) != u"0";
}

} // namespace

// Flips the like on the first post with this id and answers whether one was found, so the caller
// repaints just when something changed. It toggles, so handling the same event twice would undo
// the like.
bool applyLikeEvent(QList<DynamicListModel>& posts, const QString& postId, bool ownList) {
    for (DynamicListModel& p : posts) {
        // A post without an id compares as an empty string, so an empty postId would match it; the
        // caller tests for that first.
        if (ValueUtil::orEmpty(p.id) != postId)
            continue;
        const bool nowOn = ValueUtil::orEmpty(p.up_on) != u"on";
        p.up_on = nowOn ? QStringLiteral("on") : QString();
        // A count the server sent none of (or none readable) is taken as the like it must hold.
        const qint64 before = p.UpNum.isKnown() ? *p.UpNum.value() : (ownList || !nowOn ? 1 : 0);
        // The count stops at zero: a known 0 that loses a like stays 0. With no known count,
        // taking the like back starts from 1 and gives 0, while a like in a list that did not send
        // the event starts from 0 and gives 1.
        p.UpNum = Count::of(std::max<qint64>(0, before + (nowOn ? 1 : -1)));
        return true;
    }
    return false;
}

// ---- the post lists

TopicDetailDynamicController::TopicDetailDynamicController(QString order, CurrentEventbus m,
                                                           QVariantMap filters)
    : orderBy(std::move(order)), marker(m), _params(std::move(filters)) {}

std::unique_ptr<TopicDetailDynamicState> TopicDetailDynamicController::getState() {
    return std::make_unique<TopicDetailDynamicState>();
}

void TopicDetailDynamicController::onInit() {
    PagingController::onInit();
    spawn(refreshData());
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) { onEvent(e); });
}

// The subscription ends before the base class closes, so no event reaches onEvent() while the
// paging state is being taken down.
void TopicDetailDynamicController::onClose() {
    _bus.cancel();
    PagingController::onClose();
}

// The order is inserted last into a copy, so it wins over an "orderby" already among the filters
// and leaves the stored filters as they were.
QVariantMap TopicDetailDynamicController::filters() const {
    QVariantMap f = _params;
    f.insert(QStringLiteral("orderby"), orderBy);
    return f;
}

// The request is put together in full before the wait, and the paging state is touched afterwards
// just if the controller is still there. The page itself is returned either way.
QCoro::Task<std::optional<PagingData<DynamicListModel>>> TopicDetailDynamicController::loadData() {
    const QPointer<TopicDetailDynamicController> self(this);
    const PagingParams paging =
        PagingParams::create(QStringLiteral("GETCOMMUNITYSA"), pagingState().pageIndex, filters());
    std::optional<PagingData<DynamicListModel>> page = co_await dynamicApi().getDynamicList(paging);
    // Cleared on a failed answer too, so a first load that failed does not stay marked as the
    // first.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// Likes and comment counts are changed in place, which keeps the loaded pages; a deleted or
// published post reloads the list, since its rows and paging shift.
void TopicDetailDynamicController::onEvent(const EventbusEntity& e) {
    QList<DynamicListModel>& list = pagingState().dataList;
    if (e.is(EventKind::dynamicLike)) {
        // The marker tells whether the like came from this very list, which decides the starting
        // count when the post has none.
        if (!e.id().isEmpty() && applyLikeEvent(list, e.id(), e.currentEvent == marker))
            partialRefresh();
        return;
    }
    // The event's id is not looked at here: any deletion or publication reloads this list, whether
    // or not the post belongs to the topic.
    if (e.isAnyOf({EventKind::dynamicDelete, EventKind::dynamicPublish})) {
        spawn(refreshData());
        return;
    }
    const bool comment = e.is(EventKind::dynamicComment);
    if ((comment || e.is(EventKind::commentDelete)) && !e.id().isEmpty()) {
        for (DynamicListModel& p : list)
            if (ValueUtil::orEmpty(p.id) == e.id()) {
                // A new comment steps the count by +1 and a deleted one by -1. The search ends at
                // the first post with the id, and a list without that post is not repainted.
                p.contactNum = counts::stepped(p.contactNum, comment ? 1 : -1);
                partialRefresh();
                return;
            }
    }
}

// The order sent to the server and the marker have to belong together: the marker is how onEvent()
// recognises likes sent from this list.
TopicDetailDynamicHotController::TopicDetailDynamicHotController(QVariantMap filters)
    : TopicDetailDynamicController(QStringLiteral("hot"), CurrentEventbus::topicDetailDynamicHot,
                                   std::move(filters)) {}

TopicDetailDynamicNewController::TopicDetailDynamicNewController(QVariantMap filters)
    : TopicDetailDynamicController(QStringLiteral("new"), CurrentEventbus::topicDetailDynamicNew,
                                   std::move(filters)) {}

// ---- the works

TopicDetailPortfolioController::TopicDetailPortfolioController(QVariantMap filters)
    : _params(std::move(filters)) {}

std::unique_ptr<TopicDetailPortfolioState> TopicDetailPortfolioController::getState() {
    return std::make_unique<TopicDetailPortfolioState>();
}

// Turns the entries ahead of the ordinary rows into one group at the head of the list. rowCount is
// taken as the number of ordinary rows, counted from the end: with 23 entries and a rowCount of 20
// the first 3 become one group and the list ends up with 21 entries.
void TopicDetailPortfolioController::foldCarousel(PagingData<HomeIllustrationModel>& page) {
    if (!page.list)
        return;
    bool ok = false;
    const qint64 rows = page.rowCount.toLongLong(&ok);
    // A count that is no number, or is below zero, is taken as 0, which folds the whole list into
    // one group.
    const qsizetype n = ok ? std::max<qint64>(0, rows) : 0;
    const qsizetype c = page.list->size();
    // Nothing stands ahead of the rows. This also catches an empty list, so no empty group is
    // made.
    if (n >= c)
        return;
    // The leading entries are copied out and the rest taken with mid() before page.list is
    // replaced, since both read from the old list.
    std::vector<HomeIllustrationModel> leading(page.list->begin(), page.list->begin() + (c - n));
    QList<HomeIllustrationModel> folded;
    folded << HomeIllustrationModel::group(std::move(leading));
    folded += page.list->mid(c - n);
    page.list = folded;
}

QCoro::Task<std::optional<PagingData<HomeIllustrationModel>>> TopicDetailPortfolioController::loadData() {
    const QPointer<TopicDetailPortfolioController> self(this);
    // Kept aside before the wait: afterwards the controller may be gone or its state may stand at
    // another page, and folding depends on the page this answer is for.
    const qint64 pageIndex = pagingState().pageIndex;
    // The filter is stored under "talkId" as for the post lists, but this request sends its value
    // as "tagId".
    const PagingParams paging =
        PagingParams::create(QStringLiteral("TOPICPORTFOLIOS"), pageIndex,
                             {{QStringLiteral("tagId"), _params.value(QStringLiteral("talkId"))}});
    std::optional<PagingData<HomeIllustrationModel>> page = co_await topicApi().topicPortfolios(paging);
    if (self)
        self->pagingState().isFirstLoad = false;
    // Just the first page is folded, so later pages append plain rows behind the one group.
    if (page && pageIndex == 1)
        foldCarousel(*page);
    co_return page;
}

// Sends the like, then flips it on the work in the list. The index is a hint from the time of the
// tap. The id is passed by value because a reference might not outlast the wait.
QCoro::Task<bool> TopicDetailPortfolioController::doLike(QString id, int index) {
    const QPointer<TopicDetailPortfolioController> self(this);
    const std::optional<QVariant> answer = co_await dynamicApi().doLikeDynamic(id);
    if (!answer || !self)
        co_return false;
    QList<HomeIllustrationModel>& list = self->pagingState().dataList;
    // The work stays where it was asked for unless the list moved meanwhile.
    int at = index;
    // The hint is used only when it is in range and still holds the same id. Otherwise the list is
    // searched, passing over groups; if several rows carry the id, the last one is taken.
    if (at < 0 || at >= list.size() || ValueUtil::orEmpty(list[at].id) != id) {
        at = -1;
        for (int i = 0; i < list.size(); ++i)
            if (!list[i].isGroup && ValueUtil::orEmpty(list[i].id) == id)
                at = i;
    }
    // A work that is no longer in the list changes nothing here, yet the answer is still true
    // because the server accepted the like.
    if (at >= 0) {
        HomeIllustrationModel& w = list[at];
        const bool wasOn = ValueUtil::orEmpty(w.up_on) == u"on";
        // The count is text on this model, so it is read, stepped and written back: "12" already
        // liked becomes "11", and "0" already liked gives -1 and is held at "0".
        const qint64 n = ValueUtil::stringToInt(w.UpNum) + (wasOn ? -1 : 1);
        w.up_on = wasOn ? QString() : QStringLiteral("on");
        w.UpNum = QString::number(std::max<qint64>(0, n));
        self->partialRefresh();
    }
    co_return true;
}

// ---- the topic

TopicDetailController::TopicDetailController(QString topicId, QString tag, QString fresh)
    : tid(std::move(topicId)), timeTag(std::move(tag)), isNew(std::move(fresh)) {}

// Falls back to the route's own number when no timeTag was passed: route 7 gives "route7". Two
// pages of the same topic thus get different list tags.
QString TopicDetailController::timeTagOf(const RouteInfo& route) {
    const QString tag = routeParameter(route, QStringLiteral("timeTag"));
    return tag.isEmpty() ? QStringLiteral("route") + QString::number(route.id) : tag;
}

// Joins the fixed prefix, the topic id and the time tag: id 42 on route 7 without a timeTag gives
// "TopicDetailBinding42route7". It uses the same timeTagOf() as fromRoute(), so both agree on the
// tag.
QString TopicDetailController::tagFor(const RouteInfo& route) {
    return QStringLiteral("TopicDetailBinding") + routeParameter(route, QStringLiteral("id")) +
           timeTagOf(route);
}

std::unique_ptr<TopicDetailController> TopicDetailController::fromRoute(const RouteInfo& route) {
    return std::make_unique<TopicDetailController>(routeParameter(route, QStringLiteral("id")),
                                                   timeTagOf(route),
                                                   routeParameter(route, QStringLiteral("isNew")));
}

// False until the topic has loaded, so whatever depends on it stays closed till then.
bool TopicDetailController::isSuper() const {
    return _topicModel && ValueUtil::orEmpty(_topicModel->IsSuper) == u"1";
}

bool TopicDetailController::isTeam() const {
    return _topicModel && ValueUtil::orEmpty(_topicModel->isself) == u"1";
}

bool TopicDetailController::isManager() const {
    const QString manager = _topicModel ? ValueUtil::orEmpty(_topicModel->mbr_id) : QString();
    // The empty test comes first so that a topic without a manager is not matched to an empty
    // signed-in id.
    return !manager.isEmpty() && manager == cards::signedInUid();
}

QString TopicDetailController::ocId() const {
    return _topicModel && namesCharacter(_topicModel->OCid) ? ValueUtil::orEmpty(_topicModel->OCid)
                                                            : QString();
}

// An OC's name shows just the part after its last underscore: "a_b_c" reads "c". A name without
// one is shown whole, as is the name of a topic that is no OC.
QString TopicDetailController::shownNameOf(const QString& name, bool oc) {
    return oc ? name.section(QLatin1Char('_'), -1) : name;
}

QString TopicDetailController::shownName() const {
    return _topicModel
               ? shownNameOf(ValueUtil::isEmptyString(_topicModel->tName) ? QString() : *_topicModel->tName,
                             _isOC)
               : QString();
}

// Answers the cover's address as the server sent it; pictureAddress() serves here merely as a
// test, and getBgColor() applies it again before loading.
std::optional<QString> TopicDetailController::coverAddress() const {
    if (!_topicModel || !_topicModel->vpic || _topicModel->vpic->isEmpty())
        return std::nullopt;
    const std::optional<QString> first = _topicModel->vpic->first().vpic;
    if (ValueUtil::isEmptyString(first))
        return std::nullopt;
    // A cover of the image host with no path is no picture.
    if (cards::pictureAddress(*first).isEmpty())
        return std::nullopt;
    return *first;
}

// Packs the topic for the edit page. Before the topic has loaded the texts and lists are empty and
// both flags false, but the keys are all there and tid is set.
QVariantMap TopicDetailController::editArguments() const {
    QVariantList collaborators, subTopics;
    QString image, name, description;
    if (_topicModel) {
        for (const Collaborator& c : _topicModel->collaborators.value_or(QList<Collaborator>()))
            collaborators << c.toJson();
        for (const SubTopic& s : _topicModel->children.value_or(QList<SubTopic>()))
            subTopics << s.toJson();
        if (_topicModel->vpic && !_topicModel->vpic->isEmpty()) {
            image = ValueUtil::orEmpty(_topicModel->vpic->first().vpic);
            const QString host = AppSettings::imageHost();
            // A cover on the image host is cut down to its path; one from elsewhere keeps its
            // whole address.
            if (image.startsWith(host))
                image = image.mid(host.size());
        }
        name = ValueUtil::isEmptyString(_topicModel->tName) ? QString() : *_topicModel->tName;
        description =
            ValueUtil::isEmptyString(_topicModel->description) ? QString() : *_topicModel->description;
    }
    return {{QStringLiteral("collaborators"), collaborators},
            {QStringLiteral("subTopics"), subTopics},
            {QStringLiteral("isSuper"), isSuper()},
            {QStringLiteral("tid"), tid},
            {QStringLiteral("description"), description},
            {QStringLiteral("image"), image},
            {QStringLiteral("name"), name},
            {QStringLiteral("isOC"), _isOC}};
}

// Registering, finding and removing a list each build this tag afresh from tid and timeTag. If
// either changed while the page is open, onClose() would miss the list.
QString TopicDetailController::hotTag() const {
    return QStringLiteral("TopicDetailDynamicHotController") + tid + timeTag;
}
QString TopicDetailController::newTag() const {
    return QStringLiteral("TopicDetailDynamicNewController") + tid + timeTag;
}
QString TopicDetailController::portfolioTag() const {
    return QStringLiteral("TopicDetailPortfolioController") + tid + timeTag;
}
QString TopicDetailController::goodsTag() const {
    return QStringLiteral("tagDetailGoodsController") + tid + timeTag;
}
QString TopicDetailController::activitiesTag() const {
    return QStringLiteral("tagActivityLogic") + tid + timeTag;
}
QString TopicDetailController::storyTag() const {
    return QStringLiteral("OCStoryLogic_tag") + tid + timeTag;
}

namespace {

// The list under the tag, registered again when it was released meanwhile.
template <class C> C* topicList(const QString& tag, const std::function<std::unique_ptr<C>()>& make) {
    // The type is part of the lookup along with the tag, so a list has to be found and removed as
    // the same class it was registered as.
    if (C* found = di().find<C>(tag))
        return found;
    di().lazyPut<C>(make, tag);
    return di().find<C>(tag);
}

QVariantMap talkFilter(const QString& tid) {
    return {{QStringLiteral("talkId"), tid}};
}

} // namespace

TopicDetailDynamicHotController* TopicDetailController::hotList() {
    // The maker captures a copy of the id rather than this, as the container keeps it and may run
    // it later.
    const QString id = tid;
    return topicList<TopicDetailDynamicHotController>(
        hotTag(), [id] { return std::make_unique<TopicDetailDynamicHotController>(talkFilter(id)); });
}

TopicDetailDynamicNewController* TopicDetailController::newList() {
    const QString id = tid;
    return topicList<TopicDetailDynamicNewController>(
        newTag(), [id] { return std::make_unique<TopicDetailDynamicNewController>(talkFilter(id)); });
}

TopicDetailPortfolioController* TopicDetailController::portfolioList() {
    const QString id = tid;
    return topicList<TopicDetailPortfolioController>(
        portfolioTag(), [id] { return std::make_unique<TopicDetailPortfolioController>(talkFilter(id)); });
}

PainterDetailGoodsController* TopicDetailController::goodsList() {
    // Null until the first header answer has made the tabs, and on any topic that is not super, so
    // callers have to test the result.
    if (!_tabsMade || !isSuper())
        return nullptr;
    const QString id = tid;
    return topicList<PainterDetailGoodsController>(goodsTag(), [id] {
        return std::make_unique<PainterDetailGoodsController>(QVariantMap{{QStringLiteral("tid"), id}});
    });
}

ActivityLogic* TopicDetailController::activityList() {
    if (!_tabsMade || !isSuper())
        return nullptr;
    const QString id = tid;
    return topicList<ActivityLogic>(
        activitiesTag(), [id] { return std::make_unique<ActivityLogic>(ActivityStart{.tid = id}); });
}

OCStoryLogic* TopicDetailController::storyList() {
    // A super topic that also names a character gets no story list. This matches the tab titles,
    // where super is asked first and has no story tab.
    if (!_tabsMade || !_isOC || isSuper())
        return nullptr;
    // Id, tag and name are taken as they stand at this call. A list already in the container is
    // returned as it is and does not pick up a later change of name.
    const QString oc = ocId();
    const QString tag = timeTag;
    const QString name = shownName();
    return topicList<OCStoryLogic>(storyTag(), [oc, tag, name] {
        auto list = std::make_unique<OCStoryLogic>();
        list->setOcId(oc);
        list->setTimeTag(tag);
        list->setTagName(name);
        return list;
    });
}

void TopicDetailController::onInit() {
    Controller::onInit();
    // A first guess before the tabs exist; pullTopicData() sets it again once their number is
    // known.
    _currentPage = isNew == u"1" ? 1 : 0;
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) { onEvent(e); });
    spawn(start());
}

QCoro::Task<void> TopicDetailController::start() {
    const QPointer<TopicDetailController> self(this);
    // Comes before the wait, so the post lists are in the container while the header is still
    // being fetched.
    registerFeeds();
    co_await pullTopicData(true);
}

void TopicDetailController::registerFeeds() {
    // The post lists load at once, beside the header: the first page shows without waiting for it.
    hotList();
    newList();
    const QString id = tid;
    // The works list is just registered with its maker here, unlike the two post lists above,
    // which are looked up and so made at once.
    di().lazyPut<TopicDetailPortfolioController>(
        [id] { return std::make_unique<TopicDetailPortfolioController>(talkFilter(id)); }, portfolioTag());
}

// The bus goes first, so no event can look up a list that is being removed. Raising the generation
// makes a header fetch still on its way drop its answer. Lists that this kind of topic did not
// make are named in the removals as well.
void TopicDetailController::onClose() {
    _bus.cancel();
    ++_generation;
    di().remove<TopicDetailDynamicHotController>(hotTag());
    di().remove<TopicDetailDynamicNewController>(newTag());
    di().remove<TopicDetailPortfolioController>(portfolioTag());
    di().remove<PainterDetailGoodsController>(goodsTag());
    di().remove<ActivityLogic>(activitiesTag());
    di().remove<OCStoryLogic>(storyTag());
    Controller::onClose();
}

void TopicDetailController::onEvent(const EventbusEntity& e) {
    if (e.is(EventKind::rewardSignIn)) {
        // The clock-in state is written into the loaded header without a new fetch; an event that
        // carries no value counts as "0".
        if (e.id() == tid && _topicModel) {
            _topicModel->IsSignIn = e.value.value_or(QStringLiteral("0"));
            update();
        }
        return;
    }
    if (e.is(EventKind::productReview)) {
        if (isSuper() && e.id() == tid) {
            spawn(updateTopic());
            // Looks the list up with find() and not goodsList(), which would make it. A list
            // nobody has opened has nothing to refresh and loads when it is first made.
            if (PainterDetailGoodsController* goods = di().find<PainterDetailGoodsController>(goodsTag()))
                spawn(goods->refreshData());
            else
                qDebug().noquote() << QStringLiteral("话题商品列表不存在: ") + goodsTag();
        }
        return;
    }
    if (e.is(EventKind::activityManagement)) {
        if (isSuper() && e.id() == tid) {
            if (ActivityLogic* activities = di().find<ActivityLogic>(activitiesTag()))
                spawn(activities->refreshData());
            else
                qDebug().noquote() << QStringLiteral("话题活动列表不存在: ") + activitiesTag();
        }
        return;
    }
    if (e.is(EventKind::manageTeamManage)) {
        // The event's id is not compared, so a team change on any topic fetches this header again.
        spawn(updateTopic());
        return;
    }
    // The topic may be named in the event's id or, when that is empty, in its value; either way it
    // has to be this one.
    if (e.is(EventKind::topicEditInfo) && (e.id() == tid || (e.id().isEmpty() && e.value == tid)))
        spawn(pullTopicData(false));
}

// Fetches the header; isInit lets the first answer make the tabs. The latest call wins: if calls 1
// and 2 are both running and 1 answers last, its generation 1 no longer equals 2 and its answer is
// dropped.
QCoro::Task<void> TopicDetailController::pullTopicData(bool isInit) {
    const QPointer<TopicDetailController> self(this);
    const quint64 generation = ++_generation;
    std::optional<TopicDetailModel> answer = co_await topicApi().getTopicDetail(tid);
    // The pointer has to be tested first, as the other two conditions read through it.
    if (!self || self->isClosed() || generation != self->_generation)
        co_return;
    ++self->_loads;
    // No answer is treated as a topic that does not exist: the page is told by signal, and a
    // header loaded earlier stays in place.
    if (!answer) {
        feedback().toast(QStringLiteral("话题不存在"));
        Q_EMIT self->topicMissing();
        co_return;
    }
    self->_topicModel = std::move(answer);
    self->_isOC = namesCharacter(self->_topicModel->OCid);
    // The tabs are made once. A later fetch replaces the header but leaves titles and current page
    // alone, so the member is not thrown back to another tab.
    if (isInit && !self->_tabsMade) {
        self->_tabsMade = true;
        if (self->isSuper())
            self->_tabTitles = {QStringLiteral("推荐"), QStringLiteral("最新"), QStringLiteral("作品"),
                                QStringLiteral("商品"), QStringLiteral("活动")};
        else if (self->_isOC)
            self->_tabTitles = {QStringLiteral("推荐"), QStringLiteral("最新"), QStringLiteral("故事"),
                                QStringLiteral("作品")};
        else
            self->_tabTitles = {QStringLiteral("推荐"), QStringLiteral("最新"), QStringLiteral("作品")};
        // Until the titles exist onPageChanged() refuses every index, so no choice of the member's
        // is overwritten here. An isNew of "1" opens the second tab.
        self->_currentPage = std::clamp(self->isNew == u"1" ? 1 : 0, 0, int(self->_tabTitles.size()) - 1);
    }
    if (self->coverAddress())
        spawn(self->getBgColor());
    self->update();
}

// A quiet refresh of the header: no toast, no topicMissing signal, no change to the tabs and no
// update() of its own.
QCoro::Task<void> TopicDetailController::updateTopic() {
    const QPointer<TopicDetailController> self(this);
    std::optional<TopicDetailModel> answer = co_await topicApi().getTopicDetail(tid);
    // The sheet and the next rebuild read the new header; a failed fetch keeps the one shown.
    if (self && !self->isClosed() && answer)
        self->_topicModel = std::move(answer);
}

QCoro::Task<void> TopicDetailController::getBgColor() {
    const QPointer<TopicDetailController> self(this);
    const std::optional<QString> cover = coverAddress();
    if (!cover)
        co_return;
    std::optional<QColor> colour;
    // The palette loader reports a failed picture by throwing. Caught here, as the colour is an
    // extra and must not fail the page.
    try {
        const QString address = cards::pictureAddress(*cover);
        colour = co_await UtilsHelper::getImagePalette(address);
    } catch (const std::exception&) {
        co_return; // a cover that does not load keeps the theme's colour
    }
    if (!self || self->isClosed() || !colour)
        co_return;
    self->_bgColor = colour;
    // Names just the cover colour, so the parts of the page that do not use it need not rebuild.
    self->update({kCoverColour});
}

QCoro::Task<bool> TopicDetailController::toggleFollow() {
    // Anything but "1" counts as not followed, including a header that has not loaded.
    if (_topicModel && ValueUtil::orEmpty(_topicModel->isFollow) == u"1")
        co_return co_await cancelFollow();
    co_return co_await doFollow();
}

// Follows on the server first, then marks the header, then tells the bus, so listeners hear of it
// when this page already shows it.
QCoro::Task<bool> TopicDetailController::doFollow() {
    const QPointer<TopicDetailController> self(this);
    feedback().showLoading(QStringLiteral("保存中..."));
    const std::optional<QVariant> ok = co_await topicApi().doFollowTopic(tid);
    // Taken down before any test, so the loading notice also goes when the request failed or the
    // page has closed.
    feedback().dismissLoading();
    if (!ok || !self || !self->_topicModel)
        co_return false;
    self->_topicModel->isFollow = QStringLiteral("1");
    self->update();
    EventBusUtils::instance().emit(
        EventbusEntity::of(EventKind::topicFollow, QStringLiteral("1"), self->tid));
    feedback().toast(QStringLiteral("关注成功"), ToastKind::Success);
    co_return true;
}

QCoro::Task<bool> TopicDetailController::cancelFollow() {
    const QPointer<TopicDetailController> self(this);
    const std::optional<QVariant> ok = co_await topicApi().cancelFollowTopic(tid);
    // A refusal leaves the header as it was. If the page closed during the wait this also answers
    // false, though the server accepted.
    if (!ok || !self || !self->_topicModel)
        co_return false;
    self->_topicModel->isFollow = QStringLiteral("0");
    self->update();
    EventBusUtils::instance().emit(
        EventbusEntity::of(EventKind::topicFollow, QStringLiteral("0"), self->tid));
    feedback().toast(QStringLiteral("取消成功"), ToastKind::Success);
    co_return true;
}

QCoro::Task<bool> TopicDetailController::doBlackTopic() {
    const QPointer<TopicDetailController> self(this);
    const std::optional<QVariant> ok = co_await topicApi().doBlackTopic(tid);
    // The model is tested again after the wait, since writing to the header needs both the
    // controller and a loaded topic.
    if (!ok || !self || !self->_topicModel)
        co_return false;
    self->_topicModel->isBlack = QStringLiteral("1");
    self->update();
    EventBusUtils::instance().emit(
        EventbusEntity::of(EventKind::topicFollow, QStringLiteral("1"), QString()));
    co_return true;
}

QCoro::Task<bool> TopicDetailController::cancelBlackTopic() {
    const QPointer<TopicDetailController> self(this);
    const std::optional<QVariant> ok = co_await topicApi().cancelBlackTopic(tid);
    if (!ok || !self || !self->_topicModel)
        co_return false;
    self->_topicModel->isBlack = QStringLiteral("0");
    self->update();
    co_return true;
}

// Flips the state rather than opening: a second call closes again.
void TopicDetailController::setOpen() {
    _isOpen = !_isOpen;
    update();
}

void TopicDetailController::jumpToPage(int index) {
    // Shares the checks of onPageChanged(), so a jump out of range is ignored as well.
    onPageChanged(index);
}

void TopicDetailController::onPageChanged(int index) {
    // Returning on the same index keeps a page view that reports back its own move from causing
    // another update. With five tabs the valid range is 0 to 4.
    if (index == _currentPage || index < 0 || index >= _tabTitles.size())
        return;
    _currentPage = index;
    update({QStringLiteral("page")});
}

// Touches no list itself: the event makes each post list flip its own copy through
// applyLikeEvent(). After the wait just the parameters are used, so no guard on the controller is
// needed.
QCoro::Task<bool> TopicDetailController::doLike(QString postId, CurrentEventbus marker) {
    const std::optional<QVariant> answer = co_await dynamicApi().doLikeDynamic(postId);
    if (!answer)
        co_return false;
    EventbusEntity e = EventbusEntity::of(EventKind::dynamicLike, QStringLiteral("1"), postId);
    // Has to be set before the event goes out; the list whose marker this is treats the like as
    // its own.
    e.currentEvent = marker;
    EventBusUtils::instance().emit(e);
    co_return true;
}

QCoro::Task<bool> TopicDetailController::doDeleteDynamic(QString postId) {
    const std::optional<bool> ok = co_await dynamicApi().doDeleteDynamic(postId);
    // No answer and an answer of false are both a refusal, and no event is sent for either, so the
    // lists keep the post.
    if (!ok || !*ok)
        co_return false;
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicDelete, QStringLiteral("1"), postId));
    co_return true;
}

QCoro::Task<bool> TopicDetailController::deleteTopicDynamic(QString postId) {
    const std::optional<bool> ok = co_await topicApi().deleteTopicDynamic(tid, postId);
    if (!ok || !*ok)
        co_return false;
    // Sends the same event as a full deletion, so the open post lists read themselves again and
    // the post drops out of them.
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicDelete, QStringLiteral("1"), postId));
    co_return true;
}

QCoro::Task<bool> TopicDetailController::topicDeleteGoods(QString goodsId) {
    const QPointer<TopicDetailController> self(this);
    const std::optional<bool> ok = co_await topicApi().topicDeleteGoods(tid, goodsId);
    // The list is read again either way: a refusal shows the goods still there.
    if (self)
        if (PainterDetailGoodsController* goods = self->goodsList())
            spawn(goods->refreshData());
    co_return ok.value_or(false);
}

QCoro::Task<bool> TopicDetailController::ocStoryLike(QString storyId) {
    const std::optional<QVariant> answer = co_await ocApi().ocStoryLike(storyId);
    // Answers just whether the server replied; showing the new like is left to the caller.
    co_return answer.has_value();
}

// The label is kept for display, while the state is what the activity list filters by. The label
// changes even when no list exists yet, and find() is used so that choosing a type does not make
// one.
void TopicDetailController::setActType(const QString& label, const QString& state) {
    _actType = label;
    if (ActivityLogic* activities = di().find<ActivityLogic>(activitiesTag()))
        spawn(activities->setState(state));
    else
        qDebug().noquote() << QStringLiteral("话题活动列表不存在: ") + activitiesTag();
    update({QStringLiteral("activities")});
}

} // namespace kavri

#include "moc_topic_detail_controller.cpp"
