#include "kavri_app/models/dress_product_model.h"

namespace kavri {

// "12" and "00" show as 12, "12" and "50" as 12.5, "12" and "05" as 12.05.
QString DressProductModel::showPrice() const {
    const QString whole = PriceLeft.value_or(QString());
    if (!PriceRight || *PriceRight == u"00" || *PriceRight == u"0")
        return whole;
    const QString& fraction = *PriceRight;
    if (fraction.size() == 2 && fraction[1] == u'0')
        return whole + u'.' + fraction[0];
    return whole + u'.' + fraction;
}

} // namespace kavri
