#pragma once
// The community feed of the home section: the page logic (announcements, followed topics,
// the column mode, the daily pop-up, the actions of the feed cards) and one paged list per
// feed kind ("new", "hot", "follow") that keeps itself in step with the event bus.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/base/single_flight.h"
#include "kavri_app/component/util/like_counts.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/adwords_info.h"
#include "kavri_app/models/dynamic_list_model.h"
#include "kavri_app/models/topic_list_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <optional>

namespace kavri {

class DynamicHomeLogic final : public Controller {
    Q_OBJECT
public:
    DynamicHomeLogic();
    ~DynamicHomeLogic() override;

    const QStringList tabTitles{QStringLiteral("最新"), QStringLiteral("推荐"), QStringLiteral("关注")};
    // The feed kinds of the tabs, in the same order.
    static const QStringList& kinds();
    int currentTab() const { return _currentTab; }
    const std::optional<QList<AdwordsInfo>>& announcements() const {
        return _announcements;
    } // "index-topmar" in state "2"
    const std::optional<QList<TopicListModel>>& followTopics() const { return _followTopics; }
    bool isSingle() const { return _isSingle; }
    bool showTagRed() const { return _showTagRed; }
    bool started() const { return _started; }
    int topicLoads() const { return _topicLoads; } // reloads of the followed topics on their way
    int popRuns() const { return _popRuns; }
    // True once the first fetches are done and the pop-up has been started.

    void onInit() override;
    void onClose() override;

    QCoro::Task<void> pullMyFollowData();
    QCoro::Task<void> getAdwordsList();
    void followClean(int index);
    void setTagRed(bool on);
    void setSingle(bool single);
    // Moves the tab row ("tab" followers rebuild).
    void setTab(int index);

    // The feed cards' actions. A like answers whether the server took it (the card moves its
    // heart only then); a delete emits its event only when the server agreed.
    QCoro::Task<bool> doLike(QString id, QString orderBy);
    QCoro::Task<void> doTop(QString id, QString value);
    QCoro::Task<void> hideGoodsDynamic();
    QCoro::Task<bool> doDeleteDynamic(QString id);

    // The daily pop-up: at most one per start, three per calendar day from the groups
    // "index", "index2" and "index3".
    QCoro::Task<void> homePop();
    // Counts the pop-up runs that have ended (shown or not), for whoever waits on one.
    // Shows the pop-up and finishes when it has closed; the view layer (or a test) plugs it in.
    using PopPresenter = std::function<QCoro::Task<void>(AdwordsInfo)>;
    static void setPopPresenter(PopPresenter presenter);

private:
    int _currentTab = 0;
    std::optional<QList<AdwordsInfo>> _announcements;
    std::optional<QList<TopicListModel>> _followTopics;
    bool _isSingle = true;
    bool _showTagRed = true;
    bool _started = false;
    int _topicLoads = 0;
    int _popRuns = 0;
    QCoro::Task<void> start();
    QCoro::Task<void> popSteps();
    void onEvent(const EventbusEntity& e);
    EventSubscription _bus;
};

class DynamicHomeListState final : public PagingState<DynamicListModel> {};

class DynamicHomeListLogic final : public PagingController<DynamicListModel, DynamicHomeListState> {
    Q_OBJECT
public:
    explicit DynamicHomeListLogic(QString orderBy);
    static QString tagFor(const QString& orderBy) {
        return QStringLiteral("DynamicHomeListLogic_") + orderBy;
    }

    const QString orderby;

    void onInit() override;
    void onClose() override;
    // Single flight: a refresh asked for while one runs waits for that one; no second
    // request is sent and none is queued. A refresh that throws fails for everyone waiting on
    // it and leaves the way open for the next one.
    QCoro::Task<void> refreshData();
    bool isRefreshing() const { return _refresh.running(); }
    bool isSubscribed() const { return _bus.isActive(); }

protected:
    std::unique_ptr<DynamicHomeListState> getState() override;
    QCoro::Task<std::optional<PagingData<DynamicListModel>>> loadData() override;

private:
    void onEvent(const EventbusEntity& e);
    DynamicListModel* find(const QString& id);
    QCoro::Task<void> refreshAndFollow();
    SingleFlight _refresh;
    EventSubscription _bus;
};

} // namespace kavri
