#include "kavri_app/models/oc_design_cate_color.h"

namespace kavri {

QString ocDesignCateColor(const Text& cate) {
    const QString c = cate.value_or(QString());
    if (c == QStringLiteral("贴纸"))
        return QStringLiteral("FF9500");
    if (c == QStringLiteral("表情包"))
        return QStringLiteral("6A71E5");
    if (c == QStringLiteral("气泡"))
        return QStringLiteral("#B8B500"); // the colour parser drops the "#"
    if (c == QStringLiteral("主题"))
        return QStringLiteral("007AFF");
    return QStringLiteral("FF4966"); // 头像框, 挂件 and anything else
}

} // namespace kavri
