#pragma once
// What is said about one crowdfunding campaign, in three tabs: the initiator's progress updates,
// the open discussion (comments with replies, likes and voice clips) and the backers' reviews.
// Every controller is registered under its class name, the campaign id and the time tag, so two
// copies of the page for different campaigns keep their own lists.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/comments_list_model.h"
#include "kavri_app/models/crowd_reviews.h"
#include "kavri_app/models/dynamic_list_model.h"

#include <QCoro/QCoroTask>
#include <QVariantList>
#include <optional>

namespace kavri {

struct RouteInfo;

// "CrowdCommentLogic" + id + timeTag: the tag of one page's controller of that class.
QString crowdCommunicationTag(const char* className, const QString& id, const QString& timeTag);

class CrowdDynamicState final : public PagingState<DynamicListModel> {};

// The campaign's progress updates, ten at a time.
class CrowdDynamicLogic final : public PagingController<DynamicListModel, CrowdDynamicState> {
    Q_OBJECT
public:
    explicit CrowdDynamicLogic(QString id) : _id(std::move(id)) {}
    void onInit() override;
    // The update went: it leaves the list by its id (a refresh may have moved it) and the total
    // goes down by one (a total that is no number counts as 1).
    void onDeleteDynamic(const QString& postId);
    // A like the server took: the kept item follows, so a row built again shows it.
    void onLiked(const QString& postId);

protected:
    std::unique_ptr<CrowdDynamicState> getState() override;
    QCoro::Task<std::optional<PagingData<DynamicListModel>>> loadData() override;

private:
    QString _id;
};

class CrowdCommentState final : public PagingState<CommentsListModel> {};

// The discussion, newest first.
class CrowdCommentLogic final : public PagingController<CommentsListModel, CrowdCommentState> {
    Q_OBJECT
public:
    explicit CrowdCommentLogic(QString id) : _id(std::move(id)) {}
    void onInit() override;
    const QString& sort() const { return _sort; }
    // A like the server took, on a comment or one of its shown replies.
    void onLiked(const QString& rid);

protected:
    std::unique_ptr<CrowdCommentState> getState() override;
    QCoro::Task<std::optional<PagingData<CommentsListModel>>> loadData() override;

private:
    QString _id;
    QString _sort = QStringLiteral("new");
};

class CrowdReviewState final : public PagingState<CrowdReviews> {};

// The backers' reviews of their rewards.
class CrowdReviewLogic final : public PagingController<CrowdReviews, CrowdReviewState> {
    Q_OBJECT
public:
    explicit CrowdReviewLogic(QString id) : _id(std::move(id)) {}
    void onInit() override;

protected:
    std::unique_ptr<CrowdReviewState> getState() override;
    QCoro::Task<std::optional<PagingData<CrowdReviews>>> loadData() override;

private:
    QString _id;
};

class CrowdProjectCommunicationLogic final : public Controller {
    Q_OBJECT
public:
    CrowdProjectCommunicationLogic(QString id, QString timeTag, int index);
    // The page's four controllers, registered lazily in the route's scope.
    static void registerFor(const RouteInfo& route);
    void onInit() override;

    const QString& id() const { return _id; }
    const QString& timeTag() const { return _timeTag; }
    int tab() const { return _tab; }
    void setTab(int index);

    // The campaign's initiator, read from the campaign once: until then the discussion waits,
    // since its cards mark the initiator's replies and give the initiator the author's rights.
    bool initiatorKnown() const { return _initiatorKnown; }
    const QString& initiatorId() const { return _initiatorId; }
    bool isInitiator() const;

    CrowdDynamicLogic* dynamics() const;
    CrowdCommentLogic* comments() const;
    CrowdReviewLogic* reviews() const;

    // A comment, or a reply to `rid`; nothing goes out when it is empty ("内容多一点~") or its
    // voice clip did not upload (the text comes back in the input). Whatever the server answered
    // the discussion then reloads from page 1.
    QCoro::Task<bool> doComment(QVariantList mentions, QString content, std::optional<QString> voicePath,
                                QString rid = {});
    QCoro::Task<bool> doLikeComment(QString rid);
    // The initiator deletes any comment as the content's author, everyone else only his own.
    QCoro::Task<bool> doDeleteComment(QString rid);
    QCoro::Task<bool> doLike(QString postId);
    QCoro::Task<bool> doDeleteDynamic(QString postId);

private:
    QCoro::Task<void> loadInitiator();

    QString _id;
    QString _timeTag;
    int _tab = 0;
    bool _initiatorKnown = false;
    QString _initiatorId;
};

} // namespace kavri
