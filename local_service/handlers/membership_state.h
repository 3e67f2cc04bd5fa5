#pragma once
// The demo member's membership, one story for every page: the membership's own state ("vip",
// which paying for a plan or a test changes) and, before anything changed it, the member's
// seeded profile, which the personal tab shows as well.
#include "seeded.h"

namespace local::membership {

inline QString vipField(LocalService& service, const char* key) {
    const QString k = QString::fromUtf8(key);
    const QVariantMap vip = service.state().value(QStringLiteral("vip")).toMap();
    if (vip.contains(k))
        return seeded::text(vip, k);
    return seeded::text(service.seed(QStringLiteral("account"))
                            .value(QStringLiteral("member_profiles"))
                            .toMap()
                            .value(QStringLiteral("10001"))
                            .toMap(),
                        k);
}

} // namespace local::membership
