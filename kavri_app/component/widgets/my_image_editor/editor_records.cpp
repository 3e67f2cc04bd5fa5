#include "kavri_app/component/widgets/my_image_editor/editor_records.h"

namespace kavri {

std::shared_ptr<MyImageLayerData> watermarkLayerFor(QByteArray picture, std::optional<QString> group,
                                                    QSizeF background, double pixelRatio) {
    if (!(pixelRatio > 0))
        pixelRatio = 1;
    auto layer = std::make_shared<MyImageLayerData>();
    layer->image.load(std::move(picture));
    layer->isWidth = background.width() > background.height();
    layer->width = background.width() / pixelRatio;
    layer->height = background.height() / pixelRatio;
    layer->size = layer->isWidth ? layer->height : layer->width;
    if (group == QStringLiteral("全屏") || group == QStringLiteral("边框"))
        layer->offset = QPointF(0, 0);
    layer->type = std::move(group);
    return layer;
}

void adoptCrop(ImageDetail& image, QByteArray cropped) {
    image.cropDraw = cropped;
    MyImageItem item;
    item.load(std::move(cropped));
    auto background = std::make_shared<MyBackgroundLayerData>(std::move(item));
    if (image.layer.isEmpty())
        image.layer.append(background);
    else
        image.layer[0] = background;
}

} // namespace kavri
