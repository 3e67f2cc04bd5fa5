#pragma once
// One activity: its detail, the tabs it has, its clock-in periods judged by the server's clock,
// the sticker rewards, its web page, the submit actions and the two entry lists (all entries and
// the member's own), each registered under the activity id and the opening's time tag, so two
// openings of one activity keep separate lists.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/activity_detail_model.h"
#include "kavri_app/models/dynamic_list_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace kavri {

class ActivitiesDetailState final : public PagingState<DynamicListModel> {};

// The entries of an activity ("GAMESDYNAMIC"): "id", "sort", "checkInNo" (null until a period
// was picked, then the period's number or "") and "isMine".
class ActivitiesDetailTabPageController final
    : public PagingController<DynamicListModel, ActivitiesDetailState> {
    Q_OBJECT
public:
    explicit ActivitiesDetailTabPageController(QVariantMap query = {});
    const QVariantMap& query() const { return _query; }

    // Each stores its filter and reloads from page 1.
    QCoro::Task<void> setParam(QString sort);
    QCoro::Task<void> setId(QString checkInNo);
    // The filters the next page is asked with.
    QVariantMap filters() const;

protected:
    std::unique_ptr<ActivitiesDetailState> getState() override;
    QCoro::Task<std::optional<PagingData<DynamicListModel>>> loadData() override;

private:
    QVariantMap _query;
};

// The activity's web page address: "urlDetail" with "id", the session id (only for the service's
// own https hosts) and "time" added to its query; none unless it is an http or https address.
std::optional<QString> activityWebAddress(const QString& urlDetail, const QString& activityId,
                                          const QString& sessionId, qint64 nowMs);
// Whether the address is https on one of the service's own hosts (API, web site, share pages,
// pictures).
bool isOwnSecureHost(const QString& address);

class ActivitiesDetailController final : public Controller {
    Q_OBJECT
public:
    ActivitiesDetailController(QString activityId, QString fromPage, QString timeTag);
    static std::unique_ptr<ActivitiesDetailController> fromRoute(const RouteInfo& route);
    // "ActivitiesDetailController" + "apid" + the time tag; a route opened without one has its
    // route's own, which the binding and the page share.
    static QString tagFor(const RouteInfo& route);
    static QString timeTagOf(const RouteInfo& route);

    const QString aid;
    const QString fromPage;
    const QString timeTag;
    int initialTab() const { return fromPage == u"activitieDetail" ? 1 : 0; }
    const QStringList& tabLabels() const { return _tabLabels; }
    int currentTab() const { return _currentTab; }
    const std::optional<ActivityDetailModel>& detail() const { return _detail; }
    const std::optional<PeriodInfo>& currentPeriod() const { return _currentPeriod; }
    const std::optional<PeriodInfo>& selectedPeriod() const { return _selectedPeriod; }
    int periodIndex() const {
        return _periodIndex;
    } // where the period selector starts: the current period, else the first
    const QString& sort() const { return _sort; }
    int loads() const { return _loads; }

    QString listTag() const;
    QString mineListTag() const;
    ActivitiesDetailTabPageController* entries() const;
    ActivitiesDetailTabPageController* mineEntries() const;

    void onInit() override;
    void onClose() override;
    QCoro::Task<void> pullData();

    // The current period: the first whose start < current < end, by the server's timestamps.
    static std::optional<int> currentPeriodIndex(const QList<PeriodInfo>& periods);
    // The tab labels for a detail (none: not loaded).
    static QStringList tabsFor(const std::optional<ActivityDetailModel>& detail);
    void setTab(int index);

    // Answers whether the sticker was claimed.
    QCoro::Task<bool> receiveSticker(QString stickerId);
    void setSort(const QString& key);
    // Picks the period at `index` of "Periods"; picking the selected one again clears the pick.
    void setCurrentPeriod(int index);

    // The submit area and what its buttons open.
    bool showsSubmit() const;
    bool isClockIn() const;
    bool showsMakeUp() const;
    bool makeUpAvailable() const;
    bool showsClockInSubmit() const;
    bool offersChooser() const; // "GroupId" "unlimited": posts and works alike
    QString worksFormRoute() const;
    QString clockInRoute() const;
    QString makeUpRoute() const;
    QVariantMap postFormArguments() const;
    // Opens the web page in the browser; false when nothing could be opened.
    bool openWebPage();

private:
    QStringList _tabLabels{QStringLiteral("赛事详情"), QStringLiteral("参赛作品")};
    int _currentTab = 0;
    std::optional<ActivityDetailModel> _detail;
    std::optional<PeriodInfo> _currentPeriod;
    std::optional<PeriodInfo> _selectedPeriod;
    int _periodIndex = 0;
    QString _sort = QStringLiteral("hot");

    QCoro::Task<void> start();
    void onEvent(const EventbusEntity& e);
    int _loads = 0;
    quint64 _generation = 0;
    EventSubscription _bus;
};

} // namespace kavri
