/*
 * Derives what an order page shows from the order, campaign and tier records, without keeping any
 * state. The two bar functions take the same path: an order with "IsConsignment" "1" or a missing
 * record gives no bar, then the campaign state decides, and only a succeeded campaign goes on to
 * the ship state. The delivery, shipping and book number rules stand apart from that path.
 */
#include "kavri_app/pages/home/chowk/crowdfunding/crowd_fund_order/crowd_order_rules.h"

#include "kavri_app/utils/value_util.h"

#include <QStringList>

namespace kavri {

// The seller is compared first, so a user id found in both fields counts as Seller. Without an
// order or a signed-in id the answer is Other before any comparison, so an empty id cannot match
// an empty field.
CrowdParty crowdPartyOf(const DetailCrowdOrderModel& detail, const std::optional<QString>& uid) {
    if (!detail.order || !uid || uid->isEmpty())
        return CrowdParty::Other;
    if (ValueUtil::shownText(detail.order->sellerUid) == *uid)
        return CrowdParty::Seller;
    if (ValueUtil::shownText(detail.order->buyerUid) == *uid)
        return CrowdParty::Backer;
    return CrowdParty::Other;
}

// The comparison is case-sensitive and looks at the very end: "a.jpg" passes, while "a.JPG",
// "a.jpeg" and "a.jpg?w=100" do not.
bool isDeliveredPicture(const QString& address) {
    return address.endsWith(QLatin1String(".png")) || address.endsWith(QLatin1String(".jpg")) ||
           address.endsWith(QLatin1String(".gif"));
}

// Any campaign state except Running passes, so a failed campaign with no after-sale state still
// qualifies.
bool showsCrowdDelivery(const DetailCrowdOrderModel& detail) {
    if (!detail.order || !detail.crowd)
        return false;
    return ValueUtil::shownText(detail.order->IsConsignment) != QLatin1String("1") &&
           detail.crowd->stateKind() != CrowdState::Running &&
           detail.order->afStateKind() == AfterSaleState::None;
}

bool isCourierTier(const DetailCrowdOrderModel& detail) {
    return detail.tiers && ValueUtil::shownText(detail.tiers->ShipType) == QLatin1String("0");
}

std::optional<CrowdBar> crowdBuyerBar(const DetailCrowdOrderModel& detail) {
    if (!detail.order || !detail.crowd ||
        ValueUtil::shownText(detail.order->IsConsignment) == QLatin1String("1"))
        return std::nullopt;
    switch (detail.crowd->stateKind()) {
    case CrowdState::Running:
        return CrowdBar{detail.order->afStateKind() == AfterSaleState::Done ? QStringLiteral("货款已原路退回")
                                                                            : QStringLiteral("等待众筹完成")};
    case CrowdState::NotApproved:
    case CrowdState::Failed:
        return CrowdBar{QStringLiteral("众筹失败，货款已原路退回")};
    case CrowdState::Succeeded:
        break;
    case CrowdState::UnderReview:
    case CrowdState::Unknown:
        return std::nullopt;
    }
    // Bars built from text alone keep the struct's defaults, inactive and without an act. With
    // WaitShip the backer only reads a notice, with WaitReceived the bar becomes active and
    // carries ConfirmReceipt.
    switch (detail.order->shipStateKind()) {
    case CrowdShipState::WaitShip:
        return CrowdBar{QStringLiteral("众筹完成，待发货")};
    case CrowdShipState::WaitReceived:
        return CrowdBar{QStringLiteral("我已收货"), true, CrowdBarAct::ConfirmReceipt};
    case CrowdShipState::Received:
        return detail.hasReview() ? CrowdBar{QStringLiteral("查看评价"), true, CrowdBarAct::WatchReview}
                                  : CrowdBar{QStringLiteral("去评价"), true, CrowdBarAct::WriteReview};
    case CrowdShipState::Other:
        break;
    }
    return CrowdBar{QString(), true};
}

std::optional<CrowdBar> crowdSellerBar(const DetailCrowdOrderModel& detail) {
    if (!detail.order || !detail.crowd ||
        ValueUtil::shownText(detail.order->IsConsignment) == QLatin1String("1"))
        return std::nullopt;
    switch (detail.crowd->stateKind()) {
    case CrowdState::Running:
        return CrowdBar{QStringLiteral("等待众筹完成")};
    case CrowdState::NotApproved:
    case CrowdState::Failed:
        return CrowdBar{QStringLiteral("众筹失败")};
    case CrowdState::Succeeded:
        break;
    case CrowdState::UnderReview:
    case CrowdState::Unknown:
        return std::nullopt;
    }
    // Mirrors the backer's bar: WaitShip is the seller's turn to act and WaitReceived is only a
    // notice.
    switch (detail.order->shipStateKind()) {
    case CrowdShipState::WaitShip:
        return CrowdBar{QStringLiteral("发货"), true, CrowdBarAct::Ship};
    case CrowdShipState::WaitReceived:
        return CrowdBar{QStringLiteral("待收货")};
    case CrowdShipState::Received:
        return detail.hasReview() ? CrowdBar{QStringLiteral("查看评价"), true, CrowdBarAct::WatchReview}
                                  : CrowdBar{QStringLiteral("等待评价"), true};
    case CrowdShipState::Other:
        break;
    }
    return CrowdBar{QString(), true};
}

bool isShippableCrowdOrder(const CrowdFundOrderModel& order) {
    return order.shipStateKind() == CrowdShipState::WaitShip &&
           order.lockStateKind() == OrderLockState::Finished;
}

// Keeps the order of the list and any duplicates: "A1", "", "B2" gives "A1,B2", and no orders give
// an empty string.
QString joinedBookNumbers(const QList<CrowdFundOrderModel>& orders) {
    QStringList numbers;
    for (const CrowdFundOrderModel& o : orders)
        if (const QString n = ValueUtil::shownText(o.BookNumber); !n.isEmpty())
            numbers << n;
    return numbers.join(u',');
}

} // namespace kavri
