#pragma once
// The thread of one comment ("评论详情"): the comment with all its replies, and replying to,
// liking and deleting any of them. Opened from comment cards everywhere and from notifications;
// each opening has its own controller, tagged by the comment id and the opening's time tag.
// Every comment posted, liked or deleted anywhere loads the thread again.
#include "kavri_app/component/util/comment_actions.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/comments_list_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace kavri {

class CommentsDetailController final : public Controller {
    Q_OBJECT
public:
    // The route's "id" (the comment) and "fromType" (the kind of content it belongs to).
    explicit CommentsDetailController(const RouteInfo& route = {});

    const QString rid;
    const QString fromType;
    const std::optional<CommentsListModel>& comment() const { return _comment; }
    int pulls() const { return _pulls; } // answers so far (the page's first fill, tests and benchmarks)

    void onInit() override;
    void onReady() override;
    void onClose() override;

    QCoro::Task<void> pullData();
    // Shows the thread of an answer (none when it could not be read), counted as one more.
    void takeAnswer(std::optional<CommentsListModel> answer);
    // Where a reply to `targetRid` goes: the thread's content, of the kind of `fromType`.
    CommentTarget replyTarget(const QString& targetRid) const;
    // Likes the comment or reply `id`; on success its mark flips here at once (the event then
    // loads the thread again).
    QCoro::Task<bool> doLikeComment(QString id);
    QCoro::Task<bool> doDeleteComment(QString id);
    // The kind of a report of the thread comment ("review") or of a reply ("story" in a story's
    // thread, else "review").
    QString complaintType(bool reply) const;

    // The shown rows: the thread comment, then its replies in the server's order.
    int rowCount() const;
    const CommentsListReplyModel* replyAt(int row) const;

private:
    std::optional<CommentsListModel> _comment;

    void onEvent(const EventbusEntity& e);
    EventSubscription _bus;
    quint64 _generation = 0;
    int _pulls = 0;
};

} // namespace kavri
