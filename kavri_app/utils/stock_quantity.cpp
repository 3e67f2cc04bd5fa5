/*
 * Turns a stock into an optional upper bound, which clampQuantity applies to typed text; a stock
 * of 0 stays 0 here and is raised to 1 only there.
 */
#include "kavri_app/utils/stock_quantity.h"

#include <algorithm>

namespace kavri {

std::optional<qint64> stockBound(const std::optional<QString>& stock) {
    if (!stock)
        return std::nullopt;
    const QString t = stock->trimmed();
    if (t.isEmpty() || t == QLatin1String("null") || t == QLatin1String("-1"))
        return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // Negatives other than "-1" end here too: "-2" gives 1, not "no bound".
    if (!ok || n < 0)
        return 1;
    return n;
}

std::optional<qint64> stockBound(const Count& stock) {
    if (stock.isWithoutLimit() || stock.isAbsent())
        return std::nullopt;
    return stock.valueOr(1);
}

qint64 clampQuantity(QStringView typed, std::optional<qint64> bound) {
    bool ok = false;
    qint64 n = typed.trimmed().toLongLong(&ok);
    if (!ok || n < 1)
        n = 1;
    // With a bound of 0, a typed "5" still gives 1.
    if (bound)
        n = std::min(n, std::max<qint64>(1, *bound));
    return n;
}

} // namespace kavri
