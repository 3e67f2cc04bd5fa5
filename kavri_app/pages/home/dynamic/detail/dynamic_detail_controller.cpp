/*
 * Loads one post, gives each comment order a paging controller of its own, and sends the reader's
 * actions to the server. The list controllers are registered under tags when the detail starts and
 * removed under the same tags when it closes. A like or a comment change comes back over the event
 * bus and pulls the post again; a vote or raffle entry pulls it directly, and a favourite is
 * written into the loaded record. The page can close while an answer is on its way, so the
 * coroutines check a QPointer before they touch members again.
 */
#include "kavri_app/pages/home/dynamic/detail/dynamic_detail_controller.h"
#include "kavri_app/component/util/comment_actions.h"
#include "kavri_app/component/util/detail_actions.h"
#include "kavri_app/pages/home/dynamic/detail/comment_list_rules.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/bounded_text.h"
#include "kavri_app/utils/chat/im/special_text/special_text.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

namespace {

// The three lists of a post send the same filters apart from "sort"; the page number comes from
// the list's own paging state.
PagingParams commentParams(const QString& did, const QString& sort, qint64 page) {
    QVariantMap filters;
    filters.insert(QStringLiteral("ProId"), did);
    filters.insert(QStringLiteral("type"), QStringLiteral("dynamic"));
    filters.insert(QStringLiteral("sort"), sort);
    return PagingParams::create(QStringLiteral("GETCOMMENTS"), page, filters);
}

} // namespace

// ---- comment lists

DynamicDetailTabPageController::DynamicDetailTabPageController(QString postId, QString order)
    : did(std::move(postId)), sort(std::move(order)) {}

std::unique_ptr<DynamicDetailState> DynamicDetailTabPageController::getState() {
    return std::make_unique<DynamicDetailState>();
}

void DynamicDetailTabPageController::onInit() {
    PagingController::onInit();
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) { onEvent(e); });
}

void DynamicDetailTabPageController::onReady() {
    spawn(refreshData());
}

// The bus handler holds a bare `this`, so the subscription has to end here, before the base class
// closes.
void DynamicDetailTabPageController::onClose() {
    _bus.cancel();
    PagingController::onClose();
}

QCoro::Task<std::optional<PagingData<CommentsListModel>>> DynamicDetailTabPageController::loadData() {
    const QPointer<DynamicDetailTabPageController> self(this);
    const PagingParams params = commentParams(did, sort, pagingState().pageIndex);
    std::optional<PagingData<CommentsListModel>> page = co_await ApiService::instance().pageComments(params);
    // The list may have been removed while the request ran. The page is still returned then, but
    // no member is touched. A failed load also lands here: it empties `_lastPage` and ends the
    // first-load state like a good one.
    if (self) {
        self->_lastPage = page;
        self->pagingState().isFirstLoad = false;
    }
    co_return page;
}

void DynamicDetailTabPageController::onEvent(const EventbusEntity& e) {
    followCommentListEvent(*this, e);
}

// ---- the detail

const QStringList& DynamicDetailController::sorts() {
    // The position is the link between parts: sort i, title i in `tabTitles` and `listTag(i)`
    // belong to the same list, so a new order must be added at the same index in both lists.
    static const QStringList s{QStringLiteral("hot"), QStringLiteral("new"), QStringLiteral("onold")};
    return s;
}

DynamicDetailController::DynamicDetailController(QString postId, QString tag)
    : did(std::move(postId)), timeTag(std::move(tag)) {}

QString DynamicDetailController::idOf(const RouteInfo& route) {
    return routeParameter(route, QStringLiteral("id"));
}

QString DynamicDetailController::timeTagOf(const RouteInfo& route) {
    const QString tag = routeParameter(route, QStringLiteral("timeTag"));
    return tag.isEmpty() ? QStringLiteral("popTime") : tag;
}

// Id 42 opened with time tag "t1" gives "DynamicDetailController42t1"; without a time tag it gives
// "DynamicDetailController42popTime". Two openings of one post stay apart only if their time tags
// differ.
QString DynamicDetailController::tagFor(const RouteInfo& route) {
    return QStringLiteral("DynamicDetailController") + idOf(route) + timeTagOf(route);
}

// Index 1 of post 42 with tag "popTime" gives "dynamic-comments-list-1-42popTime". Registering,
// finding and removing a list all build the tag here, so they cannot drift apart.
QString DynamicDetailController::listTag(int index) const {
    return QStringLiteral("dynamic-comments-list-%1-").arg(index) + did + timeTag;
}

DynamicDetailTabPageController* DynamicDetailController::list(int index) const {
    return di().find<DynamicDetailTabPageController>(listTag(index));
}

void DynamicDetailController::onInit() {
    for (int i = 0; i < sorts().size(); ++i)
        di().put(std::make_unique<DynamicDetailTabPageController>(did, sorts().at(i)), listTag(i));
    spawn(start());
}

// Subscribes after the first pull, so an event that arrives during the first load does not start a
// second one.
QCoro::Task<void> DynamicDetailController::start() {
    const QPointer<DynamicDetailController> self(this);
    co_await pullData();
    // A controller can be closed and still exist. Subscribing then would come after `onClose` had
    // cancelled `_bus`, and nothing here would cancel it again.
    if (!self || self->isClosed())
        co_return;
    self->_bus =
        EventBusUtils::instance().on(self, [s = self.data()](const EventbusEntity& e) { s->onEvent(e); });
}

void DynamicDetailController::onClose() {
    _bus.cancel();
    for (int i = 0; i < sorts().size(); ++i)
        di().remove<DynamicDetailTabPageController>(listTag(i));
    Controller::onClose();
}

// The kind alone decides; the id the event carries is not compared with `did`.
void DynamicDetailController::onEvent(const EventbusEntity& e) {
    if (e.isAnyOf({EventKind::dynamicComment, EventKind::dynamicLike, EventKind::commentLike,
                   EventKind::commentDelete, EventKind::tippingPaySuccess}))
        spawn(pullData());
}

// Called for every scroll step, but followers of "title" hear of it just when the flag flips:
// offsets 0, 29, 30, 31 cause one update, at 30.
void DynamicDetailController::setScrollOffset(double offset) {
    const QString flag = offset >= 30 ? QStringLiteral("1") : QStringLiteral("0");
    if (flag == _scrollFlag)
        return;
    _scrollFlag = flag;
    update({QStringLiteral("title")});
}

QCoro::Task<void> DynamicDetailController::pullData() {
    const QPointer<DynamicDetailController> self(this);
    // Until the page has reported its window's width the active window's is used. It is sent with
    // one decimal, so 412 goes out as "412.0".
    const double width = _windowWidth.value_or(activeWindowWidth());
    std::optional<DynamicListModel> answer =
        co_await ApiService::instance().getDynamicDetail(did, QString::number(width, 'f', 1));
    if (!self || self->isClosed())
        co_return;
    // Failed answers count too; one that arrives after the close does not.
    ++self->_pulls;
    if (!answer) {
        // Any pull without an answer ends here, a later reload as well as the first. The old
        // record is kept, and the page closes itself on the signal.
        Q_EMIT self->postMissing();
        co_return;
    }
    self->_post = std::move(answer);
    // The reader's tab names the post by its author and text, not by its kind.
    if (ContentReaderController* reader = ContentReaderController::to()) {
        // Emoji codes are taken out before the cut, so they use up none of the length and none is
        // cut in half. `simplified` then turns line breaks into single spaces.
        const QString author = ValueUtil::orEmpty(self->_post->mbr_FirstName).trimmed();
        // A tab shows a line of its name at most: a body's length would be measured whole at
        // every change of the reader's strip. A tab's name holds no picture: the custom emoji
        // codes (known yet or not) are left out.
        const QString text =
            bounded::cut(filterEmojiPlaceholders(ValueUtil::orEmpty(self->_post->BriefDescription_cn),
                                                 ZorvConfig::localEmojiUrls()),
                         bounded::kTitle)
                .simplified();
        // The separator needs both parts: "Lin" and "Hello" give "Lin：Hello", while a post without
        // text is named "Lin".
        reader->nameContent(ContentType::dynamic, self->did,
                            author.isEmpty() || text.isEmpty()
                                ? QString(author + text)
                                : QString(author + QStringLiteral("：") + text));
    }
    self->update();
}

// Flips the mark in the record and then announces the like, which this controller hears itself and
// answers with a reload. It does not call `update`; a caller that wants the flip shown before the
// reload does that.
QCoro::Task<bool> DynamicDetailController::doLike(QString id) {
    const QPointer<DynamicDetailController> self(this);
    const std::optional<QVariant> answer = co_await ApiService::instance().doLikeDynamic(id);
    if (!answer || !self)
        co_return false;
    if (self->_post)
        flipDetailLike(*self->_post);
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicLike, QStringLiteral("1"), id));
    co_return true;
}

// An empty result means either that the call failed or that the favourite was taken back. The
// toast tells them apart, since it is shown for an answered call alone. No event is sent and
// nothing is reloaded: the answer itself moves the mark and the count.
QCoro::Task<QString> DynamicDetailController::doFavorite(QString id) {
    const QPointer<DynamicDetailController> self(this);
    const std::optional<QVariant> answer = co_await ApiService::instance().doFavoriteDynamic(id);
    if (!answer || !self)
        co_return QString();
    const FavouriteAnswer favourite = favouriteAnswerOf(*answer);
    if (self->_post)
        applyFavourite(*self->_post, favourite);
    self->update();
    feedback().toast(favourite.toastText(), ToastKind::Success);
    co_return favourite.shownEntry();
}

QCoro::Task<bool> DynamicDetailController::moveFavoriteGroup(QString folderId, QString entryId) {
    return moveDetailFavourite(folderId, QStringLiteral("dynamic-wish"), entryId);
}

QCoro::Task<bool> DynamicDetailController::doTopComment(QString rid, QString value) {
    return pinComment(std::move(rid), std::move(value));
}

QCoro::Task<bool> DynamicDetailController::doDeleteComment(QString rid) {
    // Until the post has loaded, the reader is taken not to be its author.
    return deleteComment(std::move(rid), _post && ValueUtil::orEmpty(_post->isMyself) == u"1");
}

QCoro::Task<bool> DynamicDetailController::doLikeComment(QString rid) {
    // The post's lists reload for any like of one of its comments.
    return likeComment(std::move(rid), did);
}

QCoro::Task<bool> DynamicDetailController::voteDynamic(QString optionIds) {
    const QPointer<DynamicDetailController> self(this);
    const std::optional<bool> ok = co_await ApiService::instance().voteDynamic(optionIds, did);
    // A missing answer and an answer of false are treated alike: no toast and no reload.
    if (!ok || !*ok || !self)
        co_return false;
    feedback().toast(QStringLiteral("投票成功"), ToastKind::Success);
    // The reload is started, not awaited, so the caller gets true before the new figures are in.
    spawn(self->pullData());
    co_return true;
}

QCoro::Task<bool> DynamicDetailController::doRaffleDynamic() {
    const QPointer<DynamicDetailController> self(this);
    const std::optional<bool> ok = co_await ApiService::instance().doRaffleDynamic(did);
    if (!ok || !*ok || !self)
        co_return false;
    feedback().toast(QStringLiteral("已成功参加抽奖！"), ToastKind::Success);
    spawn(self->pullData());
    co_return true;
}

QCoro::Task<bool> DynamicDetailController::doDeleteDynamic() {
    return deleteDetailWork(did); // refused: the post stays in every list and the page stays open
}

} // namespace kavri

#include "moc_dynamic_detail_controller.cpp"
