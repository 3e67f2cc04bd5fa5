/*
 * Runs the page of one OC story: loading it, stepping through its series, liking, commenting and
 * deleting. The current _id drives the requests, and setID() changes it before starting a new load
 * and pointing the comment list at the same story. Requests are coroutines that can outlive the
 * page, so they hold a QPointer to it and test that before touching members. Like and delete
 * results are also sent over the event bus with the story id taken before the request. A failed
 * load or a finished deletion ends in leaveOnce().
 */
#include "kavri_app/pages/home/oc/story/detail/oc_story_detail_logic.h"

#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/pages/home/oc/story/detail/comment_logic.h"
#include "kavri_app/service/api_service_oc.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>
#include <QPointer>

namespace kavri {

OCStoryDetailLogic::OCStoryDetailLogic(const RouteInfo& route)
    : _id(routeParameter(route, QStringLiteral("id"))),
      _timeTag(routeParameter(route, QStringLiteral("timeTag"))),
      _tagName(routeParameter(route, QStringLiteral("tagName"))) {}

QString OCStoryDetailLogic::tagFor(const RouteInfo& route) {
    return QStringLiteral("OCStoryDetailLogic") + routeParameter(route, QStringLiteral("id")) +
           routeParameter(route, QStringLiteral("timeTag"));
}

void OCStoryDetailLogic::onInit() {
    spawn(loadData(false));
}

// False until the story has loaded. The uid test matters when nobody is signed in: a story without
// a MemberId would otherwise match, as both sides would be empty.
bool OCStoryDetailLogic::isAuthor() const {
    const QString uid = cards::signedInUid();
    return _story && !uid.isEmpty() && ValueUtil::orEmpty(_story->MemberId) == uid;
}

// Looked up by the time tag on each call and may be null, which the callers here check.
CommentLogic* OCStoryDetailLogic::comments() const {
    return di().find<CommentLogic>(CommentLogic::tagFor(_timeTag));
}

// exchange() returns the old flag, so leave() is emitted for the first call only, even if a failed
// load and a deletion both ask to close.
void OCStoryDetailLogic::leaveOnce() {
    if (std::exchange(_left, true))
        return;
    Q_EMIT leave();
}

// Loads the story of the current _id. The number taken here tells a late answer from the newest
// one: stepping to B and then C starts loads 2 and 3, and if B answers last, 2 no longer equals
// _loads. B is then dropped, and a failure of B does not close the page that shows C.
QCoro::Task<void> OCStoryDetailLogic::loadData(bool showLoad) {
    QPointer<OCStoryDetailLogic> self(this);
    const quint64 load = ++_loads;
    if (showLoad)
        feedback().showLoading(QString());
    auto pending = ocApi().ocStoryDetail(_id);
    // The loading view is dismissed before the checks below, so a load that opened it also closes
    // it when it was overtaken or the page is gone.
    std::optional<OcStoryDetailModel> loaded = co_await std::move(pending);
    if (showLoad)
        feedback().dismissLoading();
    // A newer step overtook this load: the story it asked for is the one that shows.
    if (!self || load != self->_loads)
        co_return;
    if (!loaded) {
        feedback().toast(QStringLiteral("当前故事不存在或者故事被删除"));
        self->leaveOnce();
        co_return;
    }
    self->_story = std::move(loaded);
    // The tag may be empty or the literal text "null"; the name from the route or the last story
    // then stays.
    const QString tag = ValueUtil::orEmpty(self->_story->OCTag);
    if (!tag.isEmpty() && tag != QLatin1String("null"))
        self->_tagName = tag;
    self->_isLiked = ValueUtil::orEmpty(self->_story->IsMeLiked) == QLatin1String("1");
    bool numeric = false;
    // The count arrives as text: "12" gives 12, while a missing or non-numeric value gives 0.
    const qint64 count = self->_story->UpNum.value_or(QStringLiteral("0")).toLongLong(&numeric);
    self->_likeCount = numeric ? count : 0;
    self->update();
}

bool OCStoryDetailLogic::canStepTo(const std::optional<QString>& id) {
    const QString v = id.value_or(QString());
    return !v.isEmpty() && v != QLatin1String("null") && v != QLatin1String("0");
}

// _id must change first, because loadData() reads it when it builds the request. The old story
// stays in _story until the new one arrives.
void OCStoryDetailLogic::setID(const QString& id) {
    _id = id;
    spawn(loadData(true));
    if (CommentLogic* list = comments())
        list->setPid(id);
    else
        qDebug().noquote() << QStringLiteral("故事评论列表不存在: ") + CommentLogic::tagFor(_timeTag);
}

void OCStoryDetailLogic::reloadComments() {
    if (CommentLogic* list = comments())
        spawn(list->refreshData());
    else
        qDebug().noquote() << QStringLiteral("故事评论列表不存在: ") + CommentLogic::tagFor(_timeTag);
}

// Refused while another like is on its way or before a story has loaded. _liking is released as
// soon as the answer is in, also on failure, so the member can try again.
QCoro::Task<bool> OCStoryDetailLogic::ocStoryLike() {
    if (_liking || !_story)
        co_return false;
    QPointer<OCStoryDetailLogic> self(this);
    const QString id = _id;
    _liking = true;
    auto pending = ocApi().ocStoryLike(id);
    const std::optional<QVariant> answer = co_await std::move(pending);
    if (self)
        self->_liking = false;
    if (!answer)
        co_return false;
    bool liked = true;
    // The state flips only if the page still shows the story that was liked; after a step, the
    // count belongs to another one. A liked story with 5 becomes not liked with 4, and the count
    // stops at 0.
    if (self && self->_id == id) {
        self->_likeCount = std::max<qint64>(0, self->_likeCount + (self->_isLiked ? -1 : 1));
        self->_isLiked = !self->_isLiked;
        liked = self->_isLiked;
        self->update();
    }
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::storyDetailLike,
                                                      liked ? QStringLiteral("1") : QStringLiteral("0"), id));
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::notDynamicLike, QString(), id));
    co_return true;
}

// `draft` and `rid` are taken by value because the coroutine may still need them after the
// caller's own objects are gone.
QCoro::Task<bool> OCStoryDetailLogic::doComment(CommentDraft draft, QString rid) {
    QPointer<OCStoryDetailLogic> self(this);
    auto pending = postComment(CommentTarget{_id, rid, QStringLiteral("ocStory")}, std::move(draft));
    const bool posted = co_await std::move(pending);
    if (posted && self)
        self->reloadComments();
    co_return posted;
}

QCoro::Task<bool> OCStoryDetailLogic::doDeleteComment(QString rid) {
    QPointer<OCStoryDetailLogic> self(this);
    // The story's author removes any comment under it as the author, own comments included.
    auto pending = deleteComment(rid, isAuthor());
    const bool done = co_await std::move(pending);
    if (done && self)
        self->reloadComments();
    co_return done;
}

QCoro::Task<bool> OCStoryDetailLogic::doLikeComment(QString rid) {
    return likeComment(rid, rid);
}

// The event and the toast go out even when the page was closed during the wait, since the deletion
// has happened either way; only leaving needs the page. A missing answer counts as not deleted.
QCoro::Task<bool> OCStoryDetailLogic::ocStoryDelete() {
    QPointer<OCStoryDetailLogic> self(this);
    const QString id = _id;
    auto pending = ocApi().ocStoryDelete(id);
    const bool done = (co_await std::move(pending)).value_or(false);
    if (!done)
        co_return false;
    EventBusUtils::instance().emit(
        EventbusEntity::of(EventKind::storyManagementDelete, QStringLiteral("0"), id));
    feedback().toast(QStringLiteral("删除成功"), ToastKind::Success);
    if (self)
        self->leaveOnce();
    co_return true;
}

// The name is the current tag name. Before the story has loaded, the OC id is empty, as are the
// texts in editArguments().
QString OCStoryDetailLogic::editRoute() const {
    return routeText(QStringLiteral("/publish/story"),
                     {{QStringLiteral("name"), _tagName},
                      {QStringLiteral("ocID"), _story ? ValueUtil::orEmpty(_story->OCid) : QString()}});
}

QVariantMap OCStoryDetailLogic::editArguments() const {
    return {{QStringLiteral("title"), _story ? ValueUtil::orEmpty(_story->Title) : QString()},
            {QStringLiteral("contents"), _story ? ValueUtil::orEmpty(_story->Contents) : QString()},
            {QStringLiteral("id"), _story ? ValueUtil::orEmpty(_story->id) : QString()}};
}

} // namespace kavri

#include "moc_oc_story_detail_logic.cpp"
