#include "kavri_app/models/manga_detail_model.h"

namespace kavri {

QString MangeChapter::stateTitle() const {
    const QString s = State.value_or(QString());
    if (s == QStringLiteral("1"))
        return QStringLiteral("审核中");
    if (s == QStringLiteral("3"))
        return QStringLiteral("不通过");
    if (s == QStringLiteral("4"))
        return QStringLiteral("违规下架");
    return QString();
}

} // namespace kavri
