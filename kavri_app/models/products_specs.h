#pragma once
// The factory price ladder grouped by spec: for each spec, its quantity steps in the order
// the server sent them.
#include "kavri_app/utils/money.h"

#include <QList>
#include <QString>

namespace kavri {

struct NumberPrice {
    qint64 quantity = 0;  // the step's upper end, or the number after "≥" of an open step; 0 unreadable
    UnitPrice unitPrice;  // exact, also below the fen
    QString quantityText; // the step as the server wrote it ("1~49", "≥100")
};

struct ProductsSpecs {
    QString specName;
    QList<NumberPrice> steps;
};

} // namespace kavri
