#pragma once
// One topic: its header, the viewer's role, follow and block, the tabs its kind has and the feeds
// under them (hot and new posts, works, and by kind OC stories, goods and activities). Every list
// is registered under its role, the topic id and the opening's time tag, so two openings of one
// topic keep separate lists; a list released while the page still asks for it is made again.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/dynamic_list_model.h"
#include "kavri_app/models/home_illustration_model.h"
#include "kavri_app/models/topic_detail_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace kavri {

class ActivityLogic;
class OCStoryLogic;
class PainterDetailGoodsController;

// How a like event changes one stored post of a list. `ownList`: the like was made in this list
// (its marker is the list's). Counts never drop below 0; a post not in the list is left alone.
// Answers whether the post was found.
bool applyLikeEvent(QList<DynamicListModel>& posts, const QString& postId, bool ownList);

class TopicDetailDynamicState final : public PagingState<DynamicListModel> {};

// The topic's posts ("GETCOMMUNITYSA", version 6) in one order; the hot and the new lists differ
// only in that order and in the marker their likes carry.
class TopicDetailDynamicController : public PagingController<DynamicListModel, TopicDetailDynamicState> {
    Q_OBJECT
public:
    TopicDetailDynamicController(QString orderBy, CurrentEventbus marker, QVariantMap filters);
    const QString orderBy;
    const CurrentEventbus marker;
    const QVariantMap& params() const { return _params; } // {"talkId"}

    void onInit() override;
    void onClose() override;
    QVariantMap filters() const;
    void onEvent(const EventbusEntity& e);

protected:
    QVariantMap _params;

    std::unique_ptr<TopicDetailDynamicState> getState() override;
    QCoro::Task<std::optional<PagingData<DynamicListModel>>> loadData() override;

private:
    EventSubscription _bus;
};

class TopicDetailDynamicHotController final : public TopicDetailDynamicController {
    Q_OBJECT
public:
    explicit TopicDetailDynamicHotController(QVariantMap filters = {});
};

class TopicDetailDynamicNewController final : public TopicDetailDynamicController {
    Q_OBJECT
public:
    explicit TopicDetailDynamicNewController(QVariantMap filters = {});
};

class TopicDetailPortfolioState final : public PagingState<HomeIllustrationModel> {};

// The topic's works ("TOPICPORTFOLIOS"): on page 1 the works the answer holds beyond its
// "row_count" lead as one carousel item.
class TopicDetailPortfolioController final
    : public PagingController<HomeIllustrationModel, TopicDetailPortfolioState> {
    Q_OBJECT
public:
    explicit TopicDetailPortfolioController(QVariantMap filters = {});
    const QVariantMap& params() const { return _params; } // {"talkId"}

    // Folds the leading works of page 1 into the carousel item.
    static void foldCarousel(PagingData<HomeIllustrationModel>& page);
    // Likes the work shown at `index`; its mark and count move once the server said yes.
    QCoro::Task<bool> doLike(QString id, int index);

protected:
    std::unique_ptr<TopicDetailPortfolioState> getState() override;
    QCoro::Task<std::optional<PagingData<HomeIllustrationModel>>> loadData() override;

private:
    QVariantMap _params;
};

class TopicDetailController final : public Controller {
    Q_OBJECT
public:
    // The update id the publish button follows when the cover's colour is worked out: nothing
    // else shows it, and building the header anew would drop what the reader has in view.
    static inline const QString kCoverColour = QStringLiteral("coverColour");

    TopicDetailController(QString topicId, QString timeTag, QString isNew);
    static std::unique_ptr<TopicDetailController> fromRoute(const RouteInfo& route);
    // "TopicDetailBinding" + "id" + the time tag; a route opened without one has its route's own.
    static QString tagFor(const RouteInfo& route);
    static QString timeTagOf(const RouteInfo& route);

    const QString tid;
    const QString timeTag;
    const QString isNew;
    const std::optional<TopicDetailModel>& topicModel() const { return _topicModel; }
    bool isOC() const { return _isOC; }
    const QStringList& tabTitles() const { return _tabTitles; }
    int currentPage() const { return _currentPage; }
    const std::optional<QColor>& bgColor() const { return _bgColor; }
    bool isOpen() const { return _isOpen; }
    const QString& actType() const { return _actType; }
    bool tabsMade() const { return _tabsMade; }
    int loads() const { return _loads; }

    // What the header says of the topic and the viewer.
    bool isSuper() const;
    bool isTeam() const;    // "isself" "1"
    bool isManager() const; // the manager's id is the signed-in member's
    // Only the team of a super or OC topic takes other members' posts out of it.
    bool canRemovePosts() const { return (isSuper() || _isOC) && isTeam(); }
    QString ocId() const;
    // "tName" without an OC topic's prefix up to its last "_".
    QString shownName() const;
    static QString shownNameOf(const QString& name, bool oc);
    // The first cover's address, when it is one (not empty, not the bare image host).
    std::optional<QString> coverAddress() const;
    // The argument map of the topic information editor.
    QVariantMap editArguments() const;

    QString hotTag() const;
    QString newTag() const;
    QString portfolioTag() const;
    QString goodsTag() const;
    QString activitiesTag() const;
    QString storyTag() const;
    TopicDetailDynamicHotController* hotList();
    TopicDetailDynamicNewController* newList();
    TopicDetailPortfolioController* portfolioList();
    PainterDetailGoodsController* goodsList();
    ActivityLogic* activityList();
    OCStoryLogic* storyList();

    void onInit() override;
    void onClose() override;
    QCoro::Task<void> pullTopicData(bool isInit = true);
    QCoro::Task<void> updateTopic();
    QCoro::Task<void> getBgColor();

    // The header's and the toolbar's follow button.
    QCoro::Task<bool> toggleFollow();
    QCoro::Task<bool> doFollow();
    QCoro::Task<bool> cancelFollow();
    QCoro::Task<bool> doBlackTopic();
    QCoro::Task<bool> cancelBlackTopic();
    void setOpen();
    void jumpToPage(int index);
    void onPageChanged(int index);

    // The feeds' actions; each answers whether the server said yes, and announces only then.
    QCoro::Task<bool> doLike(QString postId, CurrentEventbus marker);
    QCoro::Task<bool> doDeleteDynamic(QString postId);
    QCoro::Task<bool> deleteTopicDynamic(QString postId);
    QCoro::Task<bool> topicDeleteGoods(QString goodsId);
    QCoro::Task<bool> ocStoryLike(QString storyId);
    // "全部" all, "进行中" doing, "已结束" over.
    void setActType(const QString& label, const QString& state);

Q_SIGNALS:
    // The topic did not load: the page closes itself.
    void topicMissing();

private:
    std::optional<TopicDetailModel> _topicModel;
    bool _isOC = false;
    QStringList _tabTitles{QStringLiteral("推荐"), QStringLiteral("最新"), QStringLiteral("作品")};
    int _currentPage = 0;
    std::optional<QColor> _bgColor;
    bool _isOpen = false;
    QString _actType = QStringLiteral("全部");

    QCoro::Task<void> start();
    void registerFeeds();
    void registerKindLists();
    void onEvent(const EventbusEntity& e);
    bool _tabsMade = false;
    int _loads = 0;
    quint64 _generation = 0;
    EventSubscription _bus;
};

} // namespace kavri
