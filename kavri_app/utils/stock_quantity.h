#pragma once
// How many pieces a buyer may take of something with a stock count ("StockNum", "overNum"):
// always a whole number of at least one, and no more than the stock says is left. The pages
// bound their steppers and keypads with it, so an order the server must refuse for its
// quantity is never sent.
#include "kavri_app/models/count.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace kavri {

// The most pieces a stock text allows: nothing (no bound) for "-1", a missing, empty or "null"
// text; the count for a whole number; 1 for anything else, so an unreadable stock lets no more
// than one piece be bought.
std::optional<qint64> stockBound(const std::optional<QString>& stock);
// The same for a stock a record holds as a count: nothing for one without limit or one left
// out, the count, or 1 for one that came as no count.
std::optional<qint64> stockBound(const Count& stock);

// A typed quantity as a whole number from 1 to the bound: what is no whole number ("", "2.5")
// and what lies below 1 become 1; more than the bound becomes the bound (at least 1).
qint64 clampQuantity(QStringView typed, std::optional<qint64> bound);

} // namespace kavri
