#pragma once
// What a crowdfunding order offers and to whom: the two parties and everyone else, the delivery
// section, the bottom bars, which delivered files are pictures, and the one rule for which
// orders the initiator may ship.
#include "kavri_app/models/crowd_fund_order_model.h"
#include "kavri_app/models/detail_crowd_order_model.h"

#include <QList>
#include <QString>
#include <optional>

namespace kavri {

// The initiator ("sellerUid"), the backer ("buyerUid"), or anyone else, who gets no actions.
enum class CrowdParty { Seller, Backer, Other };
CrowdParty crowdPartyOf(const DetailCrowdOrderModel& detail, const std::optional<QString>& uid);

// A delivered file shown as a picture: its address ends in exactly ".png", ".jpg" or ".gif".
bool isDeliveredPicture(const QString& address);

// The delivery section: an order with a reward, of a campaign no longer running, not refunded.
bool showsCrowdDelivery(const DetailCrowdOrderModel& detail);
// A courier tier ("ShipType" "0"), else delivery online.
bool isCourierTier(const DetailCrowdOrderModel& detail);

enum class CrowdBarAct { None, ConfirmReceipt, WriteReview, WatchReview, Ship };
struct CrowdBar {
    QString text;
    bool active = false; // red: a tap does `act` (or nothing, as "等待评价")
    CrowdBarAct act = CrowdBarAct::None;
};
// Nothing: no bar at all (a support without reward, a campaign under review).
std::optional<CrowdBar> crowdBuyerBar(const DetailCrowdOrderModel& detail);
std::optional<CrowdBar> crowdSellerBar(const DetailCrowdOrderModel& detail);

// An order the initiator may ship, from its row and from the batch sheet alike: waiting for
// shipment and settled ("LockState" "finish").
bool isShippableCrowdOrder(const CrowdFundOrderModel& order);

// The book numbers of the orders, empty ones left out, joined by ",".
QString joinedBookNumbers(const QList<CrowdFundOrderModel>& orders);

} // namespace kavri
