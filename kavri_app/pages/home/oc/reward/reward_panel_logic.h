#pragma once
// The gift panel of one OC: the member's intimacy with it, the gifts on offer ("推荐") and those
// the member holds ("背包"), the daily members' ticket, giving one unit of a gift, the combo
// window that stays open while units of the same gift follow one another, and the purchase of a
// gift the member does not hold.
//
// One panel controller at a time: it is registered without a tag and kept after its sheet has
// gone; every opening hands it the OC and reloads. A gift is shown given, a ticket claimed, only
// once the server said yes; the counts always come from the reload that follows.
#include "kavri_app/component/timer/countdowns.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/reward_panel_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace kavri {

// The fill of the intimacy bar, from 0 to 1; it starts again past 9, 99 and 999 points.
double intimacyFill(const std::optional<MineInfo>& info);

// The lane a given gift plays in: the first while it is idle, else the one with the shortest
// queue, the lowest of those on a tie. `queues` holds each lane's waiting gifts, lowest first.
int chooseGiftLane(const QList<int>& queues);

// What a tap on the selected cell does with its gift.
enum class GiftTapKind {
    claim,   // the members' ticket is claimed
    give,    // one unit is given to the OC
    buy,     // the purchase page opens
    refused, // a toast says why, nothing is sent
};
struct GiftTap {
    GiftTapKind kind = GiftTapKind::refused;
    bool isLast = false; // the unit given is the last one held
    QString toast;       // for refused
};
GiftTap giftTapOf(const TicketGoods& gift, bool backpackTab, const QString& isGetToday,
                  const std::optional<MineInfo>& info);

// "/oc/createOrder" for the gift, with a fresh time tag.
QString giftPurchaseRoute(const TicketGoods& gift);

// Whether a cell shows the price line ("Price" followed by "元").
bool giftShowsPrice(const TicketGoods& gift);
// The strip along the selected cell: "购买" for a gift not held, else "赠送".
QString giftActionText(const TicketGoods& gift);

class RewardPanelLogic final : public Controller {
    Q_OBJECT
public:
    static constexpr int kLanes = 5;

    void onInit() override;
    void onClose() override;

    // The sheet opened for `ocId`: the panel loads for it.
    void initData(const QString& ocId);
    QCoro::Task<void> rewardPanel(QString ocId);

    const QString& ocId() const { return _ocId; }
    int tab() const { return _tab; }
    void setTab(int tab);
    const std::optional<MineInfo>& mineInfo() const { return _mineInfo; }
    const QString& isGetToday() const { return _isGetToday; }
    const std::optional<QList<TicketGoods>>& recomGoods() const { return _recomGoods; }
    const std::optional<QList<TicketGoods>>& mineGoods() const { return _mineGoods; }
    const std::optional<QString>& vipGoodsId() const { return _vipGoodsId; }
    const std::optional<QString>& vipGoodsBanner() const { return _vipGoodsBanner; }
    int recomIndex() const { return _recomIndex; }
    int backpackIndex() const { return _backpackIndex; }
    bool combo() const { return _combo; }
    CountDownController& countDownController() { return _countDown; }
    double indicatorValue() const { return intimacyFill(_mineInfo); }
    // "LV." and the level, 1 while nothing is known.
    QString levelText() const;

    void setRecomIndex(int index);
    void setBackpackIndex(int index);
    void setCombo(bool combo);
    // The gift in a tab's cell, if there is one (tab 0 recommended, 1 backpack).
    std::optional<TicketGoods> giftAt(int tab, int index) const;
    // A tap on the selected cell of a tab.
    QCoro::Task<void> actOnSelected(int tab);
    // Gives one unit; true when the server took it.
    QCoro::Task<bool> doReward(QString gid, QString ocid, bool isLast, QString banner);
    // Claims today's members' ticket; true when the server gave it.
    QCoro::Task<bool> claimTicket();

Q_SIGNALS:
    // A gift was given: the view plays it in a lane.
    void giftSent(const QString& banner);
    // The ticket was claimed: the view shows the claim toast with its picture.
    void ticketClaimed(const QString& banner);

private:
    QString _ocId;
    int _tab = 0;
    std::optional<MineInfo> _mineInfo;
    QString _isGetToday = QStringLiteral("0");
    std::optional<QList<TicketGoods>> _mineGoods;
    std::optional<QList<TicketGoods>> _recomGoods;
    bool _combo = false;
    CountDownController _countDown;
    int _recomIndex = -1;
    int _backpackIndex = -1;
    std::optional<QString> _vipGoodsId;
    std::optional<QString> _vipGoodsBanner;
    EventSubscription _events;
    quint64 _loads = 0;
};

} // namespace kavri
