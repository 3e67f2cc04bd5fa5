/*
 * Decodes picture bytes and turns them into smaller, cropped or thumbnail versions held in memory.
 * Compression decodes upright, picks a target size from the requested fit, scales down if needed
 * and lets the pixels decide between PNG and JPEG. Cropping shares the same decode and encode
 * steps. No state is kept between calls, and failure is reported through return values: a null
 * image, an empty array or optional, or a result carrying the input bytes.
 */
#include "kavri_app/utils/image/image_compress.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace kavri {

namespace {

// This and kMaxPixels express one budget, 3932160 * 4 = 15728640, so they must change together.
constexpr double kMaxRgbaBytes = 15728640.0; // 15 MiB
constexpr double kMaxPixels = 3932160.0;     // 15 MiB of 4-byte pixels

// Returns an empty array when the writer fails, which compressAndEncodeImage takes as a reason to
// hand back the input. The quality has no effect for PNG.
QByteArray encode(const QImage& image, const char* format, int quality) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (qstrcmp(format, "png") == 0) {
        writer.setCompression(67); // Qt scales 0..100 onto deflate levels 0..9: level 6
    } else {
        writer.setQuality(quality);
        writer.setOptimizedWrite(false);
        writer.setProgressiveScanWrite(false);
    }
    if (!writer.write(image))
        return {};
    return out;
}

} // namespace

// QImageReader ignores the orientation tag unless asked, so without the transform the sizes and
// crop rectangles used by the callers would refer to the picture lying on its side.
QImage decodeUpright(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read();
}

bool exceedsDecodeLimit(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    const int limitMiB = QImageReader::allocationLimit();
    // An unreadable size counts as not exceeding, so undecodableReason then reports damage. A
    // limit of 0 means the reader has none.
    if (!size.isValid() || limitMiB <= 0)
        return false;
    // Computed in double because the product can overflow int. With a limit of 256 MiB, 8192 by
    // 8192 is exactly at the limit and still passes.
    return double(size.width()) * double(size.height()) * 4.0 > double(limitMiB) * 1024.0 * 1024.0;
}

QString undecodableReason(const QByteArray& bytes) {
    return exceedsDecodeLimit(bytes) ? QStringLiteral("图片尺寸过大，无法上传")
                                     : QStringLiteral("图片已损坏，无法读取");
}

QImage decodeThumbnail(const QByteArray& bytes, int side) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    // Scaled while decoding where the format can (JPEG decodes at an eighth of the work).
    if (full.isValid() && std::min(full.width(), full.height()) > side && side > 0) {
        // The size is set before the orientation is applied, but a quarter turn leaves the shorter
        // side the same length. For 4000x3000 and side 200 the reader is asked for 267x200.
        const double scale = double(side) / std::min(full.width(), full.height());
        reader.setScaledSize(QSize(std::max(1, int(std::lround(full.width() * scale))),
                                   std::max(1, int(std::lround(full.height() * scale)))));
    }
    return reader.read();
}

CompressTarget resolveOptimalTarget(int width, int height, int maxWidth) {
    const double w = std::min(width, maxWidth);
    const double ratio = double(height) / double(width);
    const double bytes = w * (w * ratio) * 4;
    // Over budget, the width is solved from width * width * ratio = kMaxPixels, which gives less
    // than w. 1000x10000 with maxWidth 1080 needs 40000000 bytes, so it becomes 627x6270; rounding
    // down keeps it within the budget.
    if (std::isnan(bytes) || bytes > kMaxRgbaBytes) {
        const double tw = std::floor(std::sqrt(kMaxPixels / ratio));
        return {int(tw), int(std::floor(tw * ratio))};
    }
    return {int(w), int(std::floor(w * ratio))};
}

CompressTarget resolveCoverTarget(int width, int height, int maxWidth, int boxHeight) {
    // The smaller ratio wins so that both sides still cover the box: 4000x3000 for a 1000x1000 box
    // gives min(4, 3) = 3, hence 1333x1000.
    double scale = std::min(double(width) / maxWidth, double(height) / boxHeight);
    if (!(scale > 1))
        scale = 1;
    return {int(std::trunc(width / scale)), int(std::trunc(height / scale))};
}

bool hasTransparentPixel(const QImage& image) {
    if (!image.hasAlphaChannel())
        return false;
    // ARGB32 gives one QRgb per pixel, which the scan line cast below depends on.
    const QImage argb =
        image.format() == QImage::Format_ARGB32 ? image : image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) < 255)
                return true;
        }
    }
    return false;
}

CompressResult compressAndEncodeImage(const CompressRequest& request) {
    CompressResult untouched{request.bytes, QString(), 0, 0, false};
    const QImage decoded = decodeUpright(request.bytes);
    if (decoded.isNull() || decoded.width() <= 0 || decoded.height() <= 0)
        return untouched;
    // Cover without a box height falls back to a square box of maxWidth.
    const CompressTarget target =
        request.fit == CompressFit::cover
            ? resolveCoverTarget(decoded.width(), decoded.height(), request.maxWidth,
                                 request.boxHeight.value_or(request.maxWidth))
            : resolveOptimalTarget(decoded.width(), decoded.height(), request.maxWidth);
    QImage sized = decoded;
    if (target.width < decoded.width() || target.height < decoded.height()) {
        // Rounding down can lose a whole side: 5000x1 at maxWidth 1080 resolves to 1080x0, and the
        // input is returned as it came.
        if (target.width < 1 || target.height < 1)
            return untouched;
        sized = decoded.scaled(target.width, target.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    CompressResult out;
    // An alpha channel alone does not force PNG; a fully opaque picture still becomes JPEG.
    if (sized.hasAlphaChannel() && hasTransparentPixel(sized)) {
        out.bytes = encode(sized, "png", request.quality);
        out.suffix = QStringLiteral("png");
    } else {
        out.bytes = encode(sized.convertToFormat(QImage::Format_RGB888), "jpg", request.quality);
        out.suffix = QStringLiteral("jpg");
    }
    if (out.bytes.isEmpty())
        return untouched;
    out.width = sized.width();
    out.height = sized.height();
    out.produced = true;
    if (request.thumbnailSide > 0) {
        const int shorter = std::min(sized.width(), sized.height());
        // Made from the already reduced picture, not the full decode: 1080x1920 with side 200
        // gives 200x356.
        out.thumbnail = shorter <= request.thumbnailSide
                            ? sized
                            : sized.scaled(sized.size() * (double(request.thumbnailSide) / shorter),
                                           Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return out;
}

std::optional<QByteArray> cropAndEncodeImage(const CropRequest& request) {
    QImage image = decodeUpright(request.bytes);
    if (image.isNull())
        return std::nullopt;
    // If one of the four values is absent, the whole picture is kept.
    if (request.left && request.top && request.width && request.height) {
        const int x = std::clamp(int(std::round(*request.left)), 0, image.width() - 1);
        const int y = std::clamp(int(std::round(*request.top)), 0, image.height() - 1);
        // The origin is clamped first, so at least one pixel remains for the size. In a picture
        // 100 wide, left 90 and width 50 give x 90 and w 10.
        const int w = std::clamp(int(std::round(*request.width)), 1, image.width() - x);
        const int h = std::clamp(int(std::round(*request.height)), 1, image.height() - y);
        image = image.copy(x, y, w, h);
    }
    // Rotation follows the cut, so the rectangle refers to the upright, unrotated picture. Full
    // turns skip the resampling.
    if (request.rotation % 360 != 0)
        image = image.transformed(QTransform().rotate(request.rotation), Qt::SmoothTransformation);
    if (request.png)
        return encode(image, "png", 95);
    return encode(image.convertToFormat(QImage::Format_RGB888), "jpg", 95);
}

} // namespace kavri
