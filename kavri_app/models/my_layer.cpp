#include "kavri_app/models/my_layer.h"

#include "kavri_app/json/json.h"
#include "kavri_app/utils/image/image_compress.h"

namespace kavri {

MyImageItem MyImageItem::clone() const {
    MyImageItem copy;
    copy.width = width;
    copy.height = height;
    copy.bytes = QByteArray(bytes.constData(), bytes.size());
    copy.decoded = decoded;
    return copy;
}

bool MyImageItem::load(QByteArray data) {
    bytes = std::move(data);
    decoded.reset();
    const QImage image = decodeUpright(bytes);
    if (image.isNull())
        return true;
    width = image.width();
    height = image.height();
    decoded = image;
    return true;
}

QVariantMap MyImageItem::toJson() const {
    return {{QStringLiteral("width"), width},
            {QStringLiteral("height"), height},
            {QStringLiteral("image"), QString::fromLatin1(bytes.toBase64())}};
}

void MyLayer::writeLayerKeys(QVariantMap& json) const {
    json.insert(QStringLiteral("offset"),
                QVariantMap{{QStringLiteral("dx"), offset.x()}, {QStringLiteral("dy"), offset.y()}});
    json.insert(QStringLiteral("rotation"), rotation);
    json.insert(QStringLiteral("scale"), scale);
    json.insert(QStringLiteral("opacity"), opacity);
}

QVariantMap MyBackgroundLayerData::toJson() const {
    QVariantMap json{{QStringLiteral("type"), QStringLiteral("background")},
                     {QStringLiteral("file"), file.toJson()}};
    writeLayerKeys(json);
    return json;
}

QVariantMap MyImageLayerData::toJson() const {
    const QVariant kind = type ? QVariant(*type) : json::null();
    QVariantMap json{{QStringLiteral("type"), kind},      {QStringLiteral("image"), image.toJson()},
                     {QStringLiteral("layerType"), kind}, {QStringLiteral("isWidth"), isWidth},
                     {QStringLiteral("size"), size},      {QStringLiteral("width"), width},
                     {QStringLiteral("height"), height}};
    writeLayerKeys(json);
    return json;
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
