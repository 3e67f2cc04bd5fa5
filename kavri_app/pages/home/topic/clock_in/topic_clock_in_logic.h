#pragma once
// A member's clock-in on a topic: the week of clock-ins, today's day by the clock, and the rewards
// clocking in earns (stickers by days clocked in on a super topic, OC designs by intimacy level on
// an OC topic), with the clock-in itself and the claims. Nothing moves before the server said yes.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/signin_topic_model.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <memory>
#include <optional>

namespace kavri {

// One reward row: a sticker (days clocked in) or an OC design (intimacy level).
struct ClockInReward {
    QString id;
    QString title;
    QString image;
    QString threshold; // days for a sticker, the level for a design
    bool received = false;
    QString category; // designs only
    // The category badge's colour as six hexadecimal digits.
    QString cateColor() const;
};

// What a reward row shows and does.
struct ClockInRewardState {
    QString label;       // "已领取", "待领取", "待达成"
    bool grey = false;   // received
    bool claims = false; // a tap sends the claim (else it only tells why not, or does nothing)
};

class TopicClockInLogic final : public Controller {
    Q_OBJECT
public:
    TopicClockInLogic(QString id, bool isSuper);
    static std::unique_ptr<TopicClockInLogic> fromRoute(const RouteInfo& route);

    // "周一" for Monday … "周日" for Sunday, "未知" for any other number.
    static QString weekdayLabel(int dayOfWeek);
    // The fill of the intimacy bar for these points, 0 to 1.
    static double indicatorFor(qint64 intimateValue);
    // A sticker row against the member's days clocked in: both read as numbers.
    static ClockInRewardState stickerState(const ClockInReward& r, const QString& signInValue);
    // A design row against the member's intimacy level ("0" when missing; a level that is no
    // number counts as 1, a threshold that is none as 4).
    static ClockInRewardState designState(const ClockInReward& r, const QString& level);

    const QString& id() const { return _id; }
    bool isSuper() const { return _isSuper; }
    const QString& weekday() const { return _weekday; }
    const std::optional<SignInTopicModel>& record() const { return _record; }
    const std::optional<WeekDates>& today() const { return _today; }
    const QList<ClockInReward>& rewards() const { return _rewards; }
    QString signInValue() const;   // "TipicSignInValue", "0" when missing
    QString intimateLevel() const; // "IntimateLevel", "0" when missing
    double indicatorValue() const;
    // Today is there and not clocked in yet: the button clocks in.
    bool canClockIn() const;
    bool clockingIn() const { return _clocking; }
    bool claiming(const QString& rewardId) const { return _claims.contains(rewardId); }
    int loads() const { return _loads; }
    int rewardLoads() const { return _rewardLoads; }

    void onInit() override;
    QCoro::Task<void> loadData();
    QCoro::Task<void> getRewardList();
    // Each answers whether the server said yes; a second tap while one runs sends nothing.
    QCoro::Task<bool> doTagClockIn();
    QCoro::Task<bool> receiveTopicSticker(QString rewardId);
    QCoro::Task<bool> claim(QString rewardId);
    // A row's tap: the claim its state allows, or the reason it is not there yet.
    void tapReward(const ClockInReward& reward);

private:
    static QCoro::Task<bool> clockIn(QPointer<TopicClockInLogic> self);
    static QCoro::Task<bool> claimReward(QPointer<TopicClockInLogic> self, QString rewardId, bool sticker);

    QString _id;
    bool _isSuper = false;
    QString _weekday;
    std::optional<SignInTopicModel> _record;
    std::optional<WeekDates> _today;
    QList<ClockInReward> _rewards;
    quint64 _rewardGeneration = 0;
    bool _clocking = false;
    QSet<QString> _claims;
    int _loads = 0;
    int _rewardLoads = 0;
};

} // namespace kavri
