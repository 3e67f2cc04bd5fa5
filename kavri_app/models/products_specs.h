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
    // False for a step whose price could not be read: it shows no figure (unitPrice is none of
    // the server's) and the checkout prices nothing with it.
    bool priced = true;
};

struct ProductsSpecs {
    QString specName;
    QList<NumberPrice> steps;
};

} // namespace kavri
