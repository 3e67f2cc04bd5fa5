/*
 * Holds the state behind one entry's page and behind the two paged lists below it. On init the
 * entry's controller puts both list controllers into the container under tags built from its ids,
 * then reads the entry; it listens to the event bus once that first read has ended, and takes both
 * lists out again on close. Like, favourite, vote, follow and visibility await a server call and
 * then change the one `_detail` in place. A controller can be gone when an answer arrives, so
 * coroutines that touch members after an await hold a QPointer to themselves and test it first.
 */
#include "kavri_app/pages/home/activities/portfolio/activities_portfolio_controller.h"
#include "kavri_app/models/count.h"

#include "kavri_app/component/util/detail_actions.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/pages/home/dynamic/detail/comment_list_rules.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>
#include <QPointer>

namespace kavri {

namespace {

// A counter's digits: "0" while there is none yet, nothing for what is no count (never what came).
QString shownCount(const std::optional<QString>& sent) {
    // The word "null" is tested beside a missing or empty value, so a ContactNum of "null" gives
    // the tab title "评论(0)".
    return ValueUtil::isEmptyString(sent) || sent == QStringLiteral("null") ? QStringLiteral("0")
                                                                            : Count(sent).text();
}

} // namespace

namespace {

// An absent key and a null value both come out as an empty QString, so loadData can fill its
// parameters without testing the query, which defaults to an empty map in both list controllers.
QString entryQuery(const QVariantMap& m, const char* key) {
    const QVariant v = m.value(QLatin1String(key));
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

} // namespace

// ---- the comments

ActivitiesPortfolioCommentsController::ActivitiesPortfolioCommentsController(QVariantMap q)
    : _query(std::move(q)) {}

std::unique_ptr<ActivitiesPortfolioCommentsState> ActivitiesPortfolioCommentsController::getState() {
    return std::make_unique<ActivitiesPortfolioCommentsState>();
}

// The first load starts here at once, while the other entries' list has no load in its own code
// and waits for the page to ask. The subscription is kept in `_bus` so that onClose can end it.
void ActivitiesPortfolioCommentsController::onInit() {
    PagingController::onInit();
    spawn(refreshData());
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) { onEvent(e); });
}

void ActivitiesPortfolioCommentsController::onClose() {
    // Cancelled before the base class closes, so that no event starts a reload on a list that is
    // shutting down.
    _bus.cancel();
    PagingController::onClose();
}

void ActivitiesPortfolioCommentsController::onEvent(const EventbusEntity& e) {
    // A new comment reloads a list not past its second page, a reply joins its comment, a delete
    // leaves and a pin moves to the top; a like is the card's own.
    followCommentListEvent(*this, e);
}

// Asks for the page that `pageIndex` names, in the order `_query` holds at this moment; a new
// order therefore reaches the server through setSort followed by refreshData. The base class gets
// the page as the return value, and `_lastPage` keeps a copy for lastPage().
QCoro::Task<std::optional<PagingData<CommentsListModel>>> ActivitiesPortfolioCommentsController::loadData() {
    const QPointer<ActivitiesPortfolioCommentsController> self(this);
    // A named local lives in the coroutine frame, so the parameters stay valid while the request
    // is pending, even when this controller is destroyed meanwhile.
    const PagingParams paging =
        PagingParams::create(QStringLiteral("GETCOMMENTS"), pagingState().pageIndex,
                             {{QStringLiteral("ProId"), entryQuery(_query, "did")},
                              {QStringLiteral("sort"), entryQuery(_query, "sort")},
                              {QStringLiteral("type"), QStringLiteral("activities")}});
    std::optional<PagingData<CommentsListModel>> page = co_await dynamicApi().pageComments(paging);
    // With the controller gone only these writes are skipped; the page is still returned. An empty
    // answer is stored too and also ends the first load, so `_lastPage` can be nullopt after a
    // load.
    if (self) {
        self->_lastPage = page;
        self->pagingState().isFirstLoad = false;
    }
    co_return page;
}

// ---- more entries

ActivitiesPortfolioRecommendController::ActivitiesPortfolioRecommendController(QVariantMap q)
    : _query(std::move(q)) {}

std::unique_ptr<ActivitiesPortfolioRecommendState> ActivitiesPortfolioRecommendController::getState() {
    return std::make_unique<ActivitiesPortfolioRecommendState>();
}

// Takes the same course as the comments' loadData, but `did` holds the activity's id here and is
// sent as `id`. The rows are entries of that activity, so the entry now open can be among them.
QCoro::Task<std::optional<PagingData<ActivityPortfolioModel>>>
ActivitiesPortfolioRecommendController::loadData() {
    const QPointer<ActivitiesPortfolioRecommendController> self(this);
    const PagingParams paging =
        PagingParams::create(QStringLiteral("GETGAMEPRODUCTSLIST"), pagingState().pageIndex,
                             {{QStringLiteral("id"), entryQuery(_query, "did")},
                              {QStringLiteral("sort"), entryQuery(_query, "sort")}});
    std::optional<PagingData<ActivityPortfolioModel>> page =
        co_await portfolioApi().getActivityPortfolio(paging);
    if (self) {
        self->_lastPage = page;
        self->pagingState().isFirstLoad = false;
    }
    co_return page;
}

// ---- the entry

ActivitiesPortfolioController::ActivitiesPortfolioController(QString entryId, QString activityId, QString tag)
    : pid(std::move(entryId)), aid(std::move(activityId)), timeTag(std::move(tag)) {}

// Keeps two openings of one entry apart when the route brings no time tag: a route with id 7 then
// gets "route7". tagFor and fromRoute both come through here, which keeps the container key and
// the controller's own `timeTag` in step.
QString ActivitiesPortfolioController::timeTagOf(const RouteInfo& route) {
    const QString tag = routeParameter(route, QStringLiteral("timeTag"));
    return tag.isEmpty() ? QStringLiteral("route") + QString::number(route.id) : tag;
}

// The parts are joined without a separator: pid "12" with time tag "t3" gives
// "ActivitiesPortfolioController12t3".
QString ActivitiesPortfolioController::tagFor(const RouteInfo& route) {
    return QStringLiteral("ActivitiesPortfolioController") + routeParameter(route, QStringLiteral("pid")) +
           timeTagOf(route);
}

std::unique_ptr<ActivitiesPortfolioController>
ActivitiesPortfolioController::fromRoute(const RouteInfo& route) {
    // All three arguments are strings, so a swapped order would still compile: entry id, activity
    // id, time tag.
    return std::make_unique<ActivitiesPortfolioController>(routeParameter(route, QStringLiteral("pid")),
                                                           routeParameter(route, QStringLiteral("aid")),
                                                           timeTagOf(route));
}

// Built from const members, so onInit, comments() and onClose arrive at the same key throughout
// the controller's life.
QString ActivitiesPortfolioController::commentsTag() const {
    return QStringLiteral("ActivitiesPortfolioCommentsController") + pid + timeTag;
}

// With pid "12", aid "5" and time tag "t3" the key is "A-P-Recommend12-5-t3". The page hands the
// same key to its grid, so the form belongs in this one method.
QString ActivitiesPortfolioController::recommendTag() const {
    return QStringLiteral("A-P-Recommend") + pid + QLatin1Char('-') + aid + QLatin1Char('-') + timeTag;
}

// The container owns the list, so it is looked up at each call and no pointer is kept. onInit
// registers it and onClose removes it; callers test the result for null.
ActivitiesPortfolioCommentsController* ActivitiesPortfolioController::comments() const {
    return di().find<ActivitiesPortfolioCommentsController>(commentsTag());
}

ActivitiesPortfolioRecommendController* ActivitiesPortfolioController::recommend() const {
    return di().find<ActivitiesPortfolioRecommendController>(recommendTag());
}

bool ActivitiesPortfolioController::isAuthor() const {
    const QString author = _detail ? ValueUtil::orEmpty(_detail->MemberId) : QString();
    // Two empty ids are no match: before the entry has loaded nobody is its author, even if the
    // signed-in id is empty as well.
    return !author.isEmpty() && author == cards::signedInUid();
}

bool ActivitiesPortfolioController::showsVote() const {
    const QString stage = _detail ? ValueUtil::orEmpty(_detail->GamesAidState) : QString();
    // The flags come as text. GamesIsVote "1" with stage "2" shows the row; stage "1", or no entry
    // yet, hides it.
    return _detail && ValueUtil::orEmpty(_detail->GamesIsVote) == u"1" && (stage == u"2" || stage == u"3");
}

bool ActivitiesPortfolioController::hasVoted() const {
    return _detail && ValueUtil::orEmpty(_detail->isMeVote) == u"1";
}

QStringList ActivitiesPortfolioController::fullImages() const {
    return _detail ? _detail->PicPath.value_or(QStringList()) : QStringList();
}

QStringList ActivitiesPortfolioController::shownImages() const {
    if (!_detail)
        return {};
    const QStringList thumbs = _detail->ThumbPath.value_or(QStringList());
    // The first place alone decides: thumbs ["", "b"] with full pictures ["A", "B"] give ["A",
    // "B"], while ["a", ""] is returned as it is, empty second place included.
    if (thumbs.isEmpty() || !thumbs.first().isEmpty())
        return thumbs;
    // Without the first list copy every picture comes from the full ones, place by place.
    const QStringList full = fullImages();
    QStringList out;
    // The result has as many places as the thumb list. `value(i)` gives an empty string where the
    // full list is shorter, so a place keeps its index, which the page uses to open the viewer.
    for (int i = 0; i < thumbs.size(); ++i)
        out << full.value(i);
    return out;
}

void ActivitiesPortfolioController::onInit() {
    Controller::onInit();
    // Both lists are registered before the entry is read, because the page looks them up by tag
    // when it builds its tabs for the loaded entry.
    di().put(std::make_unique<ActivitiesPortfolioCommentsController>(
                 QVariantMap{{QStringLiteral("did"), pid}, {QStringLiteral("sort"), QStringLiteral("hot")}}),
             commentsTag());
    // This list is about the activity, so its `did` is `aid` and not `pid`.
    di().put(std::make_unique<ActivitiesPortfolioRecommendController>(
                 QVariantMap{{QStringLiteral("did"), aid}, {QStringLiteral("sort"), QStringLiteral("hot")}}),
             recommendTag());
    spawn(start());
}

// Listening begins after the first pull has ended, so a comment event that arrives during it does
// not start a second one.
QCoro::Task<void> ActivitiesPortfolioController::start() {
    const QPointer<ActivitiesPortfolioController> self(this);
    co_await pullData();
    // A subscription made after onClose would have nobody left to cancel it.
    if (!self || self->isClosed())
        co_return;
    // The handler keeps a raw pointer and so relies on the subscription ending in onClose, before
    // the object goes.
    self->_bus =
        EventBusUtils::instance().on(self, [s = self.data()](const EventbusEntity& e) { s->onEvent(e); });
}

void ActivitiesPortfolioController::onClose() {
    _bus.cancel();
    // Makes a pull still in flight drop its answer, in addition to the isClosed() test there.
    ++_generation;
    // onInit put the lists into the container, so they must be taken out here by the same tags or
    // they would stay registered after the entry is closed.
    di().remove<ActivitiesPortfolioCommentsController>(commentsTag());
    di().remove<ActivitiesPortfolioRecommendController>(recommendTag());
    Controller::onClose();
}

void ActivitiesPortfolioController::onEvent(const EventbusEntity& e) {
    // A comment posted or deleted anywhere: the comment count is read again.
    if (e.isAnyOf({EventKind::dynamicComment, EventKind::commentDelete}))
        spawn(pullData());
}

QCoro::Task<void> ActivitiesPortfolioController::pullData() {
    const QPointer<ActivitiesPortfolioController> self(this);
    // Each call takes its number before it waits. When pulls 4 and 5 overlap, the answer to 4
    // finds `_generation` at 5 and is dropped, whichever comes back first, so an older reading
    // does not replace a newer one.
    const quint64 generation = ++_generation;
    std::optional<ActivityPortfolioDetailModel> answer =
        co_await portfolioApi().getActivityPortfolioDetail(pid);
    if (!self || self->isClosed() || generation != self->_generation)
        co_return;
    ++self->_loads;
    // An answer without an entry empties `_detail` as well; the tab title then keeps its last
    // text, and `_loads` has counted the answer all the same.
    self->_detail = std::move(answer);
    if (self->_detail)
        self->_tabTitles[0] =
            QStringLiteral("评论(") + shownCount(self->_detail->ContactNum) + QStringLiteral(")");
    self->update();
}

void ActivitiesPortfolioController::setTab(int index) {
    // The range comes from the titles, so 0 and 1 pass. Choosing the tab already shown causes no
    // update.
    if (index == _currentTab || index < 0 || index >= _tabTitles.size())
        return;
    _currentTab = index;
    update({QStringLiteral("tab")});
}

QCoro::Task<bool> ActivitiesPortfolioController::doLike() {
    const QPointer<ActivitiesPortfolioController> self(this);
    const QString id = pid;
    const std::optional<QVariant> answer = co_await dynamicApi().doLikeDynamic(id);
    // `_detail` is tested after the wait, since a pull may have emptied it in the meantime.
    if (!answer || !self || !self->_detail)
        co_return false;
    ActivityPortfolioDetailModel& d = *self->_detail;
    // The flag is flipped here and not read from the answer: "1" becomes "0", and anything else, a
    // missing value included, becomes "1".
    d.isUp = ValueUtil::orEmpty(d.isUp) == u"1" ? QStringLiteral("0") : QStringLiteral("1");
    // The count is the server's own where `up_num` is sent; without it the number stays as it was.
    const QVariant count = answer->toMap().value(QStringLiteral("up_num"));
    if (count.isValid() && !count.isNull())
        d.UpNum = count.toString();
    self->update({kBar});
    // onEvent does not react to this kind, so the controller's own like does not make it read the
    // entry again.
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicLike, QStringLiteral("1"), id));
    feedback().toast(d.isUp == u"1" ? QStringLiteral("点赞成功") : QStringLiteral("取消点赞"),
                     ToastKind::Success);
    co_return true;
}

// The new state is taken from the server's answer, and the count moves by one to match: up for
// isWish "1", down for anything else. The returned id is what moveFavoriteGroup needs to file the
// favourite in a folder; an empty string stands for a removed favourite and for a failed call
// alike.
QCoro::Task<QString> ActivitiesPortfolioController::doFavorite() {
    const QPointer<ActivitiesPortfolioController> self(this);
    const std::optional<QVariant> answer = co_await portfolioApi().doFavoriteDynamic(pid);
    if (!answer || !self || !self->_detail)
        co_return QString();
    const FavouriteAnswer favourite = favouriteAnswerOf(*answer);
    ActivityPortfolioDetailModel& d = *self->_detail;
    const bool on = favourite.isWish == u"1";
    d.WishNum = ValueUtil::steppedCount(d.WishNum, on ? 1 : -1);
    d.isWish = favourite.isWish;
    self->update({kBar});
    feedback().toast(on ? QStringLiteral("收藏成功") : QStringLiteral("取消收藏"), ToastKind::Success);
    co_return on ? favourite.entryId : QString();
}

// The kind "portfolio-wish" is the one the page also gives its folder dialog; the two have to
// agree.
QCoro::Task<bool> ActivitiesPortfolioController::moveFavoriteGroup(QString folderId, QString entryId) {
    return moveDetailFavourite(std::move(folderId), QStringLiteral("portfolio-wish"), std::move(entryId));
}

QCoro::Task<bool> ActivitiesPortfolioController::gameProductsVote() {
    // One vote at a time: a second tap while the first is asked sends nothing.
    if (_voting || !_detail || hasVoted())
        co_return false;
    const QPointer<ActivitiesPortfolioController> self(this);
    // Set before the await, because a second tap can only come in while this coroutine is
    // suspended.
    _voting = true;
    const QString proId = ValueUtil::orEmpty(_detail->ProId);
    const std::optional<bool> ok = co_await dynamicApi().gameProductsVote(proId);
    if (!self)
        co_return false;
    // Cleared whatever the answer was, so that a refused vote can be tried again.
    self->_voting = false;
    const bool voted = ok.value_or(false);
    // The entry may have been replaced or emptied during the wait. Setting isMeVote to "1" makes
    // hasVoted() true, which turns away later calls and has the page show a label in place of the
    // button.
    if (voted && self->_detail) {
        self->_detail->isMeVote = QStringLiteral("1");
        self->_detail->VoteNum = ValueUtil::steppedCount(self->_detail->VoteNum, 1);
    }
    self->update();
    co_return voted;
}

QCoro::Task<bool> ActivitiesPortfolioController::doFollow() {
    const QPointer<ActivitiesPortfolioController> self(this);
    const QString author = _detail && _detail->mbr ? ValueUtil::orEmpty(_detail->mbr->uid) : QString();
    const std::optional<bool> ok = co_await portfolioApi().doFollowPainter(author);
    // No answer and an answer of false both leave the entry alone. `mbr` is tested again because a
    // pull may have changed the entry during the wait.
    if (!ok || !*ok || !self || !self->_detail || !self->_detail->mbr)
        co_return false;
    Mbr& m = *self->_detail->mbr;
    // Flipped as in doLike, so a missing flag becomes "1"; the event below carries the new value.
    m.isFollow = ValueUtil::orEmpty(m.isFollow) == u"1" ? QStringLiteral("0") : QStringLiteral("1");
    self->update();
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::painterFollow, *m.isFollow, QString()));
    feedback().toast(m.isFollow == u"1" ? QStringLiteral("关注成功") : QStringLiteral("取消关注"),
                     ToastKind::Success);
    co_return true;
}

QCoro::Task<bool> ActivitiesPortfolioController::visible(QString viewType) {
    const QPointer<ActivitiesPortfolioController> self(this);
    // Before the entry has loaded, the id the page was opened with stands in.
    const QString proId = _detail ? ValueUtil::orEmpty(_detail->ProId) : pid;
    const std::optional<bool> ok = co_await dynamicApi().visibleDynamic(proId, viewType);
    if (!ok || !*ok || !self)
        co_return false;
    // No update() follows: on the page only the menu reads ViewType, and that is built anew each
    // time it opens.
    if (self->_detail)
        self->_detail->ViewType = viewType;
    feedback().toast((viewType == u"1" ? QStringLiteral("展示") : QStringLiteral("隐藏")) +
                         QStringLiteral("作品成功"),
                     ToastKind::Success);
    co_return true;
}

// Reports success and no more; closing the page is left to entryDeleteThenClose, which waits for
// true.
QCoro::Task<bool> ActivitiesPortfolioController::deleteEntry() {
    return deleteDetailWork(pid);
}

QCoro::Task<bool> ActivitiesPortfolioController::doComment(CommentDraft draft, QString rid) {
    // Mentions alone are enough: an empty text with one mention is posted.
    if (ValueUtil::isEmptyString(draft.text) && draft.mentions.isEmpty()) {
        // A clip alone is no comment: nothing is uploaded and what was typed stays.
        feedback().toast(QStringLiteral("内容多一点~"), ToastKind::Info);
        CommentInputBuffer::instance().restore(draft.text);
        co_return false;
    }
    // Named first: g++ 12 destroys a braced temporary of a co_await expression twice.
    CommentTarget target;
    target.proid = pid;
    target.rid = std::move(rid);
    // No counter is changed here. The comment count follows when a dynamicComment event reaches
    // onEvent and the entry is read again.
    const bool posted = co_await postComment(std::move(target), std::move(draft));
    co_return posted;
}

QCoro::Task<bool> ActivitiesPortfolioController::doTopComment(QString rid, QString value) {
    return pinComment(std::move(rid), std::move(value));
}

QCoro::Task<bool> ActivitiesPortfolioController::doDeleteComment(QString rid) {
    return deleteComment(std::move(rid), isAuthor());
}

QCoro::Task<bool> ActivitiesPortfolioController::doLikeComment(QString rid) {
    return likeComment(rid, rid);
}

// The update goes out first, so the sort row changes without waiting for the list. The list must
// have the new order before refreshData starts, because loadData reads it from `_query` while
// building the request.
void ActivitiesPortfolioController::setSortComments(const QString& value) {
    _sortComments = value;
    update({QStringLiteral("sortComments")});
    // Without a registered list the choice is still kept and shown, and the missing tag is logged.
    if (ActivitiesPortfolioCommentsController* list = comments()) {
        list->setSort(value);
        spawn(list->refreshData());
    } else {
        qDebug().noquote() << QStringLiteral("评论列表不存在: ") + commentsTag();
    }
}

// Follows the steps of setSortComments for the activity's entries, with an update id of its own.
void ActivitiesPortfolioController::setSortRecommend(const QString& value) {
    _sortRecommend = value;
    update({QStringLiteral("sortRecommend")});
    if (ActivitiesPortfolioRecommendController* list = recommend()) {
        list->setSort(value);
        spawn(list->refreshData());
    } else {
        qDebug().noquote() << QStringLiteral("作品列表不存在: ") + recommendTag();
    }
}

} // namespace kavri

#include "moc_activities_portfolio_controller.cpp"
