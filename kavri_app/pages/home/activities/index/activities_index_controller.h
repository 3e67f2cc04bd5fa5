#pragma once
// The activities tab of the home page: the official contests, three lists of which one shows at a
// time, and the topics' activities with their state and order drop-downs and the order's
// direction. The controllers and the four lists live as long as the home page; each list asks for
// its first page when it first shows.
#include "kavri_app/framework/core/controller.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kavri {

class ActivityLogic;

// One choice of a drop-down: the value sent and the label shown.
struct SelectorItem {
    QString value;
    QString label;
    bool operator==(const SelectorItem&) const = default;
};

class ActivitiesIndexController final : public Controller {
    Q_OBJECT
public:
    static constexpr const char* kOfficialAll = "activities-official-all";
    static constexpr const char* kOfficialDoing = "activities-official-doing";
    static constexpr const char* kOfficialOver = "activities-official-over";
    static constexpr const char* kCommunity = "community_activity";
    // The official lists' tags by sub-list index: all, running, ended.
    static QString officialTag(int index);

    const QStringList tabLabels{QStringLiteral("官方赛事"), QStringLiteral("社区活动")};
    int currentTab() const { return _currentTab; }

    void onInit() override;
    void setTab(int index);

private:
    int _currentTab = 0;
};

class OfficialActivityLogic final : public Controller {
    Q_OBJECT
public:
    int index() const { return _index; } // 0 all, 1 running, 2 ended
    void setIndex(int value);

private:
    int _index = 0;
};

class CommunityActivityLogic final : public Controller {
    Q_OBJECT
public:
    const SelectorItem& state() const { return _state; }
    const SelectorItem& sort() const { return _sort; }
    const QString& sortBy() const { return _sortBy; }
    bool stateOpen() const { return _stateOpen; }
    bool sortOpen() const { return _sortOpen; }
    const QList<SelectorItem> stateItems{{QStringLiteral("all"), QStringLiteral("全部")},
                                         {QStringLiteral("doing"), QStringLiteral("进行中")},
                                         {QStringLiteral("over"), QStringLiteral("已结束")}};
    const QList<SelectorItem> sortItems{{QStringLiteral("new"), QStringLiteral("发布时间")},
                                        {QStringLiteral("hot"), QStringLiteral("热门排序")}};

    // Opening one menu closes the other.
    void setStateOpen();
    void setSortOpen();
    // Each choice closes its menu and reloads the list from page 1, also when it was chosen already.
    void setState(const SelectorItem& item);
    void setSort(const SelectorItem& item);
    // Flips the direction between "desc" and "asc", closes both menus and reloads.
    void setSortBy();

private:
    SelectorItem _state{QStringLiteral("all"), QStringLiteral("全部")};
    SelectorItem _sort{QStringLiteral("new"), QStringLiteral("发布时间")};
    QString _sortBy = QStringLiteral("desc");
    bool _stateOpen = false;
    bool _sortOpen = false;

    ActivityLogic* list() const;
};

} // namespace kavri
