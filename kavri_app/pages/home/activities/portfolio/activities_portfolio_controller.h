#pragma once
// One entry of an activity: the entry with the member's like, favourite, vote and follow, its
// visibility and deletion for its author, and its two lists (the comments, the activity's other
// entries), registered under the entry id, the activity id and the opening's time tag.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/component/util/comment_actions.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/activity_portfolio_detail_model.h"
#include "kavri_app/models/activity_portfolio_model.h"
#include "kavri_app/models/comments_list_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace kavri {

class ActivitiesPortfolioCommentsState final : public PagingState<CommentsListModel> {};
class ActivitiesPortfolioRecommendState final : public PagingState<ActivityPortfolioModel> {};

// The entry's comments ("GETCOMMENTS" of kind "activities"), "hot" or "new".
class ActivitiesPortfolioCommentsController final
    : public PagingController<CommentsListModel, ActivitiesPortfolioCommentsState> {
    Q_OBJECT
public:
    explicit ActivitiesPortfolioCommentsController(QVariantMap query = {});
    const QVariantMap& query() const { return _query; } // "did", "sort"
    // The next load sends this order.
    void setSort(const QString& sort) { _query.insert(QStringLiteral("sort"), sort); }
    const std::optional<PagingData<CommentsListModel>>& lastPage() const { return _lastPage; }

    void onInit() override;
    void onClose() override;
    void onEvent(const EventbusEntity& e);

protected:
    std::unique_ptr<ActivitiesPortfolioCommentsState> getState() override;
    QCoro::Task<std::optional<PagingData<CommentsListModel>>> loadData() override;

private:
    QVariantMap _query;
    std::optional<PagingData<CommentsListModel>> _lastPage;

    EventSubscription _bus;
};

// The activity's entries ("GETGAMEPRODUCTSLIST"), "hot" or "new"; the list asks for its first page.
class ActivitiesPortfolioRecommendController final
    : public PagingController<ActivityPortfolioModel, ActivitiesPortfolioRecommendState> {
    Q_OBJECT
public:
    explicit ActivitiesPortfolioRecommendController(QVariantMap query = {});
    const QVariantMap& query() const { return _query; } // "did" (the activity), "sort"
    // The next load sends this order.
    void setSort(const QString& sort) { _query.insert(QStringLiteral("sort"), sort); }
    const std::optional<PagingData<ActivityPortfolioModel>>& lastPage() const { return _lastPage; }

protected:
    std::unique_ptr<ActivitiesPortfolioRecommendState> getState() override;
    QCoro::Task<std::optional<PagingData<ActivityPortfolioModel>>> loadData() override;

private:
    QVariantMap _query;
    std::optional<PagingData<ActivityPortfolioModel>> _lastPage;
};

class ActivitiesPortfolioController final : public Controller {
    Q_OBJECT
public:
    // The update id of a like's or a favourite's answer: only the bottom bar shows them, and the
    // pictures and text the reader has in view are not built anew.
    static inline const QString kBar = QStringLiteral("bar");

    ActivitiesPortfolioController(QString entryId, QString activityId, QString timeTag);
    static std::unique_ptr<ActivitiesPortfolioController> fromRoute(const RouteInfo& route);
    // "ActivitiesPortfolioController" + "pid" + the time tag; a route opened without one has its
    // route's own, which the binding and the page share.
    static QString tagFor(const RouteInfo& route);
    static QString timeTagOf(const RouteInfo& route);

    const QString pid;
    const QString aid;
    const QString timeTag;
    const std::optional<ActivityPortfolioDetailModel>& detail() const { return _detail; }
    const QStringList& tabTitles() const { return _tabTitles; }
    int currentTab() const { return _currentTab; }
    const QString& sortComments() const { return _sortComments; }
    const QString& sortRecommend() const { return _sortRecommend; }
    int loads() const { return _loads; }

    QString commentsTag() const;
    QString recommendTag() const;
    ActivitiesPortfolioCommentsController* comments() const;
    ActivitiesPortfolioRecommendController* recommend() const;

    // The signed-in member wrote the entry.
    bool isAuthor() const;
    // The vote row shows while the activity has voting and is in stage "2" or "3".
    bool showsVote() const;
    bool hasVoted() const;
    // The pictures shown: the list copies, or the full ones where the first list copy is missing.
    QStringList shownImages() const;
    QStringList fullImages() const;

    void onInit() override;
    void onClose() override;
    QCoro::Task<void> pullData();
    void setTab(int index);

    // Each changes the entry only once the server said yes.
    QCoro::Task<bool> doLike();
    // The favourite entry id when the entry is now favourited, else "".
    QCoro::Task<QString> doFavorite();
    QCoro::Task<bool> moveFavoriteGroup(QString folderId, QString entryId);
    QCoro::Task<bool> gameProductsVote();
    QCoro::Task<bool> doFollow();
    QCoro::Task<bool> visible(QString viewType);
    QCoro::Task<bool> deleteEntry();

    // A comment, or a reply to `rid`: refused with "内容多一点~" without text or mentions (a
    // clip alone is not enough, and nothing is uploaded then).
    QCoro::Task<bool> doComment(CommentDraft draft, QString rid = {});
    QCoro::Task<bool> doTopComment(QString rid, QString value);
    QCoro::Task<bool> doDeleteComment(QString rid);
    QCoro::Task<bool> doLikeComment(QString rid);
    void setSortComments(const QString& value);
    void setSortRecommend(const QString& value);

private:
    std::optional<ActivityPortfolioDetailModel> _detail;
    QStringList _tabTitles{QStringLiteral("评论"), QStringLiteral("相关推荐")};
    int _currentTab = 0;
    QString _sortComments = QStringLiteral("hot");
    QString _sortRecommend = QStringLiteral("hot");

    QCoro::Task<void> start();
    void onEvent(const EventbusEntity& e);
    int _loads = 0;
    quint64 _generation = 0;
    bool _voting = false;
    EventSubscription _bus;
};

} // namespace kavri
