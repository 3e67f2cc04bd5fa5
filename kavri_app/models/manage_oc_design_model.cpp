#include "kavri_app/models/manage_oc_design_model.h"

#include "kavri_app/models/count.h"
#include "kavri_app/models/oc_design_cate_color.h"

namespace kavri {

QString ManageOcDesignModel::stateText() const {
    const QString s = State.value_or(QString());
    if (s == QStringLiteral("0"))
        return QStringLiteral("草稿");
    if (s == QStringLiteral("1"))
        return QStringLiteral("审核中");
    if (s == QStringLiteral("2"))
        // A sold count that could not be read leaves the state without a figure.
        return SellNum.isKnown() ? QString(QStringLiteral("正在热卖/已售") + SellNum.text())
                                 : QStringLiteral("正在热卖");
    if (s == QStringLiteral("3"))
        return QStringLiteral("已下架");
    return QStringLiteral("已驳回");
}

QString ManageOcDesignModel::cateColor() const {
    return ocDesignCateColor(Cate1);
}

} // namespace kavri
