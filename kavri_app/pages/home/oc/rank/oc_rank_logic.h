#pragma once
// The home page's OC tab: the popularity boards ("人气榜单") by day, month or all time, with the
// places of the member's own OCs and of the OCs the member follows on the same board, and the
// newest OCs ("最新入驻", a search list registered beside it under "newly").
//
// The day board pages by calendar day and the month board by calendar month, from their first
// board (13 October 2025, October 2025) up to the day the tab was opened; "today" is read once,
// from the clock, when the state is made. Only the current day's, the current month's and the
// all-time board offer votes.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/reward_board_top_model.h"
#include "kavri_app/models/reward_board_tops_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QStringList>
#include <optional>

namespace kavri {

// A board cut into its first three places and the rest.
struct RankBoardSplit {
    std::optional<RewardBoardTopsModel> top1, top2, top3;
    std::optional<QList<RewardBoardTopsModel>> restList;
};
RankBoardSplit splitRankBoard(const QList<RewardBoardTopsModel>& board);
// How many rows of the rest show: all when expanded, else two of a longer list.
qsizetype shownRestRows(qsizetype restSize, bool showAll);
// The expand button shows for more than two rows.
bool showsRankExpand(qsizetype restSize);

// The dates a month step lands on: the target month's same day, or its last day when it has
// fewer days.
QDateTime rankMonthStep(const QDateTime& from, int months);

struct OCRankState {
    explicit OCRankState(const QDateTime& now);
    QDateTime now;
    QDateTime monthlyDate;
    QDateTime dailyDate;
    RankBoardSplit board;
    QList<RewardBoardTopModel> mineList;
    QList<RewardBoardTopModel> followList;
    QStringList tabTitles{QStringLiteral("人气榜单"), QStringLiteral("最新入驻")};
    int rankType = 0;     // 0 the day board, 1 the month board, 3 the all-time board
    int mineRankType = 0; // 0 "我的OC", 1 "我的关注"
    bool showAll = false;

    bool isDailyEnd() const;
    bool isMonthlyEnd() const;
    bool isDailyStart() const;
    bool isMonthlyStart() const;
    QString dailyRankDateText() const;
    QString monthlyRankDateText() const;
    // "daily", "monthly" or "total", and the date it is asked for ("yyyyMMdd", "yyyyMM", "").
    QString topType() const;
    QString date() const;
    bool canVote() const;
};

class OCRankLogic final : public Controller {
    Q_OBJECT
public:
    // The update id of the member's own places (their OCs, the OCs they follow): only the section
    // under the board shows them, and the board's cards and vote buttons are not built anew.
    static inline const QString kMine = QStringLiteral("mine");

    static constexpr int kDailyStartYear = 2025;
    static constexpr int kDailyStartMonth = 10;
    static constexpr int kDailyStartDay = 13;

    void onInit() override;
    void onClose() override;

    const OCRankState& state() const { return *_state; }
    int currentTab() const { return _tab; }
    void setTab(int tab);
    // A board is asked for and has not come yet: the tab shows "处理中..." over it.
    bool isLoadingBoard() const { return _boardLoads != _boardAnswered; }

    // Reloads the board and both lists of places.
    void loadData();
    QCoro::Task<void> rewardBoardTops();
    QCoro::Task<void> mineFollowOCBoardTops();
    QCoro::Task<void> mineRewardBoardTop();

    void setRankType(int value);
    void decreaseDay();
    void increaseDay();
    void decreaseMonth();
    void increaseMonth();
    void setMineRank(int value);
    void setShowAll();

private:
    std::unique_ptr<OCRankState> _state;
    int _tab = 0;
    EventSubscription _events;
    quint64 _boardLoads = 0;
    quint64 _boardAnswered = 0;
    quint64 _mineLoads = 0;
    quint64 _followLoads = 0;
};

} // namespace kavri
