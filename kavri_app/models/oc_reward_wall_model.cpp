#include "kavri_app/models/oc_reward_wall_model.h"

namespace kavri {

QString RewardWall::rank() const {
    const QString r = topRank.value_or(QStringLiteral("null"));
    if (r == QStringLiteral("1"))
        return QStringLiteral("冠军");
    if (r == QStringLiteral("2"))
        return QStringLiteral("亚军");
    if (r == QStringLiteral("3"))
        return QStringLiteral("季军");
    return QStringLiteral("第") + r;
}

} // namespace kavri
