/*
 * Decides from the loaded order record whether a review exists and whether a refund may still be
 * requested.
 */
#include "kavri_app/models/detail_crowd_order_model.h"

#include "kavri_app/models/record_values.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/utils/value_util.h"

namespace kavri {

bool CrowdBase::isBeforeTwoDaysAgo() const {
    const QDateTime end =
        records::localFromUnixSeconds(records::wholeNumber(EndTime, QStringLiteral("0"), 0));
    // 172800 seconds are two days: for an end at noon on the 10th this holds until just before
    // noon on the 8th.
    return clock().now() < end.addSecs(-172800);
}

bool DetailCrowdOrderModel::hasReview() const {
    return reviews && !ValueUtil::isEmptyString(reviews->Content);
}

bool DetailCrowdOrderModel::canApplyRefund() const {
    return crowd && crowd->isBeforeTwoDaysAgo() && order && order->afStateKind() == AfterSaleState::None;
}

} // namespace kavri
