#include "kavri_app/platform/image_size_source.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/utils/image/image_format.h"
#include "kavri_app/utils/image/image_loader.h"

#include <QBuffer>
#include <QImageReader>

namespace kavri {

namespace {

// The size from the picture's header, through the image loader and its disk cache; the
// picture itself is not decoded for it.
class CachedImageSizes final : public ImageSizeSource {
public:
    QCoro::Task<std::optional<QSize>> sizeOf(QString url) override {
        QByteArray bytes;
        try {
            bytes = co_await ImageLoader::loadBytes(url);
        } catch (const std::exception&) {
            co_return std::nullopt;
        }
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        image_format::nameFormat(reader, bytes);
        const QSize size = reader.size();
        if (!size.isValid())
            co_return std::nullopt;
        co_return size;
    }
};

} // namespace

ImageSizeSource* imageSizeSource() {
    if (auto* registered = di().find<ImageSizeSource>())
        return registered;
    static CachedImageSizes cached;
    return &cached;
}

} // namespace kavri
