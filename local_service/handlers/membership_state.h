#pragma once
// Each member's membership, one story for every page: the membership's own state (under "vip"
// for the demo member, "vip.<uid>" for another; paying for a plan or a test changes it) and,
// before anything changed it, the member's seeded profile, which the personal tab shows as well.
// A member without a seeded profile is no member until it pays.
#include "seeded.h"

namespace local::membership {

inline constexpr const char* kDemoVipMember = "10001";

// The state key of a member's membership; no member is the demo member.
inline QString vipKey(const QString& uid) {
    return uid.isEmpty() || uid == QString::fromUtf8(kDemoVipMember) ? QStringLiteral("vip")
                                                                     : QString(QStringLiteral("vip.") + uid);
}

inline QString vipField(LocalService& service, const QString& uid, const char* key) {
    const QString k = QString::fromUtf8(key);
    const QVariantMap vip = service.state().value(vipKey(uid)).toMap();
    if (vip.contains(k))
        return seeded::text(vip, k);
    const QString member = uid.isEmpty() ? QString::fromUtf8(kDemoVipMember) : uid;
    const QVariantMap profile = service.seed(QStringLiteral("account"))
                                    .value(QStringLiteral("member_profiles"))
                                    .toMap()
                                    .value(member)
                                    .toMap();
    if (profile.isEmpty() && k == QLatin1String("VIPState"))
        return QStringLiteral("0");
    return seeded::text(profile, k);
}

// Extends a member's membership by `days` from now, or from the end of the running one.
inline void extendVip(QVariantMap& vip, qint64 now, qint64 days) {
    const bool active = seeded::text(vip, QStringLiteral("VIPState")) == QLatin1String("1");
    const qint64 end = seeded::text(vip, QStringLiteral("VIPEndTime")).toLongLong();
    if (!active || end <= now)
        vip.insert(QStringLiteral("VIPStartTime"), QString::number(now));
    vip.insert(QStringLiteral("VIPState"), QStringLiteral("1"));
    vip.insert(QStringLiteral("VIPEndTime"),
               QString::number((active && end > now ? end : now) + days * 86400));
}

// The level a member's medal shows: a member's seeded grade, and at least the first level once it is
// a member, so no medal reads "Lv." without a figure.
inline QString vipGrade(const QString& vipState, const QString& seededGrade) {
    if (vipState != QLatin1String("1"))
        return seededGrade.isEmpty() ? QStringLiteral("0") : seededGrade;
    return seededGrade.toInt() >= 1 ? seededGrade : QStringLiteral("1");
}

} // namespace local::membership
