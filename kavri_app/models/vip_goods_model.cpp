#include "kavri_app/models/vip_goods_model.h"

#include "kavri_app/models/record_values.h"
#include "kavri_app/platform/clock.h"

namespace kavri {

QString MemberInfo::vipStartDay() const {
    // A start that cannot be read counts as today, the membership's first day.
    bool ok = false;
    const qint64 start = VIPStartTime.value_or(QString()).toLongLong(&ok, 10);
    if (!ok)
        return QStringLiteral("1");
    const qint64 spanMs = clock().nowMs() - start * 1000;
    const qint64 days = spanMs / 86'400'000; // toward zero, as whole days of the span
    return QString::number((days < 0 ? -days : days) + 1);
}

QString MemberInfo::vipDes01() const {
    if (VIPState == QStringLiteral("1"))
        return QStringLiteral("会员有效期至 ") + VIPEndTimeTitle.value_or(QString());
    if (VIPState == QStringLiteral("2"))
        return QStringLiteral("会员权益已失效");
    return QStringLiteral("暂无会员权益");
}

QString MemberInfo::vipDes02() const {
    if (VIPState == QStringLiteral("1"))
        return QStringLiteral("已享用VIP权益") + vipStartDay() + QStringLiteral("天");
    return QStringLiteral("开启享用VIP权益");
}

// The advertisement may come as an empty text when there is none.
void VipGoodsModel::readDepositAd(VipGoodsModel& record, const JsonValue& value) {
    if (records::absentOrNull(value))
        return;
    if (value->isString() && value->text().empty())
        return;
    record.depositAd = AdwordsInfo::fromJson(*value);
}

} // namespace kavri
