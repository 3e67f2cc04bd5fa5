#include "kavri_app/pages/home/portfolio/rank/portfolio_rank_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service_portfolio.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>
#include <tuple>

namespace kavri {

const QString PortfolioRankLogic::daily = QStringLiteral("daily");
const QString PortfolioRankLogic::weekly = QStringLiteral("weekly");
const QString PortfolioRankLogic::monthly = QStringLiteral("monthly");

namespace {

QDate firstOfMonth(const QDate& d) {
    return QDate(d.year(), d.month(), 1);
}

} // namespace

PortfolioRankLogic::PortfolioRankLogic(std::optional<QString> tag)
    : tagId(std::move(tag)), reference(clock().now().date()), dailyDate(reference), weeklyDate(reference),
      monthlyDate(firstOfMonth(reference)) {}

void PortfolioRankLogic::onInit() {
    if (!ValueUtil::isEmptyString(tagId)) {
        command = QStringLiteral("TOPICPORTFOLIOTOPS");
        title = QStringLiteral("话题作品榜");
    }
    // A payment that unlocked a work shows it unlocked.
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::tippingPaySuccess))
            spawn(loadData());
    });
    spawn(loadData());
}

void PortfolioRankLogic::onClose() {
    EventBusUtils::instance().off(_bus);
    Controller::onClose();
}

QCoro::Task<void> PortfolioRankLogic::loadData() {
    return load(QPointer<PortfolioRankLogic>(this));
}

QCoro::Task<void> PortfolioRankLogic::load(QPointer<PortfolioRankLogic> self) {
    self->loading = true;
    self->update();
    // Only the answer to the last step is shown: a slow answer for a date or kind the user has
    // already left must not replace the one on screen.
    const quint64 request = ++self->_request;
    const QString type = self->rankType;
    const QString date = self->dateValue();
    const QString name = self->command;
    const std::optional<QString> tag = self->tagId;
    std::optional<QList<HomeIllustrationModel>> answer =
        co_await portfolioApi().portfolioTops(type, date, name, tag);
    if (!self || self->isClosed() || request != self->_request)
        co_return;
    self->loading = false;
    if (answer && !answer->isEmpty()) {
        self->first = answer->takeFirst();
        self->rest = *answer;
    } else {
        self->first.reset();
        self->rest.clear();
    }
    self->update();
}

void PortfolioRankLogic::setRankType(const QString& type) {
    rankType = type;
    update();
    spawn(loadData());
}

void PortfolioRankLogic::step() {
    spawn(loadData());
}

void PortfolioRankLogic::decreaseDay() {
    if (isDailyStart())
        return;
    dailyDate = dailyDate.addDays(-1);
    step();
}

void PortfolioRankLogic::increaseDay() {
    if (isDailyEnd())
        return;
    dailyDate = dailyDate.addDays(1);
    step();
}

void PortfolioRankLogic::decreaseWeek() {
    if (isWeeklyStart())
        return;
    weeklyDate = weeklyDate.addDays(-7);
    step();
}

void PortfolioRankLogic::increaseWeek() {
    if (isWeeklyEnd())
        return;
    weeklyDate = weeklyDate.addDays(7);
    step();
}

void PortfolioRankLogic::decreaseMonth() {
    if (isMonthlyStart())
        return;
    monthlyDate = monthlyDate.addMonths(-1);
    step();
}

void PortfolioRankLogic::increaseMonth() {
    if (isMonthlyEnd())
        return;
    monthlyDate = monthlyDate.addMonths(1);
    step();
}

int PortfolioRankLogic::calculateWeekOfYear(const QDate& date) {
    const int dayOfYear = date.dayOfYear();
    const int newYearWeekday = QDate(date.year(), 1, 1).dayOfWeek(); // Monday 1 … Sunday 7
    const int week = (dayOfYear - newYearWeekday + 10) / 7; // never negative: day ≥ 1, weekday ≤ 7
    return week == 0 ? 52 : week;
}

QString PortfolioRankLogic::dateValue() const {
    if (rankType == weekly)
        return QString::number(weeklyDate.year()) +
               QStringLiteral("%1").arg(calculateWeekOfYear(weeklyDate), 2, 10, QLatin1Char('0'));
    if (rankType == monthly)
        return monthlyDate.toString(QStringLiteral("yyyyMM"));
    return dailyDate.toString(QStringLiteral("yyyyMMdd"));
}

QString PortfolioRankLogic::dailyRankDateText() const {
    return dailyDate.toString(QStringLiteral("yyyy年MM月dd日"));
}

QString PortfolioRankLogic::weekRankDateText() const {
    return QString::number(weeklyDate.year()) + QStringLiteral("年第") +
           ValueUtil::intToChineseNum(calculateWeekOfYear(weeklyDate)) + QStringLiteral("周");
}

QString PortfolioRankLogic::monthlyRankDateText() const {
    return monthlyDate.toString(QStringLiteral("yyyy年MM月"));
}

// The start bounds compare whole dates (year first), so no date before the first ranked day,
// week or month can be reached, whichever part of it is smaller.
bool PortfolioRankLogic::isDailyStart() const {
    return dailyDate <= firstDate();
}

bool PortfolioRankLogic::isDailyEnd() const {
    return dailyDate >= reference;
}

bool PortfolioRankLogic::isWeeklyStart() const {
    return std::make_tuple(weeklyDate.year(), calculateWeekOfYear(weeklyDate)) <=
           std::make_tuple(firstWeekYear, firstWeek);
}

bool PortfolioRankLogic::isWeeklyEnd() const {
    return weeklyDate.year() == reference.year() &&
           calculateWeekOfYear(weeklyDate) == calculateWeekOfYear(reference);
}

bool PortfolioRankLogic::isMonthlyStart() const {
    const QDate f = firstDate();
    return std::make_tuple(monthlyDate.year(), monthlyDate.month()) <= std::make_tuple(f.year(), f.month());
}

bool PortfolioRankLogic::isMonthlyEnd() const {
    return monthlyDate.year() == reference.year() && monthlyDate.month() == reference.month();
}

bool PortfolioRankLogic::isStart() const {
    if (rankType == weekly)
        return isWeeklyStart();
    if (rankType == monthly)
        return isMonthlyStart();
    return isDailyStart();
}

bool PortfolioRankLogic::isEnd() const {
    if (rankType == weekly)
        return isWeeklyEnd();
    if (rankType == monthly)
        return isMonthlyEnd();
    return isDailyEnd();
}

QString PortfolioRankLogic::dateText() const {
    if (rankType == weekly)
        return weekRankDateText();
    if (rankType == monthly)
        return monthlyRankDateText();
    return dailyRankDateText();
}

void PortfolioRankLogic::decrease() {
    if (rankType == weekly)
        decreaseWeek();
    else if (rankType == monthly)
        decreaseMonth();
    else
        decreaseDay();
}

void PortfolioRankLogic::increase() {
    if (rankType == weekly)
        increaseWeek();
    else if (rankType == monthly)
        increaseMonth();
    else
        increaseDay();
}

} // namespace kavri
