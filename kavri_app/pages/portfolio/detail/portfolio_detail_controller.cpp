/*
 * Drives the detail screen of an artwork: one controller loads the detail and carries out the
 * user's actions, and two paging controllers fetch the comments and the related works. The main
 * controller registers the two lists lazily under tags built from the artwork id and a time tag,
 * and removes them when it closes. Actions call ApiService and, apart from favourites, announce
 * success on the event bus, from which the controllers here reload or refresh themselves. A
 * controller can be destroyed while a request is waiting, so coroutines that use members
 * afterwards check a QPointer first.
 */
#include "kavri_app/pages/portfolio/detail/portfolio_detail_controller.h"

#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/models/upload_image_entity.h"
#include "kavri_app/pages/home/dynamic/detail/comment_list_rules.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/value_util.h"

#include <QApplication>
#include <QDebug>
#include <QPointer>
#include <QWidget>

namespace kavri {

namespace {

// A counter text moved by one, never below 0 (0 when missing or not a number).
QString artworkCountStep(const std::optional<QString>& count, int delta) {
    // With delta -1, "12" becomes "11" and "0" stays "0"; with delta 1, a text that does not parse
    // as a whole number becomes "1".
    bool ok = false;
    const qint64 n = ValueUtil::orEmpty(count).toLongLong(&ok);
    return QString::number(std::max<qint64>(0, (ok ? n : 0) + delta));
}

QString artworkMapText(const QVariantMap& m, const QString& key) {
    const QVariant v = m.value(key);
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

} // namespace

// ---- comments

PortfolioDetailCommentsController::PortfolioDetailCommentsController(QVariantMap p) : params(std::move(p)) {}

std::unique_ptr<PortfolioDetailCommentsState> PortfolioDetailCommentsController::getState() {
    return std::make_unique<PortfolioDetailCommentsState>();
}

void PortfolioDetailCommentsController::onInit() {
    PagingController::onInit();
    spawn(start());
}

// The list subscribes after its first load, so events sent during that load do not reach
// onEvent().
QCoro::Task<void> PortfolioDetailCommentsController::start() {
    const QPointer<PortfolioDetailCommentsController> self(this);
    co_await refreshData();
    // Past this wait the controller may be destroyed or already closed. Subscribing after
    // onClose() would leave a subscription that its cancel() no longer reaches.
    if (!self || self->isClosed())
        co_return;
    self->_bus =
        EventBusUtils::instance().on(self, [s = self.data()](const EventbusEntity& e) { s->onEvent(e); });
}

// The subscription ends before the base class closes, because its handler holds a plain pointer to
// this controller.
void PortfolioDetailCommentsController::onClose() {
    _bus.cancel();
    PagingController::onClose();
}

QCoro::Task<void> PortfolioDetailCommentsController::changeSort(QString sort) {
    // loadData() reads the sort from params, so the new value must be stored before the refresh
    // starts.
    params.insert(QStringLiteral("sort"), sort);
    co_await refreshData();
}

// Requests the page that pagingState() points to, filtered by the artwork and the current sort.
// The answer is a local value, so it can be returned even when the controller is gone; the members
// are written only while it still exists. isFirstLoad is cleared for an empty answer too.
QCoro::Task<std::optional<PagingData<CommentsListModel>>> PortfolioDetailCommentsController::loadData() {
    const QPointer<PortfolioDetailCommentsController> self(this);
    QVariantMap filters;
    filters.insert(QStringLiteral("ProId"), artworkMapText(params, QStringLiteral("did")));
    filters.insert(QStringLiteral("sort"), artworkMapText(params, QStringLiteral("sort")));
    filters.insert(QStringLiteral("type"), QStringLiteral("portfolio"));
    const PagingParams paging =
        PagingParams::create(QStringLiteral("GETCOMMENTS"), pagingState().pageIndex, filters);
    std::optional<PagingData<CommentsListModel>> page = co_await ApiService::instance().pageComments(paging);
    if (self) {
        self->lastPage = page;
        self->pagingState().isFirstLoad = false;
    }
    co_return page;
}

void PortfolioDetailCommentsController::onEvent(const EventbusEntity& e) {
    // The rule's verdict decides the cost: reload starts a new request, while rows settles for
    // partialRefresh() on the list already held.
    switch (applyCommentListEvent(pagingState().dataList, e, pagingState().pageIndex)) {
    case CommentListChange::reload:
        spawn(refreshData());
        break;
    case CommentListChange::rows:
        partialRefresh();
        break;
    case CommentListChange::none:
        break;
    }
}

// ---- related works

PortfolioDetailFlowController::PortfolioDetailFlowController(QVariantMap p) : params(std::move(p)) {}

std::unique_ptr<PortfolioDetailFlowState> PortfolioDetailFlowController::getState() {
    return std::make_unique<PortfolioDetailFlowState>();
}

// Unlike the comments, this list subscribes before its first load, so a payment reported during
// that load starts another refresh. The handler captures this directly, which is why onClose() has
// to cancel it.
void PortfolioDetailFlowController::onInit() {
    PagingController::onInit();
    // A paid tip unlocks works: they show their new state.
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(u"tipping", u"PaySuccess"))
            spawn(refreshData());
    });
    spawn(refreshData());
}

void PortfolioDetailFlowController::onClose() {
    _bus.cancel();
    PagingController::onClose();
}

// The topics come from params, set when the controller was made, so a refresh asks for the same
// tagIds again. Without topics the filter is still sent, as an empty text.
QCoro::Task<std::optional<PagingData<HomeIllustrationModel>>> PortfolioDetailFlowController::loadData() {
    const QPointer<PortfolioDetailFlowController> self(this);
    QVariantMap filters;
    filters.insert(QStringLiteral("tagIds"), artworkMapText(params, QStringLiteral("tagIds")));
    const PagingParams paging =
        PagingParams::create(QStringLiteral("PORTFOLIOS"), pagingState().pageIndex, filters);
    std::optional<PagingData<HomeIllustrationModel>> page =
        co_await ApiService::instance().topicPortfolios(paging);
    if (self) {
        self->lastPage = page;
        self->pagingState().isFirstLoad = false;
    }
    co_return page;
}

// ---- the detail

PortfolioDetailController::PortfolioDetailController(QString artworkId, QString tag)
    : did(std::move(artworkId)), timeTag(std::move(tag)), widthSource(&activeWindowWidth) {}

// Without a timeTag in the route the current time in milliseconds is used, which keeps the lists
// of two openings of one artwork apart: id 7 opened at 1000 and at 2000 gives tags ending in 71000
// and 72000.
std::unique_ptr<PortfolioDetailController> PortfolioDetailController::fromRoute(const RouteInfo& route) {
    QString tag = routeParameter(route, QStringLiteral("timeTag"));
    if (tag.isEmpty())
        tag = QString::number(clock().nowMs());
    return std::make_unique<PortfolioDetailController>(routeParameter(route, QStringLiteral("id")), tag);
}

// The tag is computed afresh for registering, finding and removing the list, so did and timeTag
// must stay unchanged from onInit() to onClose().
QString PortfolioDetailController::commentsTag() const {
    return QStringLiteral("PortfolioDetailCommentsController") + did + timeTag;
}

QString PortfolioDetailController::flowTag() const {
    return QStringLiteral("PortfolioDetailFlowController") + did + timeTag;
}

// Gives nullptr until an artwork is loaded, which also keeps the lookup from creating the list too
// early. Callers have to handle that, as setSort() does.
PortfolioDetailCommentsController* PortfolioDetailController::comments() const {
    return detail ? di().find<PortfolioDetailCommentsController>(commentsTag()) : nullptr;
}

PortfolioDetailFlowController* PortfolioDetailController::flow() const {
    return detail ? di().find<PortfolioDetailFlowController>(flowTag()) : nullptr;
}

void PortfolioDetailController::onInit() {
    // The lists are made when first asked for, which the page does once an artwork is there:
    // the related works then read the topics of the artwork loaded by that time.
    const QString id = did;
    // This builder needs nothing but the id, so it holds a copy and does not depend on the
    // controller being alive when it runs.
    di().lazyPut<PortfolioDetailCommentsController>(
        [id] {
            return std::make_unique<PortfolioDetailCommentsController>(
                QVariantMap{{QStringLiteral("did"), id}, {QStringLiteral("sort"), QStringLiteral("hot")}});
        },
        commentsTag());
    // This builder reads the detail when it runs, not now, so it needs the controller itself and
    // holds it weakly. If the controller or its detail is gone by then, the topics are empty.
    const QPointer<PortfolioDetailController> self(this);
    di().lazyPut<PortfolioDetailFlowController>(
        [self] {
            const QString tags = self && self->detail ? ValueUtil::orEmpty(self->detail->talkIds) : QString();
            return std::make_unique<PortfolioDetailFlowController>(
                QVariantMap{{QStringLiteral("tagIds"), tags}});
        },
        flowTag());
    spawn(start());
}

QCoro::Task<void> PortfolioDetailController::start() {
    const QPointer<PortfolioDetailController> self(this);
    // With false, pullInfoData() leaves out its own update, and the one below covers both a loaded
    // artwork and an empty answer.
    co_await pullInfoData(false);
    if (!self || self->isClosed())
        co_return;
    self->update();
    self->_bus =
        EventBusUtils::instance().on(self, [s = self.data()](const EventbusEntity& e) { s->onEvent(e); });
}

// The bus is cancelled first so that no event can start another load while the lists are being
// removed.
void PortfolioDetailController::onClose() {
    _bus.cancel();
    di().remove<PortfolioDetailCommentsController>(commentsTag());
    di().remove<PortfolioDetailFlowController>(flowTag());
    Controller::onClose();
}

// This is how the counters follow the user's own comments: sendComment() and doDeleteComment()
// emit these events and do not reload the detail themselves. Liking or topping a comment does not
// reload it.
void PortfolioDetailController::onEvent(const EventbusEntity& e) {
    if (e.is(u"dynamic", u"doComment") || e.is(u"comment", u"doDelete"))
        spawn(pullInfoData());
}

// Fetches the detail and replaces the held one, passing the width as text with one decimal: 1280
// is sent as "1280.0", and a missing widthSource as "0.0".
QCoro::Task<void> PortfolioDetailController::pullInfoData(bool isUpdate) {
    const QPointer<PortfolioDetailController> self(this);
    const double width = widthSource ? widthSource() : 0;
    std::optional<DynamicListModel> answer =
        co_await ApiService::instance().getDynamicDetail(did, QString::number(width, 'f', 1));
    if (!self || self->isClosed())
        co_return;
    ++self->loads;
    // An empty answer also replaces the detail, after which comments() and flow() return nullptr.
    // The pictures and the tab title keep their earlier values in that case.
    self->detail = std::move(answer);
    if (self->detail) {
        self->images.clear();
        self->originalImages.clear();
        // Both lists grow together, so an index names the same picture in images and
        // originalImages. A missing address is added as an empty text to keep them aligned.
        for (const VpicEntity& p : self->detail->vpic.value_or(QList<VpicEntity>())) {
            self->images << ValueUtil::orEmpty(p.vpic);
            self->originalImages << ValueUtil::orEmpty(p.uri);
        }
        self->tabTitles[0] = QStringLiteral("评论(") +
                             self->detail->contactNum.value_or(QStringLiteral("null")) + QStringLiteral(")");
    }
    if (isUpdate)
        self->update();
}

// Returns false when the request gives no answer or the controller is gone, and then changes and
// announces nothing.
QCoro::Task<bool> PortfolioDetailController::doLike(QString id) {
    const QPointer<PortfolioDetailController> self(this);
    const std::optional<QVariant> answer = co_await ApiService::instance().doLikeDynamic(id);
    if (!answer || !self)
        co_return false;
    // The local flip applies only if the liked id is the artwork held here: "on" with "5" likes
    // becomes empty with "4". The reload that follows replaces these values with the service's
    // own.
    if (self->detail && ValueUtil::orEmpty(self->detail->ProId) == id) {
        DynamicListModel& d = *self->detail;
        const bool on = ValueUtil::orEmpty(d.up_on) == u"on";
        d.up_on = on ? QString() : QStringLiteral("on");
        d.UpNum = artworkCountStep(d.UpNum, on ? -1 : 1);
    }
    co_await self->pullInfoData();
    // The controller may be gone after the reload, so the event is built from the coroutine's own
    // id and still goes out.
    EventBusUtils::instance().emit(
        EventbusEntity::of(QStringLiteral("dynamic"), QStringLiteral("doLike"), QStringLiteral("1"), id));
    co_return true;
}

// Toggles the favourite and returns the wid of the new entry. An empty result covers both a
// removed favourite and a failed request, so a caller cannot tell them apart by it.
QCoro::Task<QString> PortfolioDetailController::doFavorite(QString proId) {
    const QPointer<PortfolioDetailController> self(this);
    const std::optional<QVariant> answer = co_await ApiService::instance().doFavoriteDynamic(proId);
    if (!answer || !self)
        co_return QString();
    const QVariantMap m = answer->toMap();
    const QVariant isWishValue = m.value(QStringLiteral("isWish"));
    // A missing or null isWish counts as "0", which is the removed state.
    const QString isWish =
        isWishValue.isValid() && !isWishValue.isNull() ? isWishValue.toString() : QStringLiteral("0");
    QString result;
    // Here the counter is stepped locally with no reload after it: a wishNum of "3" becomes "4"
    // when added and "2" when removed.
    if (self->detail) {
        DynamicListModel& d = *self->detail;
        if (isWish == u"0") {
            d.wish_on = QString();
            d.wishNum = artworkCountStep(d.wishNum, -1);
        } else {
            d.wish_on = QStringLiteral("on");
            d.wishNum = artworkCountStep(d.wishNum, 1);
        }
    }
    if (isWish != u"0")
        result = artworkMapText(m, QStringLiteral("wid"));
    self->update();
    feedback().toast(isWish == u"1" ? QStringLiteral("收藏成功") : QStringLiteral("取消收藏"),
                     ToastKind::Success);
    co_return result;
}

QCoro::Task<bool> PortfolioDetailController::moveFavoriteGroup(QString folderId, QString entryId) {
    const std::optional<bool> ok = co_await ApiService::instance().moveFavoriteGroup(
        folderId, QStringLiteral("portfolio-wish"), entryId);
    // An absent answer and an explicit false are both failures, and the toast is left out for
    // either.
    if (!ok || !*ok)
        co_return false;
    feedback().toast(QStringLiteral("目标收藏夹成功"), ToastKind::Success);
    co_return true;
}

QCoro::Task<bool> PortfolioDetailController::doFollow() {
    const QPointer<PortfolioDetailController> self(this);
    // The painter's id is taken before the wait; it is empty when no artwork is loaded.
    const QString member = detail ? ValueUtil::orEmpty(detail->mbr_id) : QString();
    const std::optional<bool> ok = co_await ApiService::instance().doFollowPainter(member);
    if (!ok || !*ok || !self)
        co_return false;
    co_await self->pullInfoData();
    // The follow itself has succeeded by now, so the result is true even though the event and the
    // toast are skipped.
    if (!self)
        co_return true;
    // The request answers only yes or no, so the new state is read from the reloaded detail: "1"
    // means following. If the reload brought no value, "1" is assumed.
    const QString follows =
        self->detail && self->detail->mbr_IsFollow ? *self->detail->mbr_IsFollow : QStringLiteral("1");
    EventBusUtils::instance().emit(
        EventbusEntity::of(QStringLiteral("painter"), QStringLiteral("doFollow"), follows, QString()));
    feedback().toast(follows == u"1" ? QStringLiteral("关注成功") : QStringLiteral("取消关注"),
                     ToastKind::Success);
    co_return true;
}

QCoro::Task<bool> PortfolioDetailController::doComment(QVariantList mentions,
                                                       std::optional<QString> voiceFile, QString rid) {
    const QPointer<PortfolioDetailController> self(this);
    const QString typed = commentText;
    // The literal text "null" counts as empty. A mention or a voice clip is enough by itself, so
    // an empty text with one mention still goes on.
    if ((typed.isEmpty() || typed == u"null") && mentions.isEmpty() && !voiceFile) {
        feedback().toast(QStringLiteral("内容多一点~"), ToastKind::Info);
        co_return false;
    }
    QString voice;
    if (voiceFile) {
        feedback().toast(QStringLiteral("音频上传中"), ToastKind::Info);
        const QString name = QString::number(clock().nowMs()) + QStringLiteral(".m4a");
        const std::optional<UploadImageEntity> uploaded =
            co_await ApiService::instance().uploadFile(*voiceFile, name, QStringLiteral("file"));
        if (!self)
            co_return false;
        // An upload that answers without an address is handled like one that failed.
        voice = uploaded ? uploaded->uri.value_or(QString()) : QString();
        if (voice.isEmpty()) {
            // A clip that did not arrive is not sent as a comment without it; the text stays typed.
            feedback().toast(QStringLiteral("语音上传失败，请重试"), ToastKind::Error);
            co_return false;
        }
    }
    co_return co_await self->sendComment(rid, mentions, voice);
}

// Sends the comment, or a reply when rid is not empty, and announces it. The text is cleared only
// after success.
QCoro::Task<bool> PortfolioDetailController::sendComment(QString rid, QVariantList mentions, QString voice) {
    const QPointer<PortfolioDetailController> self(this);
    // The text is read again at this point, so words typed while a clip was uploading are
    // included. The copy also serves the reply data after the wait.
    const QString typed = commentText;
    const bool ok =
        co_await ApiService::instance().doCommentDynamic(did, typed, mentions, voice, rid, QString());
    if (!self || !ok)
        co_return false; // the typed text stays for another try, and nothing is counted
    EventbusEntity e = EventbusEntity::of(QStringLiteral("dynamic"), QStringLiteral("doComment"),
                                          QStringLiteral("1"), self->did);
    // Replies carry extra data built from the text, the rid and the mentions; a plain comment's
    // event has none.
    if (!rid.isEmpty())
        e.comboData = commentReplyExtras(typed, rid, mentions);
    EventBusUtils::instance().emit(e);
    self->commentText.clear();
    co_return true;
}

// The service gets just the rid; value is passed on unchanged in the event. No member is used
// after the wait, so no QPointer is needed.
QCoro::Task<bool> PortfolioDetailController::doTopComment(QString rid, QString value) {
    const std::optional<bool> ok = co_await ApiService::instance().authorTopComments(rid);
    if (!ok || !*ok)
        co_return false;
    EventBusUtils::instance().emit(
        EventbusEntity::of(QStringLiteral("comment"), QStringLiteral("top"), value, rid));
    co_return true;
}

QCoro::Task<bool> PortfolioDetailController::doDeleteComment(QString rid) {
    // On the user's own artwork the author's delete call is used, for any comment. With no artwork
    // loaded the choice falls to the ordinary call.
    const bool author = detail && ValueUtil::orEmpty(detail->isMyself) == u"1";
    std::optional<bool> ok;
    if (author)
        ok = co_await ApiService::instance().authorDeleteComments(rid);
    else
        ok = co_await ApiService::instance().doDeleteComment(rid);
    if (!ok || !*ok)
        co_return false;
    EventBusUtils::instance().emit(
        EventbusEntity::of(QStringLiteral("comment"), QStringLiteral("doDelete"), QStringLiteral("1"), rid));
    co_return true;
}

QCoro::Task<bool> PortfolioDetailController::doLikeComment(QString rid) {
    const std::optional<bool> ok = co_await ApiService::instance().doLikeComment(rid);
    if (!ok || !*ok)
        co_return false;
    EventBusUtils::instance().emit(
        EventbusEntity::of(QStringLiteral("comment"), QStringLiteral("doLike"), QStringLiteral("1"), rid));
    co_return true;
}

QCoro::Task<bool> PortfolioDetailController::doDeleteDynamic() {
    // The id is copied because the event is sent after the wait, when the controller may no longer
    // exist.
    const QString id = did;
    const std::optional<bool> ok = co_await ApiService::instance().doDeleteDynamic(id);
    if (!ok || !*ok)
        co_return false; // refused: the artwork stays in every list and the page stays open
    EventBusUtils::instance().emit(
        EventbusEntity::of(QStringLiteral("dynamic"), QStringLiteral("doDelete"), QStringLiteral("1"), id));
    co_return true;
}

// The chosen sort is stored and shown first, even if there is no list yet to apply it to.
void PortfolioDetailController::setSort(const QString& newSort) {
    sort = newSort;
    update({QStringLiteral("sort")});
    PortfolioDetailCommentsController* list = comments();
    if (!list) {
        qDebug().noquote() << QStringLiteral("评论列表不存在: ") + commentsTag();
        return;
    }
    spawn(list->changeSort(newSort));
}

void PortfolioDetailController::onPageChanged(int index) {
    // Ignoring the current index stops a view that reports back the page it was just given from
    // causing another update.
    if (index == currentPage || index < 0 || index >= tabTitles.size())
        return;
    currentPage = index;
    update({QStringLiteral("page")});
}

} // namespace kavri
