#include "kavri_app/models/member_self_entity.h"

#include "kavri_app/models/record_hooks.h"
#include "kavri_app/platform/clock.h"

#include <cstdlib>

namespace kavri {

namespace {

// The server's Unix seconds as a local time; a text that is no integer counts as 0.
QDateTime localTimeOf(const Text& seconds) {
    return QDateTime::fromMSecsSinceEpoch(records::integerOrZero(seconds) * 1000).toLocalTime();
}

// Whole days between now and the time, either side of now, counting the current day.
QString daysFromNow(const Text& seconds) {
    const qint64 diffMs = clock().nowMs() - localTimeOf(seconds).toMSecsSinceEpoch();
    return QString::number(std::llabs(diffMs / 86'400'000) + 1);
}

} // namespace

QString MemberSelfEntity::vipStartDay() const {
    return daysFromNow(VIPStartTime);
}

QString MemberSelfEntity::vipEndDay() const {
    return daysFromNow(VIPEndTime);
}

QString MemberSelfEntity::vipEnd() const {
    return localTimeOf(VIPEndTime).toString(QStringLiteral("yyyy-MM-dd"));
}

QString MemberSelfEntity::vipDes() const {
    const QString state = VIPState.value_or(QString());
    if (state == QStringLiteral("1"))
        return QStringLiteral("已享用VIP权益") + vipStartDay() + QStringLiteral("天");
    if (state == QStringLiteral("2"))
        return QStringLiteral("已失去VIP权益") + vipEndDay() + QStringLiteral("天");
    return QStringLiteral("了解更多权益");
}

} // namespace kavri
