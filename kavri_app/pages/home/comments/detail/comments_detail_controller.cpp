/*
 * Loads the thread of one comment and keeps the latest answer as the state the rows are read from.
 * A load starts when the controller is ready and again on comment events from the bus; pullData
 * fetches, and takeAnswer replaces the stored thread and announces the change. A like also patches
 * the stored marks in place, while a delete leaves them alone. The row functions index into the
 * same stored thread, so a row number or reply pointer holds only until the next answer.
 */
#include "kavri_app/pages/home/comments/detail/comments_detail_controller.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/service/api_service_dynamic.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

namespace {

// A missing or empty mark counts as not liked, so it flips to "1".
QString flipped(const std::optional<QString>& mark) {
    return ValueUtil::orEmpty(mark) == u"1" ? QStringLiteral("0") : QStringLiteral("1");
}

} // namespace

CommentsDetailController::CommentsDetailController(const RouteInfo& route)
    : rid(routeParameter(route, QStringLiteral("id"))),
      fromType(routeParameter(route, QStringLiteral("fromType"))) {}

void CommentsDetailController::onInit() {
    // The handler captures this, so onClose has to cancel the subscription.
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) { onEvent(e); });
}

void CommentsDetailController::onReady() {
    spawn(pullData());
}

void CommentsDetailController::onClose() {
    _bus.cancel();
}

void CommentsDetailController::onEvent(const EventbusEntity& e) {
    if (e.isAnyOf({EventKind::dynamicComment, EventKind::commentLike, EventKind::commentDelete}))
        spawn(pullData());
}

QCoro::Task<void> CommentsDetailController::pullData() {
    const QPointer<CommentsDetailController> self(this);
    // An answer overtaken by a later load is dropped.
    const quint64 generation = ++_generation;
    // Two events in quick succession start loads 2 and 3; if answer 2 arrives last, 2 != 3 and it
    // is dropped, so the newer thread stays.
    std::optional<CommentsListModel> answer = co_await dynamicApi().getCommentsDetail(rid);
    if (!self || self->isClosed() || generation != self->_generation)
        co_return;
    self->takeAnswer(std::move(answer));
}

void CommentsDetailController::takeAnswer(std::optional<CommentsListModel> answer) {
    _comment = std::move(answer);
    ++_pulls;
    update();
}

CommentTarget CommentsDetailController::replyTarget(const QString& targetRid) const {
    return {_comment ? ValueUtil::orEmpty(_comment->proid) : QString(), targetRid,
            commentGroupIdFor(fromType)};
}

QCoro::Task<bool> CommentsDetailController::doLikeComment(QString id) {
    const QPointer<CommentsDetailController> self(this);
    const bool ok = co_await likeComment(id, id);
    // The controller may be gone after the wait; the caller still gets the result of the like, and
    // only the flip is skipped.
    if (!ok || !self || !self->_comment)
        co_return ok;
    CommentsListModel& c = *self->_comment;
    if (ValueUtil::orEmpty(c.rid) == id) {
        c.isUpReview = flipped(c.isUpReview);
    } else if (c.relist) {
        for (CommentsListReplyModel& r : *c.relist)
            if (ValueUtil::orEmpty(r.rid) == id)
                r.isUpReview = flipped(r.isUpReview);
    }
    co_return true;
}

QCoro::Task<bool> CommentsDetailController::doDeleteComment(QString id) {
    return deleteComment(std::move(id), false);
}

QString CommentsDetailController::complaintType(bool reply) const {
    return reply && fromType == u"story" ? QStringLiteral("story") : QStringLiteral("review");
}

int CommentsDetailController::rowCount() const {
    return 1 + int(_comment && _comment->relist ? _comment->relist->size() : 0);
}

// Row 0 is the thread comment and gives null. With 3 replies, row 3 gives the reply at index 2 and
// row 4 gives null.
const CommentsListReplyModel* CommentsDetailController::replyAt(int row) const {
    if (row < 1 || !_comment || !_comment->relist || row - 1 >= _comment->relist->size())
        return nullptr;
    return &_comment->relist->at(row - 1);
}

} // namespace kavri

#include "moc_comments_detail_controller.cpp"
