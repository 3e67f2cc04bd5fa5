/*
 * Loads one artwork and serves its detail through three controllers: the detail itself, a paged
 * comment list and a paged list of related works. The detail registers both lists lazily under
 * tags of its own, loads the artwork, and removes the lists again when it closes. Likes,
 * favourites and follows go to the server first; the held artwork changes only after an answer,
 * and other screens hear of likes and follows through the event bus. Coroutines that use their
 * controller after a wait hold a QPointer to it, because it may be gone by then.
 */
#include "kavri_app/pages/home/portfolio/detail/portfolio_detail_controller.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"

#include "kavri_app/component/util/comment_actions.h"
#include "kavri_app/component/util/detail_actions.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/pages/home/dynamic/detail/comment_list_rules.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>
#include <QPointer>

namespace kavri {

namespace {

// A missing key and a null value both give an empty string, so a filter built from this keeps its
// key and carries empty text.
QString artworkMapText(const QVariantMap& m, const QString& key) {
    const QVariant v = m.value(key);
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

} // namespace

// ---- comments

PortfolioDetailCommentsController::PortfolioDetailCommentsController(QVariantMap p) : _params(std::move(p)) {}

std::unique_ptr<PortfolioDetailCommentsState> PortfolioDetailCommentsController::getState() {
    return std::make_unique<PortfolioDetailCommentsState>();
}

void PortfolioDetailCommentsController::onInit() {
    PagingController::onInit();
    spawn(start());
}

// The bus is joined after the first load has ended, so no event reaches onEvent while that load is
// still running.
QCoro::Task<void> PortfolioDetailCommentsController::start() {
    const QPointer<PortfolioDetailCommentsController> self(this);
    co_await refreshData();
    // If the list closed during the load, onClose has already cancelled _bus; a subscription made
    // now would have nothing left to cancel it.
    if (!self || self->isClosed())
        co_return;
    // The handler holds a plain pointer and so must not outlive the controller; onClose cancels
    // the subscription.
    self->_bus =
        EventBusUtils::instance().on(self, [s = self.data()](const EventbusEntity& e) { s->onEvent(e); });
}

void PortfolioDetailCommentsController::onClose() {
    _bus.cancel();
    PagingController::onClose();
}

// The parameter has to change before the refresh, since loadData reads "sort" from _params when it
// builds its filters.
QCoro::Task<void> PortfolioDetailCommentsController::changeSort(QString sort) {
    _params.insert(QStringLiteral("sort"), sort);
    co_await refreshData();
}

// Fetches the page that pagingState() points at. The controller's "did" goes out under the name
// "ProId".
QCoro::Task<std::optional<PagingData<CommentsListModel>>> PortfolioDetailCommentsController::loadData() {
    const QPointer<PortfolioDetailCommentsController> self(this);
    QVariantMap filters;
    filters.insert(QStringLiteral("ProId"), artworkMapText(_params, QStringLiteral("did")));
    filters.insert(QStringLiteral("sort"), artworkMapText(_params, QStringLiteral("sort")));
    filters.insert(QStringLiteral("type"), QStringLiteral("portfolio"));
    const PagingParams paging =
        PagingParams::create(QStringLiteral("GETCOMMENTS"), pagingState().pageIndex, filters);
    std::optional<PagingData<CommentsListModel>> page = co_await ApiService::instance().pageComments(paging);
    // The controller may be gone after the wait, so its members are written only if it lives,
    // while the page goes back to the caller either way. An empty answer is stored too and also
    // ends the first load.
    if (self) {
        self->_lastPage = page;
        self->pagingState().isFirstLoad = false;
    }
    co_return page;
}

void PortfolioDetailCommentsController::onEvent(const EventbusEntity& e) {
    followCommentListEvent(*this, e);
}

// ---- related works

PortfolioDetailFlowController::PortfolioDetailFlowController(QVariantMap p) : _params(std::move(p)) {}

std::unique_ptr<PortfolioDetailFlowState> PortfolioDetailFlowController::getState() {
    return std::make_unique<PortfolioDetailFlowState>();
}

// Unlike the comments, this list joins the bus before its first load, so a tip paid while that
// load runs starts another refresh.
void PortfolioDetailFlowController::onInit() {
    PagingController::onInit();
    // A paid tip unlocks works: they show their new state.
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::tippingPaySuccess))
            spawn(refreshData());
    });
    spawn(refreshData());
}

void PortfolioDetailFlowController::onClose() {
    _bus.cancel();
    PagingController::onClose();
}

// "tagIds" was fixed when the controller was made; it is sent even when it is empty.
QCoro::Task<std::optional<PagingData<HomeIllustrationModel>>> PortfolioDetailFlowController::loadData() {
    const QPointer<PortfolioDetailFlowController> self(this);
    QVariantMap filters;
    filters.insert(QStringLiteral("tagIds"), artworkMapText(_params, QStringLiteral("tagIds")));
    const PagingParams paging =
        PagingParams::create(QStringLiteral("PORTFOLIOS"), pagingState().pageIndex, filters);
    std::optional<PagingData<HomeIllustrationModel>> page =
        co_await ApiService::instance().topicPortfolios(paging);
    if (self) {
        self->_lastPage = page;
        self->pagingState().isFirstLoad = false;
    }
    co_return page;
}

// ---- the detail

PortfolioDetailController::PortfolioDetailController(QString artworkId, QString tag)
    : did(std::move(artworkId)), timeTag(std::move(tag)) {}

// Without a "timeTag" in the route the current time in milliseconds stands in, so the list tags
// still differ between openings. Id 42 opened at 1700000000000 gives the comments the tag
// "PortfolioDetailCommentsController421700000000000".
std::unique_ptr<PortfolioDetailController> PortfolioDetailController::fromRoute(const RouteInfo& route) {
    QString tag = routeParameter(route, QStringLiteral("timeTag"));
    if (tag.isEmpty())
        tag = QString::number(clock().nowMs());
    return std::make_unique<PortfolioDetailController>(routeParameter(route, QStringLiteral("id")), tag);
}

// Registering, finding and removing a list must use the very same text. did and timeTag are const,
// so the tag cannot change while the detail is open.
QString PortfolioDetailController::commentsTag() const {
    return QStringLiteral("PortfolioDetailCommentsController") + did + timeTag;
}

QString PortfolioDetailController::flowTag() const {
    return QStringLiteral("PortfolioDetailFlowController") + did + timeTag;
}

// Finding a lazily registered list creates it, so the test of _detail also keeps the lists from
// being made before the artwork is there.
PortfolioDetailCommentsController* PortfolioDetailController::comments() const {
    return _detail ? di().find<PortfolioDetailCommentsController>(commentsTag()) : nullptr;
}

PortfolioDetailFlowController* PortfolioDetailController::flow() const {
    return _detail ? di().find<PortfolioDetailFlowController>(flowTag()) : nullptr;
}

void PortfolioDetailController::onInit() {
    // The lists are made when first asked for, which the page does once an artwork is there:
    // the related works then read the topics of the artwork loaded by that time.
    const QString id = did;
    // The id is captured by value, so this factory does not depend on the detail controller.
    di().lazyPut<PortfolioDetailCommentsController>(
        [id] {
            // "hot" must match the initial value of _sort, otherwise the page would name one order
            // and load another.
            return std::make_unique<PortfolioDetailCommentsController>(
                QVariantMap{{QStringLiteral("did"), id}, {QStringLiteral("sort"), QStringLiteral("hot")}});
        },
        commentsTag());
    // The factory runs later than onInit, hence the weak pointer. It reads talkIds once: a later
    // reload of the artwork does not change the topics of a list already made.
    const QPointer<PortfolioDetailController> self(this);
    di().lazyPut<PortfolioDetailFlowController>(
        [self] {
            const QString tags =
                self && self->_detail ? ValueUtil::orEmpty(self->_detail->talkIds) : QString();
            return std::make_unique<PortfolioDetailFlowController>(
                QVariantMap{{QStringLiteral("tagIds"), tags}});
        },
        flowTag());
    spawn(start());
}

QCoro::Task<void> PortfolioDetailController::start() {
    const QPointer<PortfolioDetailController> self(this);
    // false leaves the update to this method, so the first load is announced once, also when its
    // answer is empty.
    co_await pullInfoData(false);
    if (!self || self->isClosed())
        co_return;
    self->update();
    self->_bus =
        EventBusUtils::instance().on(self, [s = self.data()](const EventbusEntity& e) { s->onEvent(e); });
}

// The lists live in the container, not in this object; without the removal they would stay
// registered under tags nobody asks for again.
void PortfolioDetailController::onClose() {
    _bus.cancel();
    di().remove<PortfolioDetailCommentsController>(commentsTag());
    di().remove<PortfolioDetailFlowController>(flowTag());
    Controller::onClose();
}

void PortfolioDetailController::onEvent(const EventbusEntity& e) {
    // The comment count in the first tab's title comes with the artwork, so a new or deleted
    // comment reloads the artwork.
    if (e.isAnyOf({EventKind::dynamicComment, EventKind::commentDelete}))
        spawn(pullInfoData());
}

// The answer replaces _detail as a whole, even when it is empty, so a reference taken from
// detail() must not be kept across a reload. Pictures and the tab title are renewed only from an
// artwork that is there, but _loads counts both cases.
QCoro::Task<void> PortfolioDetailController::pullInfoData(bool isUpdate) {
    const QPointer<PortfolioDetailController> self(this);
    const double width = _windowWidth.value_or(activeWindowWidth());
    // The width goes out as text with one decimal: 1280 becomes "1280.0".
    std::optional<DynamicListModel> answer =
        co_await ApiService::instance().getDynamicDetail(did, QString::number(width, 'f', 1));
    if (!self || self->isClosed())
        co_return;
    ++self->_loads;
    self->_detail = std::move(answer);
    if (self->_detail) {
        // The reader's tab names the work by its title.
        if (ContentReaderController* reader = ContentReaderController::to()) {
            // simplified() trims and joins white space, so a title of blanks alone counts as empty
            // and the description names the tab instead.
            const QString title = ValueUtil::orEmpty(self->_detail->Name_cn).simplified();
            reader->nameContent(ContentType::portfolio, self->did,
                                title.isEmpty() ? ValueUtil::orEmpty(self->_detail->BriefDescription_cn)
                                                : title);
        }
        // Both lists get one entry per picture, an empty one where an address is missing, so one
        // index means the same picture in both.
        self->_images.clear();
        self->_originalImages.clear();
        for (const VpicEntity& p : self->_detail->vpic.value_or(QList<VpicEntity>())) {
            self->_images << ValueUtil::orEmpty(p.vpic);
            self->_originalImages << ValueUtil::orEmpty(p.uri);
        }
        // With 12 comments the title reads "评论(12)".
        self->_tabTitles[0] =
            QStringLiteral("评论(") + self->_detail->contactNum.text() + QStringLiteral(")");
    }
    if (isUpdate)
        self->update();
}

QCoro::Task<bool> PortfolioDetailController::doLike(QString id) {
    const QPointer<PortfolioDetailController> self(this);
    const std::optional<QVariant> answer = co_await ApiService::instance().doLikeDynamic(id);
    if (!answer || !self)
        co_return false;
    // Cards of related works call this with their own id, so the held artwork is flipped only when
    // the id is its own.
    if (self->_detail && ValueUtil::orEmpty(self->_detail->ProId) == id)
        flipDetailLike(*self->_detail);
    co_await self->pullInfoData();
    // This uses nothing of the controller, only the coroutine's own id: the server has taken the
    // like, so other lists are told even if the detail closed during the reload.
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicLike, QStringLiteral("1"), id));
    co_return true;
}

QCoro::Task<QString> PortfolioDetailController::doFavorite(QString proId) {
    const QPointer<PortfolioDetailController> self(this);
    const std::optional<QVariant> answer = co_await ApiService::instance().doFavoriteDynamic(proId);
    if (!answer || !self)
        co_return QString();
    const FavouriteAnswer favourite = favouriteAnswerOf(*answer);
    // The server's answer is applied to the held artwork without a reload, and the update is
    // limited to the bar.
    if (self->_detail)
        applyFavourite(*self->_detail, favourite);
    self->update({kBar});
    feedback().toast(favourite.toastText(), ToastKind::Success);
    co_return favourite.shownEntry();
}

QCoro::Task<bool> PortfolioDetailController::moveFavoriteGroup(QString folderId, QString entryId) {
    return moveDetailFavourite(folderId, QStringLiteral("portfolio-wish"), entryId);
}

QCoro::Task<bool> PortfolioDetailController::doFollow() {
    const QPointer<PortfolioDetailController> self(this);
    // Read before the wait, and empty when no artwork is loaded.
    const QString member = _detail ? ValueUtil::orEmpty(_detail->mbr_id) : QString();
    const std::optional<bool> ok = co_await ApiService::instance().doFollowPainter(member);
    // No answer and a refusal are treated alike: nothing is reloaded or announced.
    if (!ok || !*ok || !self)
        co_return false;
    co_await self->pullInfoData();
    // The follow has already succeeded, so the result stays true although the event and the toast
    // are dropped.
    if (!self)
        co_return true;
    // The new state is read from the reloaded artwork, where "1" means following; without an
    // artwork or a flag it counts as "1". So "1" shows "关注成功" and "0" shows "取消关注".
    const QString follows =
        self->_detail && self->_detail->mbr_IsFollow ? *self->_detail->mbr_IsFollow : QStringLiteral("1");
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::painterFollow, follows, QString()));
    feedback().toast(follows == u"1" ? QStringLiteral("关注成功") : QStringLiteral("取消关注"),
                     ToastKind::Success);
    co_return true;
}

QCoro::Task<bool> PortfolioDetailController::doTopComment(QString rid, QString value) {
    return pinComment(std::move(rid), std::move(value));
}

QCoro::Task<bool> PortfolioDetailController::doDeleteComment(QString rid) {
    // Tells deleteComment whether the artwork is the reader's own; with no artwork loaded the
    // answer is no.
    return deleteComment(std::move(rid), _detail && ValueUtil::orEmpty(_detail->isMyself) == u"1");
}

QCoro::Task<bool> PortfolioDetailController::doLikeComment(QString rid) {
    return likeComment(rid, rid);
}

QCoro::Task<bool> PortfolioDetailController::doDeleteDynamic() {
    return deleteDetailWork(did); // refused: the artwork stays in every list and the page stays open
}

// The chosen order is kept and shown at once, before the list has loaded in it.
void PortfolioDetailController::setSort(const QString& newSort) {
    _sort = newSort;
    update({QStringLiteral("sort")});
    PortfolioDetailCommentsController* list = comments();
    if (!list) {
        qDebug().noquote() << QStringLiteral("评论列表不存在: ") + commentsTag();
        return;
    }
    spawn(list->changeSort(newSort));
}

void PortfolioDetailController::onPageChanged(int index) {
    // With two tabs only 0 and 1 get through. Choosing the page already on show does nothing, so
    // it causes no second update.
    if (index == _currentPage || index < 0 || index >= _tabTitles.size())
        return;
    _currentPage = index;
    update({QStringLiteral("page")});
}

} // namespace kavri

#include "moc_portfolio_detail_controller.cpp"
