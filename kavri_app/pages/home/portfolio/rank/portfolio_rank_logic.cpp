/*
 * Drives the ranking page: it keeps one date for each of the daily, weekly and monthly rankings
 * and loads the works for the one selected. The page uses general calls such as decrease(),
 * isEnd() and dateText(), which pick the variant for `_rankType`. A step checks its bound, moves
 * the date and starts a load, which turns the date into the server's form through dateValue().
 * Loads may overlap, and a request counter decides whose answer is stored.
 */
#include "kavri_app/pages/home/portfolio/rank/portfolio_rank_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service_portfolio.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>
#include <tuple>

namespace kavri {

// Compared with `_rankType` and also sent to the server as the type. In the choices below, a value
// that is neither weekly nor monthly is handled as daily.
const QString PortfolioRankLogic::daily = QStringLiteral("daily");
const QString PortfolioRankLogic::weekly = QStringLiteral("weekly");
const QString PortfolioRankLogic::monthly = QStringLiteral("monthly");

namespace {

// Month steps need a day that exists in every month: 31 March minus one month is clamped to the
// end of February, and adding the month back would not return to the 31st.
QDate firstOfMonth(const QDate& d) {
    return QDate(d.year(), d.month(), 1);
}

} // namespace

// Members are initialised in the order of their declaration, so `reference` must be declared
// before the three dates that read it. It is fixed here: a page left open past midnight still ends
// at the day it was created.
PortfolioRankLogic::PortfolioRankLogic(std::optional<QString> tag)
    : tagId(std::move(tag)), reference(clock().now().date()), _dailyDate(reference), _weeklyDate(reference),
      _monthlyDate(firstOfMonth(reference)) {}

// The tag has to switch the command before the first load, because load() copies `_command` when
// it starts.
void PortfolioRankLogic::onInit() {
    if (!ValueUtil::isEmptyString(tagId)) {
        _command = QStringLiteral("TOPICPORTFOLIOTOPS");
        _title = QStringLiteral("话题作品榜");
    }
    // A payment that unlocked a work shows it unlocked.
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::tippingPaySuccess))
            spawn(loadData());
    });
    spawn(loadData());
}

// Unsubscribes first, so a payment event can no longer start a load on a closed controller.
void PortfolioRankLogic::onClose() {
    EventBusUtils::instance().off(_bus);
    Controller::onClose();
}

QCoro::Task<void> PortfolioRankLogic::loadData() {
    return load(QPointer<PortfolioRankLogic>(this));
}

// Static with a weak pointer because the controller may be deleted while the request is pending;
// after the await, `self` is tested before anything is read through it.
QCoro::Task<void> PortfolioRankLogic::load(QPointer<PortfolioRankLogic> self) {
    self->_loading = true;
    self->update();
    // Only the answer to the last step is shown: a slow answer for a date or kind the user has
    // already left must not replace the one on screen.
    const quint64 request = ++self->_request;
    // Copied before the await, so the request keeps the values it was started with even if the
    // user changes kind or date meanwhile.
    const QString type = self->_rankType;
    const QString date = self->dateValue();
    const QString name = self->_command;
    const std::optional<QString> tag = self->tagId;
    std::optional<QList<HomeIllustrationModel>> answer =
        co_await portfolioApi().portfolioTops(type, date, name, tag);
    // An outdated answer leaves `_loading` set on purpose: the newer request is still running and
    // clears it. Two quick steps make requests 4 and 5; when 4 returns it differs from `_request`
    // and is dropped.
    if (!self || self->isClosed() || request != self->_request)
        co_return;
    self->_loading = false;
    // The top work is stored apart from the others; a single result leaves `_rest` empty. A failed
    // and an empty answer both clear what was shown before.
    if (answer && !answer->isEmpty()) {
        self->_first = answer->takeFirst();
        self->_rest = *answer;
    } else {
        self->_first.reset();
        self->_rest.clear();
    }
    self->update();
}

// The three dates are independent, so returning to a kind shows the date the user left it at.
void PortfolioRankLogic::setRankType(const QString& type) {
    _rankType = type;
    update();
    spawn(loadData());
}

void PortfolioRankLogic::step() {
    spawn(loadData());
}

void PortfolioRankLogic::decreaseDay() {
    if (isDailyStart())
        return;
    _dailyDate = _dailyDate.addDays(-1);
    step();
}

void PortfolioRankLogic::increaseDay() {
    if (isDailyEnd())
        return;
    _dailyDate = _dailyDate.addDays(1);
    step();
}

void PortfolioRankLogic::decreaseWeek() {
    if (isWeeklyStart())
        return;
    _weeklyDate = _weeklyDate.addDays(-7);
    step();
}

void PortfolioRankLogic::increaseWeek() {
    if (isWeeklyEnd())
        return;
    _weeklyDate = _weeklyDate.addDays(7);
    step();
}

void PortfolioRankLogic::decreaseMonth() {
    if (isMonthlyStart())
        return;
    _monthlyDate = _monthlyDate.addMonths(-1);
    step();
}

void PortfolioRankLogic::increaseMonth() {
    if (isMonthlyEnd())
        return;
    _monthlyDate = _monthlyDate.addMonths(1);
    step();
}

int PortfolioRankLogic::calculateWeekOfYear(const QDate& date) {
    const int dayOfYear = date.dayOfYear();
    const int newYearWeekday = QDate(date.year(), 1, 1).dayOfWeek(); // Monday 1 … Sunday 7
    const int week = (dayOfYear - newYearWeekday + 10) / 7; // never negative: day ≥ 1, weekday ≤ 7
    return week == 0 ? 52 : week;
}

// The period as the server receives it: 20240305 for a day, 202403 for a month. Weeks are padded
// to two digits, so week 7 of 2024 gives 202407, not 20247.
QString PortfolioRankLogic::dateValue() const {
    if (_rankType == weekly)
        return QString::number(_weeklyDate.year()) +
               QStringLiteral("%1").arg(calculateWeekOfYear(_weeklyDate), 2, 10, QLatin1Char('0'));
    if (_rankType == monthly)
        return _monthlyDate.toString(QStringLiteral("yyyyMM"));
    return _dailyDate.toString(QStringLiteral("yyyyMMdd"));
}

QString PortfolioRankLogic::dailyRankDateText() const {
    return _dailyDate.toString(QStringLiteral("yyyy年MM月dd日"));
}

QString PortfolioRankLogic::weekRankDateText() const {
    return QString::number(_weeklyDate.year()) + QStringLiteral("年第") +
           ValueUtil::intToChineseNum(calculateWeekOfYear(_weeklyDate)) + QStringLiteral("周");
}

QString PortfolioRankLogic::monthlyRankDateText() const {
    return _monthlyDate.toString(QStringLiteral("yyyy年MM月"));
}

// The start bounds compare whole dates (year first), so no date before the first ranked day,
// week or month can be reached, whichever part of it is smaller.
bool PortfolioRankLogic::isDailyStart() const {
    return _dailyDate <= firstDate();
}

bool PortfolioRankLogic::isDailyEnd() const {
    return _dailyDate >= reference;
}

bool PortfolioRankLogic::isWeeklyStart() const {
    // Tuples compare the year first and the week only within equal years: (2023, 2) lies after
    // (2022, 40) although 2 is less than 40.
    return std::make_tuple(_weeklyDate.year(), calculateWeekOfYear(_weeklyDate)) <=
           std::make_tuple(firstWeekYear, firstWeek);
}

bool PortfolioRankLogic::isWeeklyEnd() const {
    return _weeklyDate.year() == reference.year() &&
           calculateWeekOfYear(_weeklyDate) == calculateWeekOfYear(reference);
}

bool PortfolioRankLogic::isMonthlyStart() const {
    const QDate f = firstDate();
    return std::make_tuple(_monthlyDate.year(), _monthlyDate.month()) <= std::make_tuple(f.year(), f.month());
}

bool PortfolioRankLogic::isMonthlyEnd() const {
    return _monthlyDate.year() == reference.year() && _monthlyDate.month() == reference.month();
}

bool PortfolioRankLogic::isStart() const {
    if (_rankType == weekly)
        return isWeeklyStart();
    if (_rankType == monthly)
        return isMonthlyStart();
    return isDailyStart();
}

bool PortfolioRankLogic::isEnd() const {
    if (_rankType == weekly)
        return isWeeklyEnd();
    if (_rankType == monthly)
        return isMonthlyEnd();
    return isDailyEnd();
}

QString PortfolioRankLogic::dateText() const {
    if (_rankType == weekly)
        return weekRankDateText();
    if (_rankType == monthly)
        return monthlyRankDateText();
    return dailyRankDateText();
}

void PortfolioRankLogic::decrease() {
    if (_rankType == weekly)
        decreaseWeek();
    else if (_rankType == monthly)
        decreaseMonth();
    else
        decreaseDay();
}

void PortfolioRankLogic::increase() {
    if (_rankType == weekly)
        increaseWeek();
    else if (_rankType == monthly)
        increaseMonth();
    else
        increaseDay();
}

} // namespace kavri

#include "moc_portfolio_rank_logic.cpp"
