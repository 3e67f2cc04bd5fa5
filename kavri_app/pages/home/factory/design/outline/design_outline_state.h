#pragma once
// What the outline tool holds: the chosen transparent artwork and its transform in the square
// working area, the key hole or slot placed on the traced outline, and the PNG steps from the
// adjusted artwork to the cut proof handed to the checkout.
#include "kavri_app/models/factory_products_details_entity.h"
#include "kavri_app/pages/home/factory/design/general/design_scene.h"
#include "kavri_app/pages/home/factory/design/outline/design_general_border.h"

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <optional>

namespace kavri {

struct DesignOutlineState {
    // "initial", "editImage", "editMinutia" or "render".
    QString step = QStringLiteral("initial");
    OutlineEffect effect = OutlineEffect::keychain;
    QPointF circleOffset{0, -50};
    QPointF slotOffset{0, 0};
    QPointF imageOffset;
    QPointF imageStart;
    QPointF imageEnd;
    double imageScale = 1.0;
    double imageRotation = 0.0; // turns
    int circleSize = 20;
    int slotHeight = 20;
    std::optional<DesignPicture> artworkFile;
    std::optional<QByteArray> editedImage;
    std::optional<QByteArray> plainOutline;
    std::optional<QByteArray> renderedImage;
    std::optional<QByteArray> resultImage;
    std::optional<Makedes> makedes;
};

// The slot is this wide in the working area; its cut mark 20 wider and higher.
inline constexpr int kOutlineSlotWidth = 60;
// The margin kept around the artwork: 20 picture pixels at pixel ratio 2, the cut line's distance.
inline constexpr int kOutlineMargin = 10;

} // namespace kavri
