#pragma once
// What the design tools need of the factory checkout, in one place: the settings a tool opens
// with, handing a finished design over, dropping it, and going back to the checkout sheet. The
// tools hold no checkout object; they reach it through these calls, which find the checkout
// their arguments name.
#include "kavri_app/pages/home/factory/design/design_tool_arguments.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace kavri {

// A finished design: files are the customer's own (referenced, never copied), captures PNG bytes.
struct DesignHandOver {
    QString sourceFile;
    std::optional<QByteArray> preview;
    std::optional<QString> whiteInk;
    std::optional<QString> dieFile;
    std::optional<QString> backgroundFile;
    std::optional<QByteArray> lineImage;
    std::optional<QByteArray> whiteImage;
    std::optional<QByteArray> backgroundLine;
    std::optional<QByteArray> dieLine;
    // The outline tool hands over the artwork and its cut proof only.
    enum class Kind { layered, proofOnly };
    Kind kind = Kind::layered;
};

namespace design_checkout {

// The settings a tool opens with: the route's own, or the map the checkout left in the pending
// slot. The slot is emptied whichever is used, so a later opening never takes a stale one.
DesignToolArguments argumentsFor(const DesignOpening& opening);
// Hands the design to the checkout the arguments name; false when no such checkout is open.
bool handOver(const DesignToolArguments& arguments, const DesignHandOver& design);
// Drops the design the checkout holds.
void clean(const DesignToolArguments& arguments);
// Closes the design page and opens the checkout sheet of its product again.
void backToCheckout(QWidget* context, const DesignToolArguments& arguments);
void backToCheckoutWithoutContext(const DesignToolArguments& arguments);
// The white-ink upload standard pictures ("PicPath4") of the checkout's product.
QStringList whiteInkStandardPictures(const DesignToolArguments& arguments);
// The product's picture the disclaimer shows (the first of "PicPath3") and its upload standard
// ("PicPath2"); empty when no checkout is open.
QString disclaimerPicture(const DesignToolArguments& arguments);
QStringList uploadStandardPictures(const DesignToolArguments& arguments);
// The disclaimer, shown for the page.
void showDisclaimer(QWidget* context, const DesignToolArguments& arguments);

} // namespace design_checkout

} // namespace kavri
