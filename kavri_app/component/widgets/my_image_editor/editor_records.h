#pragma once
// The record changes the editor makes: a watermark from the picker and the adoption of a crop.
#include "kavri_app/models/local_dynamic_entity.h"
#include "kavri_app/models/my_layer.h"

#include <QByteArray>
#include <QSizeF>
#include <memory>
#include <optional>

namespace kavri {

// A watermark spanning the canvas' shorter side, in the canvas' logical pixels. Tiles ("全屏")
// and frames ("边框") start at the canvas' corner, any other group at the default offset.
std::shared_ptr<MyImageLayerData> watermarkLayerFor(QByteArray picture, std::optional<QString> group,
                                                    QSizeF background, double pixelRatio);

// The cropped picture becomes the background; every watermark keeps its record and offset.
void adoptCrop(ImageDetail& image, QByteArray cropped);

// The canvas' zoom and pan. One pointer pans, only while zoomed in; two pointers zoom from
// where the last gesture ended. A gesture that ends at or below the plain size snaps back.
struct CanvasTransform {
    double scale = 1;
    double baseScale = 1;
    QPointF translate;

    // True when the view must follow.
    bool update(int pointers, QPointF focalDelta, double horizontalScale, double verticalScale);
    void end();
    void reset();
};

// A frame slides along the canvas' longer side only: x on a landscape canvas, else y.
QPointF frameDrag(QPointF offset, bool isWidth, QPointF delta);

} // namespace kavri
