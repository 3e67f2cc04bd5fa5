/*
 * Holds the ranking page's choices and loads its three lists: the reward board, the followed OCs
 * and the user's own. A change of period first updates the view and then reloads all three for the
 * type and date the state derives, while bus events reload only what they affect. Each list has
 * its own load counter, so answers may arrive in any order and an outdated one is dropped.
 * Stepping through dates is bounded by a fixed first day and by the moment the state was created.
 */
#include "kavri_app/pages/home/oc/rank/oc_rank_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service_oc.h"

#include <QPointer>

namespace kavri {

namespace {

QDate rankFirstDay() {
    return QDate(OCRankLogic::kDailyStartYear, OCRankLogic::kDailyStartMonth, OCRankLogic::kDailyStartDay);
}

// The months of a date, counted from year 0, so two dates compare by month alone.
int rankMonthIndex(const QDate& d) {
    // January 2024 gives 2024 * 12 + 0 = 24288 and December 2023 gives 24287, so neighbouring
    // months differ by one across a year's end too.
    return d.year() * 12 + d.month() - 1;
}

} // namespace

// Boards shorter than three leave the remaining places unset. With five entries the first three
// fill the places and restList gets the last two.
RankBoardSplit splitRankBoard(const QList<RewardBoardTopsModel>& board) {
    RankBoardSplit s;
    if (board.isEmpty())
        return s;
    s.top1 = board.at(0);
    if (board.size() > 1)
        s.top2 = board.at(1);
    if (board.size() > 2)
        s.top3 = board.at(2);
    if (board.size() > 3)
        s.restList = board.mid(3);
    return s;
}

// Collapsed, at most two rows show: 5 gives 2, and 1 stays 1. showsRankExpand() uses the same
// threshold, so both have to change together.
qsizetype shownRestRows(qsizetype restSize, bool showAll) {
    if (showAll)
        return restSize;
    return restSize > 2 ? 2 : restSize;
}

bool showsRankExpand(qsizetype restSize) {
    return restSize > 2;
}

QDateTime rankMonthStep(const QDateTime& from, int months) {
    // QDate::addMonths keeps the day where the target month has it and takes its last day
    // otherwise, so 31 January steps to the end of February, never into March.
    return QDateTime(from.date().addMonths(months), from.time());
}

OCRankState::OCRankState(const QDateTime& moment) : now(moment), monthlyDate(moment), dailyDate(moment) {}

bool OCRankState::isDailyEnd() const {
    return dailyDate.date() >= now.date();
}

// Compares months, not days, because stepping can lower the day. From 31 March 2023 one step back
// gives 28 February and one forward 28 March; a comparison by day would put that before the 31st
// and allow a step into April.
bool OCRankState::isMonthlyEnd() const {
    return rankMonthIndex(monthlyDate.date()) >= rankMonthIndex(now.date());
}

bool OCRankState::isDailyStart() const {
    return dailyDate.date() <= rankFirstDay();
}

bool OCRankState::isMonthlyStart() const {
    return rankMonthIndex(monthlyDate.date()) <= rankMonthIndex(rankFirstDay());
}

QString OCRankState::dailyRankDateText() const {
    return dailyDate.toString(QStringLiteral("yyyy年MM月dd日"));
}

QString OCRankState::monthlyRankDateText() const {
    return monthlyDate.toString(QStringLiteral("yyyy年MM月"));
}

QString OCRankState::topType() const {
    if (rankType == 0)
        return QStringLiteral("daily");
    if (rankType == 1)
        return QStringLiteral("monthly");
    return QStringLiteral("total");
}

// The format follows the type that topType() names: 5 March 2024 is "20240305" for daily and
// "202403" for monthly. The total ranking has no period and gives an empty text.
QString OCRankState::date() const {
    if (rankType == 0)
        return dailyDate.toString(QStringLiteral("yyyyMMdd"));
    if (rankType == 1)
        return monthlyDate.toString(QStringLiteral("yyyyMM"));
    return QString();
}

// Voting is open only in the current day or month; the total ranking has no past period, so it
// stays open.
bool OCRankState::canVote() const {
    if (rankType == 0)
        return isDailyEnd();
    if (rankType == 1)
        return isMonthlyEnd();
    return true;
}

void OCRankLogic::onInit() {
    // The state must exist before the subscription and the first load, since both read it.
    _state = std::make_unique<OCRankState>(QDateTime::fromMSecsSinceEpoch(clock().nowMs()));
    _events = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::ocRewardVote))
            spawn(rewardBoardTops());
        else if (e.is(EventKind::ocFollow))
            spawn(mineFollowOCBoardTops());
        else if (e.is(EventKind::ocRemove))
            spawn(mineRewardBoardTop());
        else if (e.isAnyOf({EventKind::ocAdd, EventKind::ocCreation}))
            loadData();
    });
    loadData();
}

void OCRankLogic::onClose() {
    EventBusUtils::instance().off(_events);
}

void OCRankLogic::setTab(int tab) {
    // An unchanged or out-of-range tab returns early, so the view is not updated for nothing.
    if (tab == _tab || tab < 0 || tab >= _state->tabTitles.size())
        return;
    _tab = tab;
    update();
}

void OCRankLogic::loadData() {
    spawn(mineRewardBoardTop());
    spawn(mineFollowOCBoardTops());
    spawn(rewardBoardTops());
}

QCoro::Task<void> OCRankLogic::rewardBoardTops() {
    QPointer<OCRankLogic> self(this);
    // Numbers this request. If loads 4 and 5 are both under way and 4 answers last, it no longer
    // equals _boardLoads and is dropped, so the board of a period already left cannot overwrite
    // the current one.
    const quint64 load = ++_boardLoads;
    update(); // the board shows that it is loading
    auto pending = ocApi().rewardBoardTops(_state->topType(), _state->date());
    const std::optional<QList<RewardBoardTopsModel>> board = co_await std::move(pending);
    // The controller may be destroyed during the wait, so from here on members are reached through
    // the guarded pointer only.
    if (!self)
        co_return;
    // Only the newest board lands.
    if (load != self->_boardLoads)
        co_return;
    // Catches up with _boardLoads even when the request gave nothing; the board is then empty.
    self->_boardAnswered = load;
    self->_state->board = splitRankBoard(board.value_or(QList<RewardBoardTopsModel>()));
    self->update();
}

QCoro::Task<void> OCRankLogic::mineFollowOCBoardTops() {
    QPointer<OCRankLogic> self(this);
    // A counter of its own, so reloading this list does not invalidate a board or own-OC answer
    // still under way.
    const quint64 load = ++_followLoads;
    auto pending = ocApi().mineFollowOCBoardTops(_state->topType(), _state->date());
    const std::optional<QList<RewardBoardTopModel>> places = co_await std::move(pending);
    if (!self || load != self->_followLoads)
        co_return;
    self->_state->followList = places.value_or(QList<RewardBoardTopModel>());
    self->update({kMine});
}

QCoro::Task<void> OCRankLogic::mineRewardBoardTop() {
    QPointer<OCRankLogic> self(this);
    const quint64 load = ++_mineLoads;
    auto pending = ocApi().mineOCBoardTops(_state->topType(), _state->date());
    const std::optional<QList<RewardBoardTopModel>> places = co_await std::move(pending);
    if (!self || load != self->_mineLoads)
        co_return;
    self->_state->mineList = places.value_or(QList<RewardBoardTopModel>());
    self->update({kMine});
}

// Values other than 0 and 1 read as the total ranking in topType() and date(). Each type keeps its
// own date, so switching back returns to the day or month chosen before.
void OCRankLogic::setRankType(int value) {
    _state->rankType = value;
    update();
    loadData();
}

void OCRankLogic::decreaseDay() {
    if (_state->isDailyStart())
        return;
    // Steps on the date and puts the old time back, so a step is one calendar day whatever the
    // length of that day.
    _state->dailyDate = QDateTime(_state->dailyDate.date().addDays(-1), _state->dailyDate.time());
    update();
    loadData();
}

void OCRankLogic::increaseDay() {
    if (_state->isDailyEnd())
        return;
    _state->dailyDate = QDateTime(_state->dailyDate.date().addDays(1), _state->dailyDate.time());
    update();
    loadData();
}

void OCRankLogic::decreaseMonth() {
    if (_state->isMonthlyStart())
        return;
    _state->monthlyDate = rankMonthStep(_state->monthlyDate, -1);
    update();
    loadData();
}

void OCRankLogic::increaseMonth() {
    if (_state->isMonthlyEnd())
        return;
    _state->monthlyDate = rankMonthStep(_state->monthlyDate, 1);
    update();
    loadData();
}

// No reload is needed, because loadData() fetches both the own and the followed list whichever one
// is chosen.
void OCRankLogic::setMineRank(int value) {
    _state->mineRankType = value;
    update();
}

void OCRankLogic::setShowAll() {
    _state->showAll = !_state->showAll;
    update();
}

} // namespace kavri

#include "moc_oc_rank_logic.cpp"
