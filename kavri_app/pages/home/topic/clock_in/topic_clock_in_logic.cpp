/*
 * Runs a topic's clock-in page: it loads the week's sign-in record and a list of rewards, signs
 * the member in and claims rewards. The _isSuper flag splits the reward side in two, stickers
 * measured in signed-in days or designs measured in a level, and both end up as ClockInReward
 * rows. onInit starts both loads, and a successful clock-in starts them again, while a successful
 * claim reloads only the rewards. Each request guards itself with a QPointer, because the logic
 * can be gone when the answer comes.
 */
#include "kavri_app/pages/home/topic/clock_in/topic_clock_in_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/models/count.h"
#include "kavri_app/models/manage_oc_design_model.h"
#include "kavri_app/models/oc_design_cate_color.h"
#include "kavri_app/models/order_create_entity.h"
#include "kavri_app/models/paging_request.h"
#include "kavri_app/models/topic_stickers_model.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service_oc.h"
#include "kavri_app/service/api_service_topic.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

namespace {

// A whole number in the text, or nothing (a missing value, "null", anything else).
std::optional<qint64> clockInNumber(const QString& text) {
    bool ok = false;
    // toLongLong returns 0 on failure, so only ok tells a real "0" from unreadable text: " 12 "
    // gives 12, while "" and "3.5" give nothing.
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

} // namespace

QString ClockInReward::cateColor() const {
    return ocDesignCateColor(category);
}

TopicClockInLogic::TopicClockInLogic(QString id, bool isSuper) : _id(std::move(id)), _isSuper(isSuper) {}

std::unique_ptr<TopicClockInLogic> TopicClockInLogic::fromRoute(const RouteInfo& route) {
    // Only the exact text "1" turns the flag on; "true" or a missing parameter leaves it off.
    return std::make_unique<TopicClockInLogic>(routeParameter(route, QStringLiteral("id")),
                                               routeParameter(route, QStringLiteral("isSuper")) ==
                                                   QLatin1String("1"));
}

QString TopicClockInLogic::weekdayLabel(int dayOfWeek) {
    static const char* const names[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};
    // Qt numbers the days from 1 for Monday to 7 for Sunday and gives 0 for an invalid date, which
    // would otherwise index before the array.
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return QStringLiteral("未知");
    return QString::fromUtf8(names[dayOfWeek - 1]);
}

// The bar fills once per band and starts over in the next: 9 gives 1.0, 10 gives 1/90, 99 gives
// 1.0 again and 100 gives 1/900. From 999 on it stays full, and a negative value counts as 0.
double TopicClockInLogic::indicatorFor(qint64 v) {
    if (v <= 9)
        return std::max<qint64>(v, 0) / 9.0;
    if (v <= 99)
        return double(v - 9) / 90.0;
    if (v <= 998)
        return double(v - 99) / 900.0;
    return 1.0;
}

ClockInRewardState TopicClockInLogic::stickerState(const ClockInReward& r, const QString& signInValue) {
    if (r.received)
        return {QStringLiteral("已领取"), true, false};
    // As numbers: a member past the day count may claim too, not only on the very day.
    const std::optional<qint64> days = clockInNumber(r.threshold);
    // An unreadable count is taken as 0, but an unreadable threshold is never reached. With a
    // threshold of "7", a count of "9" reads as reached.
    const qint64 have = clockInNumber(signInValue).value_or(0);
    const bool reached = days && have >= *days;
    // The server decides: a row not received sends its claim whatever it reads.
    return {reached ? QStringLiteral("待领取") : QStringLiteral("待达成"), false, true};
}

ClockInRewardState TopicClockInLogic::designState(const ClockInReward& r, const QString& level) {
    if (r.received)
        return {QStringLiteral("已领取"), true, false};
    // Unlike a sticker, a design cannot be claimed before its level is reached. A threshold
    // without a number counts as 4, so level "3" is refused and level "4" may claim.
    const qint64 need = clockInNumber(r.threshold).value_or(4);
    const qint64 have = clockInNumber(level).value_or(1);
    if (need <= have)
        return {QStringLiteral("待领取"), false, true};
    return {QStringLiteral("待达成"), false, false};
}

QString TopicClockInLogic::signInValue() const {
    if (!_record || !_record->MineInfo)
        return QStringLiteral("0");
    return ValueUtil::shownOr(_record->MineInfo->TopicSignInValue, QStringLiteral("0"));
}

QString TopicClockInLogic::intimateLevel() const {
    if (!_record || !_record->MineInfo)
        return QStringLiteral("0");
    // This "0" is itself a number, so with no record designState compares against level 0 and not
    // against its own fallback of 1.
    return ValueUtil::shownOr(_record->MineInfo->IntimateLevel, QStringLiteral("0"));
}

double TopicClockInLogic::indicatorValue() const {
    if (!_record || !_record->MineInfo)
        return 0;
    return indicatorFor(clockInNumber(ValueUtil::shownText(_record->MineInfo->IntimateValue)).value_or(0));
}

// False until a record with today's entry has been loaded, and also when isSignIn is missing: only
// an explicit "0" opens the clock-in.
bool TopicClockInLogic::canClockIn() const {
    return _today && ValueUtil::orEmpty(_today->isSignIn) == QLatin1String("0");
}

void TopicClockInLogic::onInit() {
    // Must be set before loadData runs, which finds today's entry by comparing each day's weekday
    // with this label.
    _weekday = weekdayLabel(clock().now().date().dayOfWeek());
    spawn(loadData());
    spawn(getRewardList());
}

QCoro::Task<void> TopicClockInLogic::loadData() {
    const QPointer<TopicClockInLogic> self(this);
    auto pending = topicApi().signInTopic(_id);
    std::optional<SignInTopicModel> answer = co_await std::move(pending);
    if (!self || self->isClosed())
        co_return;
    self->_record = std::move(answer);
    // The answer has been moved into _record by now, so the search has to read it from there.
    if (self->_record && self->_record->weekDates)
        for (const WeekDates& day : *self->_record->weekDates)
            if (ValueUtil::orEmpty(day.weekday) == self->_weekday) {
                self->_today = day;
                break;
            }
    ++self->_loads;
    self->update();
}

QCoro::Task<void> TopicClockInLogic::getRewardList() {
    const QPointer<TopicClockInLogic> self(this);
    // Only the latest answer fills the list, so overlapping reloads never repeat a row.
    const quint64 generation = ++_rewardGeneration;
    _rewards.clear();
    QList<ClockInReward> rows;
    const QVariantMap filter{{QStringLiteral("tid"), _id}};
    // The two kinds fill the same fields with different meanings: threshold is a number of days
    // for a sticker and a level for a design, and only a design has a category.
    if (_isSuper) {
        auto pending =
            topicApi().topicStickers(PagingParams::create(QStringLiteral("TIPICSTICKERS"), 1, filter));
        const std::optional<PagingData<TopicStickersModel>> page = co_await std::move(pending);
        if (!self || self->isClosed())
            co_return;
        if (page && page->list)
            for (const TopicStickersModel& s : *page->list)
                rows << ClockInReward{ValueUtil::shownText(s.id),
                                      ValueUtil::shownText(s.Title),
                                      ValueUtil::shownText(s.EmojiImage),
                                      ValueUtil::shownText(s.SignInDay),
                                      ValueUtil::orEmpty(s.IsReceived) == QLatin1String("1"),
                                      QString()};
    } else {
        auto pending =
            ocApi().manageOcDesign(PagingParams::create(QStringLiteral("TIPICOCDESIGN"), 1, filter));
        const std::optional<PagingData<ManageOcDesignModel>> page = co_await std::move(pending);
        if (!self || self->isClosed())
            co_return;
        if (page && page->list)
            for (const ManageOcDesignModel& d : *page->list)
                rows << ClockInReward{
                    ValueUtil::shownText(d.id), ValueUtil::shownText(d.Title), ValueUtil::shownText(d.Banner),
                    // A reward design's level rides in its price's field: only
                    // a whole number is a level, whatever else came shows none.
                    Count(d.PriceLeft.sent()).text(), ValueUtil::orEmpty(d.IsReceived) == QLatin1String("1"),
                    ValueUtil::shownText(d.Cate1)};
    }
    // If a claim reloads the list while load 1 is still out, the counter moves to 2, and load 1
    // drops its rows here even when it answers last.
    if (generation != self->_rewardGeneration)
        co_return;
    // One page of rewards is all the page shows.
    self->_rewards = rows.mid(0, 10);
    // Reached after a failed request too, which leaves rows empty and so shows an empty list.
    ++self->_rewardLoads;
    self->update();
}

QCoro::Task<bool> TopicClockInLogic::doTagClockIn() {
    return clockIn(QPointer<TopicClockInLogic>(this));
}

// The guard is passed as a parameter and copied into the coroutine's frame, so the body can test
// it after the wait without relying on this.
QCoro::Task<bool> TopicClockInLogic::clockIn(QPointer<TopicClockInLogic> self) {
    if (!self || self->_clocking || !self->canClockIn())
        co_return false;
    // Raised before the wait so that a second tap is turned away above, and lowered again on
    // success and failure alike.
    self->_clocking = true;
    self->update();
    auto pending = topicApi().doTagClockIn(self->_id);
    const std::optional<bool> answer = co_await std::move(pending);
    if (!self)
        co_return false;
    self->_clocking = false;
    self->update();
    if (!answer.value_or(false))
        co_return false;
    feedback().toast(QStringLiteral("签到成功"), ToastKind::Success);
    // canClockIn and the reward states are worked out from loaded data, so both are fetched again
    // after signing in.
    spawn(self->loadData());
    spawn(self->getRewardList());
    co_return true;
}

// The id is taken by value: the one passed in may belong to a row of _rewards, which a reload
// clears while the claim is still waiting.
QCoro::Task<bool> TopicClockInLogic::receiveTopicSticker(QString rewardId) {
    return claimReward(QPointer<TopicClockInLogic>(this), std::move(rewardId), true);
}

QCoro::Task<bool> TopicClockInLogic::claim(QString rewardId) {
    return claimReward(QPointer<TopicClockInLogic>(this), std::move(rewardId), false);
}

QCoro::Task<bool> TopicClockInLogic::claimReward(QPointer<TopicClockInLogic> self, QString rewardId,
                                                 bool sticker) {
    // Claims are tracked by id, so a second tap on the same reward is ignored while other rewards
    // can be claimed alongside it.
    if (!self || self->_claims.contains(rewardId))
        co_return false;
    self->_claims.insert(rewardId);
    self->update();
    bool answered = false;
    if (sticker) {
        auto pending = topicApi().receiveTopicSticker(self->_id, rewardId);
        const std::optional<bool> answer = co_await std::move(pending);
        answered = answer.has_value();
    } else {
        auto pending = ocApi().ocDesignCreateOrder(rewardId, QStringLiteral("intimate"));
        const std::optional<OrderCreateEntity> answer = co_await std::move(pending);
        answered = answer.has_value();
    }
    if (!self)
        co_return false;
    // Taken out on failure as well, or the reward could not be claimed again while this page
    // lives.
    self->_claims.remove(rewardId);
    self->update();
    if (!answered)
        co_return false;
    feedback().toast(QStringLiteral("领取成功"), ToastKind::Success);
    spawn(self->getRewardList());
    co_return true;
}

// A design that is not yet reached answers with a toast, while one already received is grey and
// stays silent. For a sticker the toast is never needed, since every sticker not yet received
// sends its claim.
void TopicClockInLogic::tapReward(const ClockInReward& reward) {
    if (_isSuper) {
        if (stickerState(reward, signInValue()).claims)
            spawn(receiveTopicSticker(reward.id));
        return;
    }
    const ClockInRewardState s = designState(reward, intimateLevel());
    if (s.claims)
        spawn(claim(reward.id));
    else if (!s.grey)
        feedback().toast(QStringLiteral("未达成条件，无法领取"), ToastKind::Info);
}

} // namespace kavri

#include "moc_topic_clock_in_logic.cpp"
