/*
 * Builds and replaces the layer records of an image and does the arithmetic of canvas gestures,
 * without touching a widget.
 */
#include "kavri_app/component/widgets/my_image_editor/editor_records.h"

#include <algorithm>

namespace kavri {

std::shared_ptr<MyImageLayerData> watermarkLayerFor(QByteArray picture, std::optional<QString> group,
                                                    QSizeF background, double pixelRatio) {
    // Written as a negation so that NaN falls back to 1 along with zero and negative ratios.
    if (!(pixelRatio > 0))
        pixelRatio = 1;
    auto layer = std::make_shared<MyImageLayerData>();
    layer->image.load(std::move(picture));
    layer->isWidth = background.width() > background.height();
    layer->width = background.width() / pixelRatio;
    layer->height = background.height() / pixelRatio;
    // A 3000 by 2000 background at ratio 2 gives a box of 1500 by 1000 and, being landscape, a
    // size of 1000.
    layer->size = layer->isWidth ? layer->height : layer->width;
    if (group == QStringLiteral("全屏") || group == QStringLiteral("边框"))
        layer->offset = QPointF(0, 0);
    layer->type = std::move(group);
    return layer;
}

void adoptCrop(ImageDetail& image, QByteArray cropped) {
    // Taken before the bytes are moved into the item below.
    image.cropDraw = cropped;
    MyImageItem item;
    item.load(std::move(cropped));
    auto background = std::make_shared<MyBackgroundLayerData>(std::move(item));
    // Slot 0 is the background's place, so only that entry is replaced.
    if (image.layer.isEmpty())
        image.layer.append(background);
    else
        image.layer[0] = background;
}

bool CanvasTransform::update(int pointers, QPointF focalDelta, double horizontalScale, double verticalScale) {
    bool changed = false;
    if (scale > 1 && pointers == 1) {
        translate += focalDelta;
        changed = true;
    }
    if (pointers == 2 && horizontalScale != 1) {
        // The factors count from the gesture's start, hence baseScale: 2 with factors 1.5 and 1.2
        // gives 2.4.
        scale = baseScale * std::min(horizontalScale, verticalScale);
        changed = true;
    }
    return changed;
}

void CanvasTransform::end() {
    baseScale = scale;
    if (scale <= 1)
        reset();
}

void CanvasTransform::reset() {
    scale = 1;
    baseScale = 1;
    translate = {};
}

QPointF frameDrag(QPointF offset, bool isWidth, QPointF delta) {
    return isWidth ? QPointF(offset.x() + delta.x(), offset.y())
                   : QPointF(offset.x(), offset.y() + delta.y());
}

} // namespace kavri
