#pragma once
// The layer records of the multi-image editor: one background holding the picture and any
// number of watermark layers above it. Plain data; the editor's views draw them.
#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace kavri {

// A picture held as bytes, with its pixel size once decoded.
struct MyImageItem {
    int width = 300;
    int height = 300;
    QByteArray bytes;
    std::optional<QImage> decoded; // set once the bytes were decoded

    MyImageItem() = default;
    explicit MyImageItem(QByteArray data) : bytes(std::move(data)) {}

    // Same size, own copy of the bytes; a decoded picture carries over.
    MyImageItem clone() const;
    // Keeps the bytes and decodes them upright; the size follows only a successful decode.
    bool load(QByteArray data);
    // {"width", "height", "image": Base64}
    QVariantMap toJson() const;
};

struct MyLayer {
    QPointF offset{64, 64};
    double rotation = 0;
    double scale = 1;
    double opacity = 1;

    virtual ~MyLayer() = default;
    virtual std::shared_ptr<MyLayer> clone() const = 0;
    virtual QVariantMap toJson() const = 0;

protected:
    // "offset" {"dx", "dy"}, "rotation", "scale", "opacity" merged into the record's own keys.
    void writeLayerKeys(QVariantMap& json) const;
};

struct MyBackgroundLayerData final : MyLayer {
    MyImageItem file;

    explicit MyBackgroundLayerData(MyImageItem item) : file(std::move(item)) {}
    // The copy always takes the default placement: a background sits at the canvas' origin.
    std::shared_ptr<MyLayer> clone() const override;
    QVariantMap toJson() const override; // "type": "background"
};

struct MyImageLayerData final : MyLayer {
    MyImageItem image;
    std::optional<QString> type; // the watermark group; decides the view
    bool isWidth = false;
    double size = 0;
    double width = 0;
    double height = 0;

    std::shared_ptr<MyLayer> clone() const override;
    // "type" and "layerType" both carry the group name (null without one).
    QVariantMap toJson() const override;
};

} // namespace kavri
