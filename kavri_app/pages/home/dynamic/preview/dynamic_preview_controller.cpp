/*
 * Holds the state behind the picture preview of one post: the post, its picture addresses, the
 * current position and the fold switch. Opening it loads the post, then asks the view to jump to
 * the starting picture, and then listens for events that call for a reload. The actions share one
 * pattern: a busy flag blocks a second tap, the server is asked, and only an accepted answer
 * changes the local post. A weak pointer to the controller is checked after every wait, since the
 * page may have closed meanwhile.
 */
#include "kavri_app/pages/home/dynamic/preview/dynamic_preview_controller.h"
#include "kavri_app/component/util/detail_actions.h"
#include "kavri_app/pages/home/dynamic/detail/comment_list_rules.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/value_util.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace kavri {

DynamicPreviewController::DynamicPreviewController(QString postId, QString start, QString tag)
    : did(std::move(postId)), index(std::move(start)), timeTag(std::move(tag)) {}

QString DynamicPreviewController::idOf(const RouteInfo& route) {
    return routeParameter(route, QStringLiteral("id"));
}

QString DynamicPreviewController::indexOf(const RouteInfo& route) {
    const QString i = routeParameter(route, QStringLiteral("index"));
    return i.isEmpty() ? QStringLiteral("0") : i;
}

// A route without a time tag gets the current milliseconds, so the result then depends on when it
// is asked for.
QString DynamicPreviewController::timeTagOf(const RouteInfo& route) {
    const QString tag = routeParameter(route, QStringLiteral("timeTag"));
    return tag.isEmpty() ? QString::number(clock().nowMs()) : tag;
}

// Joins the id and the time tag, so the same post opened twice with different time tags gets two
// separate controllers. Id 12 with time tag 99 ends in "1299".
QString DynamicPreviewController::tagFor(const RouteInfo& route) {
    return QStringLiteral("DynamicPreviewController") + idOf(route) + timeTagOf(route);
}

void DynamicPreviewController::onInit() {
    spawn(start());
}

QCoro::Task<void> DynamicPreviewController::start() {
    const QPointer<DynamicPreviewController> self(this);
    co_await pullData();
    // Leaving here also matters for the event bus: onClose() has already cancelled the
    // subscription, and subscribing now would bring it back for a closed page.
    if (!self || self->isClosed())
        co_return;
    // The jump waits for the load because the pictures do not exist before it. A start of "2"
    // makes the current index 3 and jumps to position 2; text that is not a number counts as 0.
    self->setCurrentIndex(self->index.toInt());
    Q_EMIT self->jumpTo(self->_currentIndex - 1);
    self->_bus =
        EventBusUtils::instance().on(self, [s = self.data()](const EventbusEntity& e) { s->onEvent(e); });
}

void DynamicPreviewController::onReady() {
    update({infoId});
}

void DynamicPreviewController::onClose() {
    _bus.cancel();
    Controller::onClose();
}

void DynamicPreviewController::onEvent(const EventbusEntity& e) {
    // Whatever post the event names: the counts shown are the server's.
    if (e.isAnyOf({EventKind::dynamicComment, EventKind::dynamicLike, EventKind::commentLike,
                   EventKind::commentDelete}))
        spawn(pullData());
}

QCoro::Task<void> DynamicPreviewController::pullData() {
    const QPointer<DynamicPreviewController> self(this);
    const double width = _windowWidth.value_or(activeWindowWidth());
    std::optional<DynamicListModel> answer =
        co_await ApiService::instance().getDynamicDetail(did, QString::number(width, 'f', 1));
    if (!self || self->isClosed())
        co_return;
    ++self->_pulls;
    // A failed request keeps the post that was loaded before, so a reload that fails does not
    // empty the page. The pull counter rises either way.
    if (answer)
        self->_post = std::move(answer);
    // The addresses are rebuilt from whichever post is now held. A post without pictures leaves
    // the list empty, and an entry without an address still takes its place, so positions match
    // the post's own.
    self->_pictures.clear();
    if (self->_post && self->_post->vpic)
        for (const VpicEntity& v : *self->_post->vpic)
            self->_pictures << ValueUtil::orEmpty(v.vpic);
    self->update({infoId});
}

// Takes a position counted from 0 and stores it counted from 1, the form counterText() shows:
// position 2 of 9 pictures reads "3/9".
void DynamicPreviewController::setCurrentIndex(int position) {
    _currentIndex = position + 1;
    update({infoId});
}

void DynamicPreviewController::setFold() {
    _fold = !_fold;
    update({infoId});
}

QString DynamicPreviewController::counterText() const {
    return QString::number(_currentIndex) + QLatin1Char('/') + QString::number(_pictures.size());
}

// Either field being "1" is enough. A missing value counts as no, and so does a post that has not
// loaded.
bool DynamicPreviewController::canSave() const {
    return _post &&
           (ValueUtil::orEmpty(_post->mbr_IsOpenDown) == u"1" || ValueUtil::orEmpty(_post->isMyself) == u"1");
}

QCoro::Task<bool> DynamicPreviewController::doLike() {
    if (_liking || !_post)
        co_return false;
    const QPointer<DynamicPreviewController> self(this);
    _liking = true;
    const QString id = did;
    const std::optional<QVariant> answer = co_await ApiService::instance().doLikeDynamic(id);
    if (!self)
        co_return false;
    // The flag is released before the answer is judged, so a failed like can be tried again.
    self->_liking = false;
    if (!answer || !self->_post)
        co_return false;
    DynamicListModel& p = *self->_post;
    // The new state is the opposite of the one held here, while the count is taken from the
    // server's answer when it has one. Otherwise the old count stays until the next load.
    const bool now = ValueUtil::orEmpty(p.up_on) != u"on";
    p.up_on = now ? QStringLiteral("on") : QString();
    const QVariant count = answer->toMap().value(QStringLiteral("up_num"));
    if (count.isValid() && !count.isNull())
        p.UpNum = count.toString();
    self->update({infoId});
    // This controller listens for the same kind of event, so its own like also leads to a fresh
    // load of the post.
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicLike, QStringLiteral("1"), id));
    feedback().toast(now ? QStringLiteral("点赞成功") : QStringLiteral("取消点赞"), ToastKind::Success);
    co_return true;
}

QCoro::Task<bool> DynamicPreviewController::doFavorite() {
    if (_wishing || !_post)
        co_return false;
    const QPointer<DynamicPreviewController> self(this);
    _wishing = true;
    const std::optional<QVariant> answer = co_await ApiService::instance().doFavoriteDynamic(did);
    if (!self)
        co_return false;
    self->_wishing = false;
    if (!answer || !self->_post)
        co_return false;
    DynamicListModel& p = *self->_post;
    const bool now = ValueUtil::orEmpty(p.wish_on) != u"on";
    p.wish_on = now ? QStringLiteral("on") : QString();
    // The answer's content is not read here, so the count is stepped locally by one in the
    // direction of the change.
    p.wishNum = counts::stepped(p.wishNum, now ? 1 : -1);
    self->update({infoId});
    feedback().toast(now ? QStringLiteral("收藏成功") : QStringLiteral("取消收藏"), ToastKind::Success);
    co_return true;
}

QCoro::Task<bool> DynamicPreviewController::doFollow() {
    if (_following || !_post)
        co_return false;
    const QPointer<DynamicPreviewController> self(this);
    _following = true;
    const std::optional<bool> ok =
        co_await ApiService::instance().doFollowPainter(ValueUtil::orEmpty(_post->mbr_id));
    if (!self)
        co_return false;
    self->_following = false;
    // An answer of false is treated like a missing one: the follow state stays as it was and no
    // event goes out.
    if (!ok || !*ok || !self->_post)
        co_return false;
    DynamicListModel& p = *self->_post;
    // A missing value counts as not followed, so the first follow turns it into "1". The event
    // carries this new state.
    const QString now =
        ValueUtil::orEmpty(p.mbr_IsFollow) == u"1" ? QStringLiteral("0") : QStringLiteral("1");
    p.mbr_IsFollow = now;
    self->update({infoId});
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::painterFollow, now));
    feedback().toast(now == u"1" ? QStringLiteral("关注成功") : QStringLiteral("取消关注"),
                     ToastKind::Success);
    co_return true;
}

QCoro::Task<bool> DynamicPreviewController::doDeleteDynamic() {
    if (_deleting)
        co_return false;
    const QPointer<DynamicPreviewController> self(this);
    _deleting = true;
    // The id is copied because the event below is sent even if the controller has gone during the
    // request, so that other pages still learn of the deletion.
    const QString id = did;
    const std::optional<bool> ok = co_await ApiService::instance().doDeleteDynamic(id);
    if (self)
        self->_deleting = false;
    // A refused delete leaves the post where it is; the request layer has shown why.
    if (!ok || !*ok)
        co_return false;
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicDelete, QStringLiteral("1"), id));
    co_return true;
}

} // namespace kavri

#include "moc_dynamic_preview_controller.cpp"
