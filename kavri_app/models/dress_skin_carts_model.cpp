/*
 * Prices a cart line by multiplying its Price by its Quantity, both kept as text.
 */
#include "kavri_app/models/dress_skin_carts_model.h"

namespace kavri {

qint64 DressSkinCart::number() const {
    bool ok = false;
    const qint64 n = Quantity.value_or(QStringLiteral("1")).toLongLong(&ok, 10);
    // Missing or unparsable text counts as 1, while "0" stays 0.
    return ok ? n : 1;
}

std::optional<Money> DressSkinCart::lineTotal() const {
    const std::optional<Money> price = money::shown(Price);
    return price ? price->times(number()) : std::nullopt;
}

// Multiplies by the quantity like lineTotal, but gives a default Money instead of none.
Money DressSkinCart::unitPrice() const {
    const Money price = money::shown(Price).value_or(Money());
    return price.times(number()).value_or(Money());
}

} // namespace kavri
