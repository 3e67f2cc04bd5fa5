#include "kavri_app/models/my_layer.h"

namespace kavri {

MyImageItem MyImageItem::clone() const {
    MyImageItem copy;
    copy.width = width;
    copy.height = height;
    copy.bytes = QByteArray(bytes.constData(), bytes.size());
    copy.decoded = decoded;
    return copy;
}

std::shared_ptr<MyLayer> MyBackgroundLayerData::clone() const {
    return std::make_shared<MyBackgroundLayerData>(file.clone());
}

std::shared_ptr<MyLayer> MyImageLayerData::clone() const {
    auto copy = std::make_shared<MyImageLayerData>(*this);
    copy->image = image.clone();
    return copy;
}

} // namespace kavri
