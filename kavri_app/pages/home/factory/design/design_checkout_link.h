#pragma once
// What the design tools need of the factory checkout, in one place: the argument map left for a
// tool opened in a column, handing a finished design over, dropping it, and going back to the
// checkout sheet. The tools hold no checkout object; they reach it through these calls, which
// find the checkout the argument map names.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>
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
    // The outline tool hands over the two positional layers only.
    bool layers = true;
};

namespace design_checkout {

// The argument map a route opening left for its design page, taken out (the slot is empty after).
QVariantMap takePendingArguments();
// Hands the design to the checkout the arguments name; false when no such checkout is open.
bool handOver(const QVariantMap& arguments, const DesignHandOver& design);
// Drops the design the checkout holds.
void clean(const QVariantMap& arguments);
// Closes the design page and opens the checkout sheet of its product again.
void backToCheckout(QWidget* context, const QVariantMap& arguments);
void backToCheckoutWithoutContext(const QVariantMap& arguments);
// The white-ink upload standard pictures ("PicPath4") of the checkout's product.
QStringList whiteInkStandardPictures(const QVariantMap& arguments);
// The product's picture the disclaimer shows (the first of "PicPath3") and its upload standard
// ("PicPath2"); empty when no checkout is open.
QString disclaimerPicture(const QVariantMap& arguments);
QStringList uploadStandardPictures(const QVariantMap& arguments);
// The disclaimer, shown for the page.
void showDisclaimer(QWidget* context, const QVariantMap& arguments);

} // namespace design_checkout

} // namespace kavri
