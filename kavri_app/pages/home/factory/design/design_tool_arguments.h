#pragma once
// What the checkout opens a design tool with, typed: the product's settings under the 23 keys of
// designArgumentKeys() and the checkout's tag. The route carries them as a QVariantMap (stored in
// a reference, sent to a reader window), so the map's keys and the form of its values stay the
// checkout's; the tools convert it once, where the route hands it over.
#include "kavri_app/models/factory_products_details_entity.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace kavri {

// The product's making notes as an argument map carries them (the record, or its JSON map).
std::optional<Makedes> designMakedesOf(const QVariant& value);

struct DesignToolArguments {
    QString designName;
    QString shape;
    QString workmanship;
    bool isEdge = false;
    double opacity = 0;
    bool isWhiteInk = false;
    bool isMustWhite = false;
    bool isBase = false;
    bool isMatt = false;
    bool isKnifeLine = false;
    bool isBackground = false;
    bool isEditStep = false;
    bool isBronzing = false;
    bool isFilmCovering = false;
    bool isFlashBottom = false;
    // False when the checkout already holds a design: the tool opens on its preview.
    bool isNew = true;
    QString craft;
    QString edgeCoveringName;
    QString designType = QStringLiteral("0");
    std::optional<QString> specs;
    std::optional<Makedes> makedes;
    // The checkout's preview of the design it holds.
    std::optional<QByteArray> preview;
    // As the map carries it; the tool takes 1 for a ratio that is no positive number.
    double aspectRatio = 1;
    QString checkoutTag;

    // A key that is missing (or null, for the texts) keeps its default.
    static DesignToolArguments fromMap(const QVariantMap& map);
    // Every key, as the checkout writes them: a missing value as an invalid QVariant.
    QVariantMap toMap() const;
};

// How a design route's arguments reached the tool.
enum class DesignArgumentsKind {
    // The checkout's map itself, pushed as the route's arguments.
    checkoutMap,
    // A content reference's texts (a page built in a desktop column or a reader window) or no
    // arguments at all: the checkout's map waits in the pending slot.
    pendingSlot,
};

struct DesignOpening {
    DesignArgumentsKind kind = DesignArgumentsKind::pendingSlot;
    // The route's own settings, for `checkoutMap`.
    DesignToolArguments route;

    // The checkout writes its flags as booleans and a reference carries every argument as text,
    // so the kind is told by "isNew" here and nowhere else.
    static DesignOpening fromRoute(const QVariantMap& routeArguments);
    static DesignOpening fromCheckout(DesignToolArguments arguments);
};

} // namespace kavri
