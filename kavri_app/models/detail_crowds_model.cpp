/*
 * Derives a campaign's end, refund date and support permission from EndTime, reading the clock
 * afresh where the present moment matters.
 */
#include "kavri_app/models/detail_crowds_model.h"

#include "kavri_app/models/record_values.h"
#include "kavri_app/platform/clock.h"

namespace kavri {
namespace {

QDateTime endMoment(const Text& endTime) {
    return records::localFromUnixSeconds(records::wholeNumber(endTime, QStringLiteral("0"), 0));
}

} // namespace

bool DetailCrowdsModel::isEnded() const {
    return endMoment(EndTime) < clock().now();
}

QString DetailCrowdsModel::refundEndTime() const {
    // The two days come off before the date is cut out, so an end on 1 March 2023 gives
    // "2023年2月27日", without zero padding.
    const QDate d = endMoment(EndTime).addSecs(-172800).date();
    return QStringLiteral("%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day());
}

bool DetailCrowdsModel::canSupport() const {
    return stateKind() == CrowdState::Running && !isEnded();
}

} // namespace kavri
