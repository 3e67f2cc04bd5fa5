#include "kavri_app/utils/image/image_loader.h"

#include "kavri_app/config/app_settings.h"
#include "kavri_app/platform/private_folder.h"
#include "kavri_app/request/bounded_body.h"
#include "kavri_app/utils/image/app_image_cache_manager.h"
#include "kavri_app/utils/image/background_worker.h"
#include "kavri_app/utils/image/completion.h"
#include "kavri_app/utils/image/image_compress.h"
#include "kavri_app/utils/image/image_format.h"
#include "kavri_app/utils/image/image_url.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QDebug>
#include <QFile>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <chrono>
#include <coroutine>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kavri {

namespace {

constexpr int kTimeoutMs = 30000;
constexpr int kRetries = 2;

// One load in flight per source: later askers wait for the first one instead of fetching again.
struct PendingLoad {
    std::optional<DecodedImage> image;
    Completion done;
};

QHash<QString, std::shared_ptr<PendingLoad>>& pending() {
    static QHash<QString, std::shared_ptr<PendingLoad>> table;
    return table;
}

std::runtime_error failed(const QString& url) {
    return std::runtime_error(QString(QStringLiteral("Failed to load image: ") + url).toStdString());
}

QCoro::Task<QByteArray> fetchOnce(QString url) {
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(kTimeoutMs);
    FetchedBody fetched = co_await boundedGet(ImageLoader::network(), request, ImageLoader::kMaxPictureBytes);
    if (!fetched.ok())
        throw std::runtime_error(fetched.error.toStdString());
    co_return std::move(fetched.body);
}

QCoro::Task<QString> cachedFile(QString url) {
    QString path = co_await AppImageCacheManager::getCachedFile(url);
    co_return path;
}

// Where a picture's encoded bytes are: the disk cache's file, or the bytes of one direct fetch
// when the cache failed.
struct Encoded {
    QString path;
    QByteArray bytes;
};

QCoro::Task<Encoded> locate(QString url) {
    Encoded out;
    bool fallback = false;
    try {
        // The slot is held only while the file is being found or downloaded; reading is outside.
        auto task = imageLoadLimiter().run<QString>([url] { return cachedFile(url); });
        out.path = co_await std::move(task);
    } catch (const std::exception& e) {
        qDebug().noquote() << "图片缓存管理器加载失败，改为直接下载:" << url << e.what();
        fallback = true;
    }
    if (fallback) {
        auto direct = ImageLoader::loadDirectly(url);
        out.bytes = co_await std::move(direct);
    }
    co_return out;
}

// On a worker: nothing when the cache's file is gone or no plain file any more.
std::optional<DecodedImage> readAndDecode(const QString& path, std::optional<int> targetWidth,
                                          std::optional<int> targetHeight, double scale) {
    const std::optional<QByteArray> bytes = readPlainFileNoFollow(path);
    if (!bytes)
        return std::nullopt;
    return ImageLoader::decode(*bytes, targetWidth, targetHeight, scale);
}

QCoro::Task<QByteArray> directTask(QString url) {
    QString lastError;
    for (int attempt = 0; attempt <= kRetries; ++attempt) {
        if (attempt > 0) {
            if (!ImageLoader::network())
                break; // the application is going away: no retry, no timer
            co_await QCoro::sleepFor(std::chrono::milliseconds(100));
        }
        QByteArray body;
        try {
            body = co_await fetchOnce(url);
        } catch (const std::exception& e) {
            lastError = QString::fromUtf8(e.what());
        }
        if (!body.isEmpty())
            co_return body;
    }
    throw std::runtime_error(lastError.toStdString());
}

} // namespace

QString ImageSource::cacheKey() const {
    // Joined, not filled into a "%1|%2|…" pattern: the filling would also replace a "%2"-like
    // run inside the address (an escaped "/" is "%2F"), and two addresses would share a key.
    QString key = url;
    key += u'|';
    key += QString::number(scale);
    key += u'|';
    if (targetWidth)
        key += QString::number(*targetWidth);
    key += u'|';
    if (targetHeight)
        key += QString::number(*targetHeight);
    return key;
}

size_t qHash(const ImageSource& s, size_t seed) {
    return qHashMulti(seed, s.url, s.scale, s.targetWidth.value_or(-1), s.targetHeight.value_or(-1));
}

OptimalSize optimalResize(int width, int height) {
    const CompressTarget t = resolveOptimalTarget(width, height, 1080);
    return {t.width, t.height};
}

ConcurrencyLimiter& imageLoadLimiter() {
    static ConcurrencyLimiter limiter(3);
    return limiter;
}

QNetworkAccessManager* ImageLoader::network() {
    // Held weakly: the application deletes it with its other children, and a download that the
    // image cache's closing ends at exit falls back to a direct fetch after that.
    static QPointer<QNetworkAccessManager> nam;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QCoreApplication::closingDown())
        return nullptr;
    if (!nam) {
        nam = new QNetworkAccessManager(app);
        // A manager starts its thread with its first request, and starting a thread waits while
        // another thread loads a library: the first picture or voice clip fetched beside a media
        // library's load held the UI thread for the whole load. Its thread starts now instead, by
        // opening the connection the first fetch will take.
        const QUrl host(AppSettings::imageHost());
        if (host.scheme() == QLatin1String("https"))
            nam->connectToHostEncrypted(host.host(), quint16(host.port(443)));
        else if (host.scheme() == QLatin1String("http"))
            nam->connectToHost(host.host(), quint16(host.port(80)));
    }
    return nam;
}

QCoro::Task<QByteArray> ImageLoader::loadDirectly(QString url) {
    if (!isImageHostUrl(url))
        co_return QByteArray();
    QByteArray bytes;
    try {
        auto task = imageLoadLimiter().run<QByteArray>([url] { return directTask(url); });
        bytes = co_await std::move(task);
    } catch (const std::exception& e) {
        qDebug().noquote() << "直接加载图片失败:" << url << e.what();
    }
    co_return bytes;
}

QCoro::Task<QByteArray> ImageLoader::loadBytes(QString url) {
    auto found = locate(url);
    const Encoded where = co_await std::move(found);
    QByteArray bytes = where.bytes;
    if (!where.path.isEmpty()) {
        QFile file(where.path);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        else
            qDebug().noquote() << "缓存文件不存在:" << where.path;
    }
    co_return bytes;
}

int ImageLoader::coveringPixels(double length) {
    return std::max(1, int(std::ceil(length - 1e-6)));
}

QSize ImageLoader::decodeSize(QSize picture, std::optional<int> targetWidth, std::optional<int> targetHeight,
                              bool animated) {
    if (!picture.isValid() || picture.isEmpty())
        return {};
    QSize wanted;
    if (targetWidth || targetHeight) {
        const int tw = targetWidth.value_or(0);
        const int th = targetHeight.value_or(0);
        const double scale = std::max(tw > 0 ? double(tw) / picture.width() : 0.0,
                                      th > 0 ? double(th) / picture.height() : 0.0);
        if (scale <= 0 || scale >= 1)
            return picture;
        wanted = QSize(coveringPixels(picture.width() * scale), coveringPixels(picture.height() * scale));
    } else if (!animated) {
        const OptimalSize o = optimalResize(picture.width(), picture.height());
        wanted = QSize(o.width, o.height);
    } else {
        return picture;
    }
    if (wanted.width() < 1 || wanted.height() < 1 ||
        (wanted.width() >= picture.width() && wanted.height() >= picture.height()))
        return picture;
    return wanted;
}

DecodedImage ImageLoader::decode(const QByteArray& bytes, std::optional<int> targetWidth,
                                 std::optional<int> targetHeight, double scale) {
    // One core stays the UI thread's: a window's pictures come together (a detail's banner,
    // avatars and pictures, a row of cards), and two decodes on a two-core machine held the UI
    // thread a time slice or two in the turns that laid out and painted the page they were for.
    const ProcessorShare share;
    DecodedImage out;
    out.scale = scale;
    const bool animated = image_format::isAnimatedImage(bytes);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    image_format::nameFormat(reader, bytes);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The header's size is known before a single pixel is decoded.
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxDecodePixels) {
        qDebug().noquote()
            << QStringLiteral("图片尺寸超出解码上限，不解码: %1x%2").arg(size.width()).arg(size.height());
        out.refused = true;
        return out;
    }
    if (!animated) {
        const QSize wanted = decodeSize(size, targetWidth, targetHeight, false);
        if (wanted.isValid() && wanted != size)
            reader.setScaledSize(wanted);
    }
    out.image = reader.read();
    // A picture is drawn on every paint: kept in a format the painter draws from directly, no
    // paint converts it again (a JPEG reads as RGB888).
    if (!out.image.isNull() && out.image.format() != QImage::Format_RGB32 &&
        out.image.format() != QImage::Format_ARGB32_Premultiplied)
        out.image.convertTo(out.image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                        : QImage::Format_RGB32);
    // A GIF or WebP with a single frame plays as a still picture.
    if (animated && !out.image.isNull() && reader.imageCount() != 1)
        out.animationBytes = bytes;
    return out;
}

QCoro::Task<DecodedImage> ImageLoader::load(ImageSource source) {
    // Whoever asks, an address that names no picture is never requested.
    if (isBlankPictureAddress(source.url))
        throw failed(source.url);
    const QString key = source.cacheKey();
    const std::optional<DecodedImage> hit = imageMemoryCache().find(key);
    if (hit)
        co_return *hit;
    // Declared outside the if: g++ 12 loses a condition variable across a suspension.
    const std::shared_ptr<PendingLoad> waiting = pending().value(key);
    if (waiting) {
        auto waiter = waiting->done.wait();
        co_await waiter;
        if (!waiting->image)
            throw failed(source.url);
        DecodedImage shared = *waiting->image;
        co_return shared;
    }

    auto mine = std::make_shared<PendingLoad>();
    pending().insert(key, mine);
    const auto tw = source.targetWidth;
    const auto th = source.targetHeight;
    const double scale = source.scale;
    std::optional<DecodedImage> decoded;
    // A hit of the disk cache answers from the index alone; its file is opened, read and
    // decoded by the worker, off the UI thread.
    const QPointer<ImageCacheStore> store = AppImageCacheManager::instance();
    const QString cachedPath = store ? store->validFile(source.url) : QString();
    if (!cachedPath.isEmpty()) {
        auto work =
            inWorker([cachedPath, tw, th, scale] { return readAndDecode(cachedPath, tw, th, scale); });
        decoded = co_await work;
        // A kept file that does not decode is no picture: it goes, and the address is fetched
        // once more below instead of failing for the rest of the stale period.
        if (decoded && decoded->image.isNull() && !decoded->refused) {
            qDebug().noquote() << "缓存的图片无法解码，重新下载:" << source.url;
            decoded.reset();
            if (store) {
                auto forgetting = store->forget(source.url);
                co_await std::move(forgetting);
            }
        }
    }
    if (!decoded) {
        // No valid entry, or its file went or was replaced behind the index: fetched again.
        auto found = locate(source.url);
        const Encoded where = co_await std::move(found);
        if (!where.path.isEmpty()) {
            const QString path = where.path;
            auto work = inWorker([path, tw, th, scale] { return readAndDecode(path, tw, th, scale); });
            decoded = co_await work;
            if (!decoded)
                qDebug().noquote() << "缓存文件不存在:" << path;
            // Fetched and still no picture: not kept either.
            if (decoded && decoded->image.isNull() && !decoded->refused && store) {
                auto forgetting = store->forget(source.url);
                co_await std::move(forgetting);
            }
        } else if (!where.bytes.isEmpty()) {
            const QByteArray bytes = where.bytes;
            auto work = inWorker([bytes, tw, th, scale] { return decode(bytes, tw, th, scale); });
            decoded = co_await work;
        }
    }
    const DecodedImage image = decoded.value_or(DecodedImage{});
    if (!image.image.isNull()) {
        imageMemoryCache().insert(key, image);
        mine->image = image;
    }
    pending().remove(key);
    mine->done.complete();
    if (image.image.isNull())
        throw failed(source.url);
    co_return image;
}

} // namespace kavri
