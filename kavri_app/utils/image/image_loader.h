#pragma once
// Fetching and decoding remote pictures for the views: memory cache, then the disk cache
// through the process-wide download limit, then one direct fetch as a fallback.
#include "kavri_app/utils/image/concurrency_limiter.h"
#include "kavri_app/utils/image/image_memory_cache.h"

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>
#include <optional>

class QNetworkAccessManager;

namespace kavri {

// The identity of one shown picture: the same address at another target size is decoded
// (and kept in memory) separately.
struct ImageSource {
    ImageSource() = default;
    explicit ImageSource(QString address, double pixelScale = 1, std::optional<int> width = {},
                         std::optional<int> height = {})
        : url(std::move(address)), scale(pixelScale), targetWidth(width), targetHeight(height) {}

    QString url;
    double scale = 1;
    std::optional<int> targetWidth;
    std::optional<int> targetHeight;

    bool operator==(const ImageSource&) const = default;
    QString cacheKey() const;
};

size_t qHash(const ImageSource& s, size_t seed = 0);

struct OptimalSize {
    int width = 0;
    int height = 0;
    bool operator==(const OptimalSize&) const = default;
};

// Width bounded by 1080 and decoded pixels by 15 MiB of RGBA.
OptimalSize optimalResize(int width, int height);

// At most this many downloads (cache downloads and direct fetches together) run at once.
ConcurrencyLimiter& imageLoadLimiter();

// Sizes the download limit from the device score, then sets up the disk and memory caches;
// never fails (falls back to 3 downloads and 100 pictures / 100 MB).
QCoro::Task<void> setupDeviceAwareConcurrency();

class ImageLoader {
public:
    // The decoded picture of the source. Throws std::runtime_error "Failed to load image: <url>".
    static QCoro::Task<DecodedImage> load(ImageSource source);

    // The encoded bytes: from the disk cache (downloading into it), else one direct fetch.
    static QCoro::Task<QByteArray> loadBytes(QString url);

    // Straight from the network, without the disk cache: up to 2 retries 100 ms apart.
    static QCoro::Task<QByteArray> loadDirectly(QString url);

    // The size the decoder is asked for: the target when given; for a still picture without
    // one, optimalResize when that is smaller. Aspect ratio is kept, so the result covers the
    // target box and never exceeds the picture.
    static QSize decodeSize(QSize picture, std::optional<int> targetWidth, std::optional<int> targetHeight,
                            bool animated);

    // The whole pixels that cover `length`, at least one. A length a hair above a whole number
    // (388 / 1000 * 1000) stays on it: one pixel more would be scaled again on every paint.
    static int coveringPixels(double length);

    // More pixels than any real picture has (a 16384 x 16384 square; a long strip of 1080 x
    // 248000): a larger declared size is a decompression bomb and is never decoded.
    static constexpr qint64 kMaxDecodePixels = 16384LL * 16384;

    // More bytes than any picture file of the image host has: a longer answer is refused as it
    // arrives, so an endless one cannot fill the memory.
    static constexpr qint64 kMaxPictureBytes = 32LL * 1024 * 1024;

    // Decodes in the calling thread (a worker); a null picture when the bytes are no picture
    // or its header declares more than kMaxDecodePixels.
    static DecodedImage decode(const QByteArray& bytes, std::optional<int> targetWidth,
                               std::optional<int> targetHeight, double scale);

    // The one manager of the image host's addresses (the disk cache's downloads, direct fetches,
    // voice clips, downloaded files), owned by the application, its thread started with it; null
    // once the application is going away (its children, this manager among them, are being
    // deleted then).
    static QNetworkAccessManager* network();
};

} // namespace kavri
