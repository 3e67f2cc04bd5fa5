#pragma once
// What the general design tool holds: the product's settings from the checkout's arguments, the
// committed and the temporary set of each layer (artwork, white ink, knife line, background), the
// step shown and the PNG captures handed to the checkout.
#include "kavri_app/models/factory_products_details_entity.h"
#include "kavri_app/pages/home/factory/design/design_layer_placement.h"

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <optional>

namespace kavri {

enum class DesignStep { initial, upload, edit, preview };
// The bronzing layer is foreseen by the checkout's table but never offered: no panel edits it.
enum class DesignEdit { picture, whiteInk, bronzing, knifeLine, background };

struct DesignGeneralState {
    QString designType = QStringLiteral("0");
    QString designName;
    bool isWhiteInk = false;
    bool isBronzing = false;
    bool isKnifeLine = false;
    bool isBackground = false;
    bool isMustWhite = false;
    bool isEdge = false;
    bool isBase = false;
    bool isMatt = false;
    bool isFilmCovering = false;
    bool isFlashBottom = false;
    double opacity = 0;
    bool isNew = true;
    bool isEditStep = false;
    // 0 artwork, 1 white ink, 3 knife line, 4 background (2 would be bronzing).
    int editProgress = 0;
    bool pictureReplaced = false;
    DesignStep step = DesignStep::initial;
    DesignEdit edit = DesignEdit::picture;

    std::optional<QByteArray> preview;
    std::optional<QByteArray> lineImage;
    std::optional<QByteArray> whiteImage;
    std::optional<QByteArray> backgroundLine;
    std::optional<QByteArray> dieLine;

    PlacedLayer artwork;
    PlacedLayer background;
    // Drawn in the artwork's place, at its size.
    OverlayLayer whiteInk;
    OverlayLayer knifeLine;

    QString shape;
    QString edgeCoveringName;
    QString craft;
    double aspectRatio = 1.0;
    std::optional<Makedes> makedes;
    std::optional<QString> specs;
    // The last measured height of the upload canvas; bounds the preview in the sheet.
    double canvasHeight = 300.0;

    // The asset paths of the product's shape and edge covering.
    DesignAssetPaths assetPaths() const;
};

} // namespace kavri
