/*
 * Loads one OC's gifts, decides what a tap on a gift does and carries it out. initData() stores
 * the OC and loads; actOnSelected() sends the selected gift through giftTapOf() and then gives,
 * claims, opens the purchase page or shows a toast. Giving and claiming signal the view on success
 * and then run rewardPanel() again, as a paid order's event does. Loads are numbered by _loads, so
 * an answer overtaken by a newer load is dropped.
 */
#include "kavri_app/pages/home/oc/reward/reward_panel_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/models/order_create_entity.h"
#include "kavri_app/models/record_values.h"
#include "kavri_app/models/reward_model.h"
#include "kavri_app/service/api_service_oc.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

namespace {

bool isTicket(const TicketGoods& gift) {
    return ValueUtil::orEmpty(gift.Title) == QStringLiteral("月票");
}

// The gifts the member holds: a gift of which none is left is not listed.
QList<TicketGoods> heldGifts(const QList<TicketGoods>& all) {
    // Only the exact text "0" drops a gift; one whose count is missing stays listed.
    QList<TicketGoods> out;
    for (const TicketGoods& g : all)
        if (ValueUtil::orEmpty(g.Total) != QLatin1String("0"))
            out.append(g);
    return out;
}

} // namespace

// Each stage fills from its own start: 9 points give 1.0, 10 give 1/90, 99 give 1.0 again and 100
// give 1/900. From 999 on the bar stays full, and negative points count as 0.
double intimacyFill(const std::optional<MineInfo>& info) {
    const qint64 v = info ? records::wholeNumber(info->IntimateValue, QStringLiteral("0"), 0) : 0;
    if (v <= 9)
        return std::max<qint64>(v, 0) / 9.0;
    if (v <= 99)
        return double(v - 9) / 90.0;
    if (v < 999)
        return double(v - 99) / 900.0;
    return 1.0;
}

// With queues 2, 1, 1 the result is lane 1, since the strict comparison keeps the earlier lane on
// a tie. No lanes at all give -1, which the caller must not use as an index.
int chooseGiftLane(const QList<int>& queues) {
    if (queues.isEmpty())
        return -1;
    if (queues.first() == 0)
        return 0;
    int chosen = 0;
    int shortest = 999999;
    for (int i = 0; i < queues.size(); ++i)
        if (queues.at(i) < shortest) {
            shortest = queues.at(i);
            chosen = i;
        }
    return chosen;
}

// The order of the tests matters: a held gift is given even if it is a ticket, and only a ticket
// that is not held reaches the claim rules. A count of 3 gives with isLast false, a count of 1
// gives with isLast true. The kind starts as refused, so the branches that set only a toast
// refuse.
GiftTap giftTapOf(const TicketGoods& gift, bool backpackTab, const QString& isGetToday,
                  const std::optional<MineInfo>& info) {
    GiftTap tap;
    tap.isLast = records::wholeNumber(gift.Total, QStringLiteral("1"), 1) < 2;
    const qint64 held = records::wholeNumber(gift.Total, QStringLiteral("0"), 0);
    if (held >= 1) {
        tap.kind = GiftTapKind::give;
        return tap;
    }
    if (!isTicket(gift)) {
        tap.kind = GiftTapKind::buy;
        return tap;
    }
    if (isGetToday == QLatin1String("0")) {
        if (info && ValueUtil::orEmpty(info->VIPState) == QLatin1String("1")) {
            tap.kind = GiftTapKind::claim;
        } else {
            tap.toast = QStringLiteral("月票是VIP专享");
        }
        return tap;
    }
    tap.toast = backpackTab ? QStringLiteral("今日会员专属月票已领取") : QStringLiteral("库存不足");
    return tap;
}

// The id, banner, price and title keys must match the names that the RewardCreateOrderLogic
// constructor reads.
QString giftPurchaseRoute(const TicketGoods& gift) {
    return routeText(QStringLiteral("/oc/createOrder"),
                     {{QStringLiteral("id"), ValueUtil::orEmpty(gift.id)},
                      {QStringLiteral("banner"), ValueUtil::orEmpty(gift.Banner)},
                      {QStringLiteral("price"), money::shownAsSent(gift.Price)},
                      {QStringLiteral("title"), ValueUtil::orEmpty(gift.Title)},
                      {QStringLiteral("timeTag"), currentTimeTag()}});
}

// A price that cannot be shown is replaced by the default Money, so it hides the line just as that
// amount does.
bool giftShowsPrice(const TicketGoods& gift) {
    return !isTicket(gift) && money::shown(gift.Price).value_or(Money()) != Money() &&
           ValueUtil::orEmpty(gift.IsVIP) != QLatin1String("1");
}

// A ticket reads "赠送" even when none is held, because a tap on it claims or refuses but never
// buys.
QString giftActionText(const TicketGoods& gift) {
    const QString total = ValueUtil::orEmpty(gift.Total);
    return (total.isEmpty() || total == QLatin1String("0")) && !isTicket(gift) ? QStringLiteral("购买")
                                                                               : QStringLiteral("赠送");
}

void RewardPanelLogic::onInit() {
    // The callback captures this object, so onClose() has to end the subscription.
    _events = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        // A paid gift order: its units are in the backpack now.
        if (e.is(EventKind::rewardOrder))
            spawn(rewardPanel(_ocId));
    });
}

void RewardPanelLogic::onClose() {
    EventBusUtils::instance().off(_events);
}

void RewardPanelLogic::initData(const QString& ocId) {
    // Stored before the load because later reloads, after a gift, a claim or a paid order, take
    // the OC from here.
    _ocId = ocId;
    spawn(rewardPanel(ocId));
}

QCoro::Task<void> RewardPanelLogic::rewardPanel(QString ocId) {
    QPointer<RewardPanelLogic> self(this);
    // If load 1 is still waiting when load 2 starts, _loads is 2, and the answer to load 1 fails
    // the test below and changes nothing.
    const quint64 load = ++_loads;
    auto pending = ocApi().rewardPanel(ocId);
    std::optional<RewardPanelModel> answer = co_await std::move(pending);
    // A newer load (another OC, a later gift) shows instead.
    if (!self || load != self->_loads)
        co_return;
    // The old gifts go even when the load failed, while the intimacy and the ticket state are kept
    // in that case.
    if (self->_recomGoods)
        self->_recomGoods->clear();
    if (self->_mineGoods)
        self->_mineGoods->clear();
    if (answer) {
        self->_mineInfo = answer->mineInfo;
        self->_isGetToday = answer->IsGetToday.value_or(QStringLiteral("0"));
        self->_recomGoods = answer->RecomGoods;
        if (answer->MineGoods)
            self->_mineGoods = heldGifts(*answer->MineGoods);
        if (answer->RecomGoods) {
            for (const TicketGoods& g : *answer->RecomGoods)
                if (ValueUtil::orEmpty(g.IsVIP) == QLatin1String("1")) {
                    // The first recommended gift marked VIP becomes the one claimTicket() orders.
                    // If the answer has none, the earlier id and banner stay.
                    self->_vipGoodsId = g.id;
                    self->_vipGoodsBanner = g.Banner;
                    break;
                }
        }
    }
    self->update();
}

void RewardPanelLogic::setTab(int tab) {
    if (tab == _tab || tab < 0 || tab > 1)
        return;
    _tab = tab;
    update();
}

QString RewardPanelLogic::levelText() const {
    const QString level = _mineInfo ? ValueUtil::orEmpty(_mineInfo->IntimateLevel) : QString();
    // "LV.1" stands for no member info at all; info without a level shows a bare "LV.".
    return QStringLiteral("LV.") + (_mineInfo ? level : QStringLiteral("1"));
}

void RewardPanelLogic::setRecomIndex(int index) {
    _recomIndex = index;
    // A combo belongs to one gift, so a new selection ends it. The field is set directly so that
    // one update() covers both changes.
    _combo = false;
    update();
}

void RewardPanelLogic::setBackpackIndex(int index) {
    _backpackIndex = index;
    _combo = false;
    update();
}

void RewardPanelLogic::setCombo(bool combo) {
    if (combo == _combo)
        return;
    _combo = combo;
    update();
}

// Returns a copy, so the caller's gift outlives a reload that replaces the lists. The initial
// index of -1 gives nothing.
std::optional<TicketGoods> RewardPanelLogic::giftAt(int tab, int index) const {
    const std::optional<QList<TicketGoods>>& list = tab == 0 ? _recomGoods : _mineGoods;
    if (!list || index < 0 || index >= list->size())
        return std::nullopt;
    return list->at(index);
}

QCoro::Task<void> RewardPanelLogic::actOnSelected(int tab) {
    const std::optional<TicketGoods> gift = giftAt(tab, tab == 0 ? _recomIndex : _backpackIndex);
    if (!gift)
        co_return;
    const GiftTap tap = giftTapOf(*gift, tab == 1, _isGetToday, _mineInfo);
    switch (tap.kind) {
    case GiftTapKind::claim: {
        auto claiming = claimTicket();
        co_await std::move(claiming);
        break;
    }
    case GiftTapKind::give: {
        auto giving =
            doReward(ValueUtil::orEmpty(gift->id), _ocId, tap.isLast, ValueUtil::orEmpty(gift->Banner));
        co_await std::move(giving);
        break;
    }
    case GiftTapKind::buy:
        // The sheet stays open under the purchase page and reloads once the gift is paid.
        navigation().toNamed(giftPurchaseRoute(*gift));
        break;
    case GiftTapKind::refused:
        feedback().toast(tap.toast);
        break;
    }
}

// True means the gift was accepted, even if this object went away while the signal was handled.
QCoro::Task<bool> RewardPanelLogic::doReward(QString gid, QString ocid, bool isLast, QString banner) {
    QPointer<RewardPanelLogic> self(this);
    auto pending = ocApi().doReward(gid, ocid);
    const std::optional<RewardModel> given = co_await std::move(pending);
    if (!self || !given)
        co_return false;
    feedback().toast(QStringLiteral("送礼成功"), ToastKind::Success);
    Q_EMIT self->giftSent(banner);
    // A slot connected to giftSent may destroy this object, so the pointer is tested again before
    // further use.
    if (!self)
        co_return true;
    // After the last unit nothing can follow, so the combo closes. Otherwise an open combo
    // restarts its countdown, because setCombo(true) would return without effect, and a closed one
    // opens.
    if (isLast) {
        self->setCombo(false);
    } else if (self->_combo) {
        self->_countDown.restart();
    } else {
        self->setCombo(true);
    }
    spawn(self->rewardPanel(self->_ocId));
    co_return true;
}

// Claiming is an order for one unit of the VIP gift through the "vip" channel, without the payment
// flow.
QCoro::Task<bool> RewardPanelLogic::claimTicket() {
    QPointer<RewardPanelLogic> self(this);
    auto pending = ocApi().rewardCreateOrder(_vipGoodsId.value_or(QString()), QStringLiteral("vip"),
                                             QStringLiteral("1"));
    const std::optional<OrderCreateEntity> claimed = co_await std::move(pending);
    if (!self || !claimed)
        co_return false;
    // Set before the reload answers, so that a second tap in between is refused by giftTapOf() and
    // does not claim again.
    self->_isGetToday = QStringLiteral("1");
    self->update();
    Q_EMIT self->ticketClaimed(self->_vipGoodsBanner.value_or(QString()));
    if (self)
        spawn(self->rewardPanel(self->_ocId));
    co_return true;
}

} // namespace kavri

#include "moc_reward_panel_logic.cpp"
