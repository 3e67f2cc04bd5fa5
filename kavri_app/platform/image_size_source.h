#pragma once
// The pixel size of a network image, from the image loader and its cache. Records that lay
// out by an image's shape ask it; the image loader registers itself in the container, and
// tests register a fake.
#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>
#include <optional>

namespace kavri {

class ImageSizeSource {
public:
    virtual ~ImageSizeSource() = default;
    // Nothing when the image cannot be loaded (bad address, network or decoding error).
    virtual QCoro::Task<std::optional<QSize>> sizeOf(QString url) = 0;
};

// The registered source, or one over the image disk cache.
ImageSizeSource* imageSizeSource();

} // namespace kavri
