#pragma once
// What the factory checkout and the design tools share: the table that turns a product's
// design type into the tool's settings, the argument map a tool is opened with, the slot that
// carries that map to a tool shown in a desktop column (which gets no route arguments), and
// the tag that names the one checkout a design belongs to.
//
// A checkout is one per product page: it is tagged with the product's id and a time tag of the
// page that opened it, and that tag travels in the argument map ("checkoutTag"), so a design
// is always handed back to the checkout it was started from and never ordered with another
// product.
#include <QString>
#include <QVariantMap>
#include <optional>

namespace kavri {

// Which craft texture table a design type reads its craft picture from.
enum class DesignCraftGroup {
    BadgeFlash,
    AcrylicFlash,
    BadgeFilmCover,
    PaperFilmCover,
    StickerFilmCover,
    Plain
};

// One row of the design type table.
struct DesignTypeRow {
    QString designName;
    QString shape;
    QString workmanship = QStringLiteral("1"); // "0" flash base, "1" laminate, "2" no choice
    bool isWhiteInk = false;
    bool isMustWhite = false;
    bool isEdge = false;
    bool isBase = false;
    bool isMatt = false;
    bool isKnifeLine = false;
    bool isBackground = false;
    bool isEditStep = false;
    bool isFilmCovering = false;
    bool isFlashBottom = false;
    double opacity = 0;
    double aspectRatio = 1;
    DesignCraftGroup craftGroup = DesignCraftGroup::Plain;
    QString designUrl = QStringLiteral("None"); // "None": no tool for this type yet
};

// The row of a design type code, compared as exact text ("07" is no "7": the default row).
const DesignTypeRow& designTypeRow(const QString& code);

// The route texts of the two tools, and the answer for a type no tool serves.
inline const QString kDesignGeneralRoute = QStringLiteral("/factory/designGeneral");
inline const QString kDesignOutlineRoute = QStringLiteral("/factory/designOutline");
inline const QString kNoDesignRoute = QStringLiteral("None");

// The 17 edge colours a product with an edge offers, "宝蓝" first.
const QStringList& factoryEdgeColours();

// The 23 keys of the design argument map, in the order the checkout writes them.
const QStringList& designArgumentKeys();
// The key beside them that carries the checkout's tag.
inline const QString kCheckoutTagKey = QStringLiteral("checkoutTag");

// The tag of the checkout of one product opened from one page: "FactoryCheckoutLogic", the
// product id, "_" and the page's time tag.
QString factoryCheckoutTag(const QString& productId, const QString& timeTag);
// The checkout tag an argument map carries; "" when it has none.
QString checkoutTagOf(const QVariantMap& designArguments);

// The process-wide slot of the map for the design tool being opened. The checkout fills it
// right before it opens a design route; the tool takes it (which empties the slot) when its
// route arguments are no map.
void setPendingDesignArguments(std::optional<QVariantMap> arguments);
const std::optional<QVariantMap>& pendingDesignArguments();
std::optional<QVariantMap> takePendingDesignArguments();

} // namespace kavri
