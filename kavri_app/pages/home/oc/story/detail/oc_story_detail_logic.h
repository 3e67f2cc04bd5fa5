#pragma once
// "/oc/story/detail": one story of an OC with its place in the series, its like and its comments.
// The page steps to the previous or next story in place; the comment list follows the step, and a
// story that cannot be loaded closes the page. Likes, comments and deletions show only once the
// server took them.
#include "kavri_app/component/util/comment_actions.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/oc_story_detail_model.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace kavri {

class CommentLogic;

class OCStoryDetailLogic final : public Controller {
    Q_OBJECT
public:
    explicit OCStoryDetailLogic(const RouteInfo& route = {});
    // One per copy of the page: the story it opened with and the page's time tag.
    static QString tagFor(const RouteInfo& route);
    static inline const QList<std::pair<QString, QString>> sorts{
        {QStringLiteral("热门"), QStringLiteral("hot")},
        {QStringLiteral("最新"), QStringLiteral("new")},
        {QStringLiteral("最早"), QStringLiteral("onold")}};

    void onInit() override;

    const QString& id() const { return _id; }
    const QString& timeTag() const { return _timeTag; }
    const QString& tagName() const { return _tagName; }
    const std::optional<OcStoryDetailModel>& story() const { return _story; }
    qint64 likeCount() const { return _likeCount; }
    bool isLiked() const { return _isLiked; }
    bool isAuthor() const;
    CommentLogic* comments() const;

    QCoro::Task<void> loadData(bool showLoad = false);
    // The previous or next story: the page shows it and the comments follow.
    void setID(const QString& id);
    // The series steps: nothing for an id that is empty, "null" or "0".
    static bool canStepTo(const std::optional<QString>& id);
    QCoro::Task<bool> ocStoryLike();
    // Posts what the comment sheet handed over (a reply when `rid` is set); the comments reload
    // once the server took it.
    QCoro::Task<bool> doComment(CommentDraft draft, QString rid = {});
    QCoro::Task<bool> doDeleteComment(QString rid);
    QCoro::Task<bool> doLikeComment(QString rid);
    QCoro::Task<bool> ocStoryDelete();
    // The edit hand-over: "/publish/story" with the story's texts and id.
    QString editRoute() const;
    QVariantMap editArguments() const;

Q_SIGNALS:
    void leave();

private:
    void leaveOnce();
    void reloadComments();

    QString _id;
    QString _timeTag;
    QString _tagName;
    std::optional<OcStoryDetailModel> _story;
    qint64 _likeCount = 0;
    bool _isLiked = false;
    bool _liking = false;
    bool _left = false;
    quint64 _loads = 0;
};

} // namespace kavri
