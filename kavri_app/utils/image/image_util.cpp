/*
 * Takes pictures from the file dialog or the image host, re-encodes, crops or watermarks them, and
 * hands them on as bytes or as a new file. Compressing and cropping go through inWorker while the
 * coroutine waits; decoding a chosen design picture and drawing a watermark run directly in the
 * calling code. The compress functions answer a failure with the bytes they were given, the
 * pickers answer an empty choice with nullopt, and the save functions end in a toast either way.
 * saveOriginal strings the pieces together: download, temporary file, optional watermark, save.
 */
#include "kavri_app/utils/image/image_util.h"

#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/request/bounded_body.h"
#include "kavri_app/utils/image/background_worker.h"
#include "kavri_app/utils/image/desktop_media.h"
#include "kavri_app/utils/image/image_format.h"
#include "kavri_app/utils/image/image_loader.h"
#include "kavri_app/utils/image/image_url.h"

#include <QBuffer>
#include <QCoro/QCoroNetworkReply>
#include <QDebug>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace kavri {

namespace {

// A soft shadow: the text's shape in one colour, box-blurred (three passes come close to a Gaussian).
QImage blurredText(const QSize& size, const QPainterPath& text, QColor color, int radius) {
    // Premultiplied pixels let each channel be averaged on its own: transparent neighbours add
    // nothing to the sums, so the text's colour does not turn darker at its edges.
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(text, color);
    }
    if (radius <= 0)
        return img;
    const int w = img.width(), h = img.height();
    std::vector<QRgb> line(size_t(std::max(w, h)));
    // Blurs every row or every column in place with a running sum, so the cost per pixel does not
    // grow with the radius. With radius 1 the span is 3, and a line of 0, 0, 255, 0, 0 becomes 0,
    // 85, 85, 85, 0.
    auto pass = [&](bool horizontal) {
        const int outer = horizontal ? h : w, inner = horizontal ? w : h;
        for (int o = 0; o < outer; ++o) {
            auto px = [&](int i) -> QRgb& {
                return horizontal ? reinterpret_cast<QRgb*>(img.scanLine(o))[i]
                                  : reinterpret_cast<QRgb*>(img.scanLine(i))[o];
            };
            // The window still needs old values after px has overwritten them, so each line is
            // copied first.
            for (int i = 0; i < inner; ++i)
                line[size_t(i)] = px(i);
            int sa = 0, sr = 0, sg = 0, sb = 0;
            const int span = 2 * radius + 1;
            // Positions past either end repeat the edge pixel, so the sums hold exactly span
            // samples at the borders too.
            for (int i = -radius; i <= radius; ++i) {
                const QRgb c = line[size_t(std::clamp(i, 0, inner - 1))];
                sa += qAlpha(c), sr += qRed(c), sg += qGreen(c), sb += qBlue(c);
            }
            for (int i = 0; i < inner; ++i) {
                px(i) = qRgba(sr / span, sg / span, sb / span, sa / span);
                // Moves the window on by one: with radius 2 and i = 10, pixel 8 leaves and pixel
                // 13 enters.
                const QRgb out = line[size_t(std::clamp(i - radius, 0, inner - 1))];
                const QRgb in = line[size_t(std::clamp(i + radius + 1, 0, inner - 1))];
                sa += qAlpha(in) - qAlpha(out), sr += qRed(in) - qRed(out);
                sg += qGreen(in) - qGreen(out), sb += qBlue(in) - qBlue(out);
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        pass(true);
        pass(false);
    }
    return img;
}

QString lastSegment(const QString& url) {
    return QUrl(url).path().section(u'/', -1);
}

} // namespace

bool ImageUtil::isGIF(QByteArrayView bytes) {
    return image_format::isGif(bytes);
}
bool ImageUtil::isAVIf(QByteArrayView bytes) {
    return image_format::isAvif(bytes);
}
bool ImageUtil::isPng(QByteArrayView bytes) {
    return image_format::isPng(bytes);
}
bool ImageUtil::isJpeg(QByteArrayView bytes) {
    return image_format::isJpeg(bytes);
}

QCoro::Task<std::optional<QString>> ImageUtil::cameraImage() {
    const QStringList files = co_await DesktopMedia::pickImages(false);
    if (files.isEmpty())
        co_return std::nullopt;
    co_return files.first();
}

QCoro::Task<std::optional<QStringList>> ImageUtil::pickMultiImage() {
    const QStringList files = co_await DesktopMedia::pickImages(true);
    if (files.isEmpty())
        co_return std::nullopt;
    co_return files;
}

QCoro::Task<std::optional<DesignFile>> ImageUtil::designImage() {
    const QStringList files = co_await DesktopMedia::pickImages(false);
    if (files.isEmpty())
        co_return std::nullopt;
    DesignFile out;
    out.file = files.first();
    QFile f(out.file);
    // A file that cannot be read or decoded still comes back as a DesignFile, with width and
    // height 0; nullopt means only that nothing was chosen.
    if (f.open(QIODevice::ReadOnly))
        out.bytes = f.readAll();
    const QImage decoded = decodeUpright(out.bytes);
    out.width = decoded.isNull() ? 0 : decoded.width();
    out.height = decoded.isNull() ? 0 : decoded.height();
    co_return out;
}

// Runs granted before returning and ignores the other two callbacks; an empty granted is skipped,
// since calling it would throw.
void ImageUtil::checkPermission(const std::function<void()>&, const std::function<void()>& granted,
                                const std::function<void()>&) {
    if (granted)
        granted();
}

QCoro::Task<CompressedPicture> ImageUtil::compressPicturesMax(QByteArray bytes, QString suffix) {
    // Animations would lose their frames; they go up as they are.
    if (isGIF(bytes) || isAVIf(bytes))
        co_return CompressedPicture{suffix, bytes};
    CompressedPicture out = co_await desktopCompress(bytes, suffix, 1080, CompressFit::optimal);
    co_return out;
}

QCoro::Task<CompressedPicture> ImageUtil::compressPictures(QByteArray bytes, QString suffix, int maxWidth,
                                                           int maxHeight) {
    // Checked here as well because desktopCompress makes no such test itself: a caller going
    // straight to it must keep animations out.
    if (isGIF(bytes) || isAVIf(bytes))
        co_return CompressedPicture{suffix, bytes};
    CompressedPicture out = co_await desktopCompress(bytes, suffix, maxWidth, CompressFit::cover, maxHeight);
    co_return out;
}

QCoro::Task<CompressedPicture> ImageUtil::desktopCompress(QByteArray bytes, QString suffix, int maxWidth,
                                                          CompressFit fit, std::optional<int> boxHeight) {
    const CompressRequest request{bytes, fit, maxWidth, boxHeight, 95};
    CompressResult result;
    QString failure;
    try {
        // The lambda holds its own copy of the request, so the worker reads nothing from this
        // coroutine's frame.
        auto work = inWorker([request] { return compressAndEncodeImage(request); });
        result = co_await work;
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!failure.isEmpty()) {
        qDebug().noquote() << QStringLiteral("桌面端压缩失败，透传原图：") + failure;
        co_return CompressedPicture{suffix, bytes};
    }
    if (!result.produced) {
        qDebug().noquote() << QStringLiteral("桌面端压缩跳过（格式不支持），透传原图：.") + suffix;
        co_return CompressedPicture{suffix, bytes};
    }
    qDebug().noquote() << QStringLiteral("桌面端压缩：%1x%2 %3 -> %4 bytes (.%5 -> .%6)")
                              .arg(result.width)
                              .arg(result.height)
                              .arg(bytes.size())
                              .arg(result.bytes.size())
                              .arg(suffix, result.suffix);
    // The one exit that sets reencoded. The suffix is the encoder's and may differ from the given
    // one, so the bytes must be uploaded under the returned suffix.
    co_return CompressedPicture{result.suffix, result.bytes, true};
}

QCoro::Task<std::optional<QByteArray>> ImageUtil::crop(CropRequest request) {
    auto work = inWorker([request] { return cropAndEncodeImage(request); });
    std::optional<QByteArray> out = co_await work;
    co_return out;
}

QCoro::Task<QByteArray> ImageUtil::convertNetworkImageToUint8List(QString url) {
    // A stored path ("upload/…") is a picture of the image host, as everywhere it shows.
    url = imageUrl(url);
    // Tested after imageUrl, so that a stored path passes in its joined form, and before any
    // request is made: an address on another host costs no traffic and gives empty bytes.
    if (!isImageHostUrl(url))
        co_return QByteArray();
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(30000);
    FetchedBody fetched = co_await boundedGet(ImageLoader::network(), request, ImageLoader::kMaxPictureBytes);
    co_return std::move(fetched.body);
}

// A twenty-fifth of the width, held between 24 and 120 pixels: 400 gives 16 and is raised to 24,
// 1000 gives 40, 4000 gives 160 and is cut to 120.
int ImageUtil::watermarkFontSize(int width) {
    return std::clamp(width / 25, 24, 120);
}

// Two per cent of the width within 8 to 32 pixels: 300 gives 6, raised to 8; 1000 gives 20; 2000
// gives 40, cut to 32.
int ImageUtil::watermarkMargin(int width) {
    return std::clamp(int(width * 0.02), 8, 32);
}

QImage ImageUtil::drawWatermark(const QImage& picture, const QString& name) {
    const int W = picture.width(), H = picture.height();
    QImage canvas(W, H, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QFont font;
    font.setFamilies({QStringLiteral("SourceHanSerifCN"), QStringLiteral("Noto Serif CJK SC"),
                      QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(watermarkFontSize(W));
    font.setWeight(QFont::Bold);
    const QString text = QStringLiteral("墨舟@") + name;
    const QFontMetricsF metrics(font);
    const double margin = watermarkMargin(W);
    // Sets the text in the bottom right corner. On a picture 1000 wide the margin is 20, so a text
    // 300 wide starts at x = 680. y is the top of the text, while addText wants the baseline,
    // hence the ascent added below.
    const double x = W - metrics.horizontalAdvance(text) - margin;
    const double y = H - metrics.height() - margin;
    QPainterPath path;
    path.addText(QPointF(x, y + metrics.ascent()), font, text);

    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(0, 0, picture);
    // Order matters from here: a half-transparent black shadow down and to the right, a fainter
    // white one up and to the left, then the sharp text over both. The pair keeps white text
    // readable on light and dark pictures.
    p.drawImage(QPointF(2, 2), blurredText(canvas.size(), path, QColor(0, 0, 0, 0x80), 2));
    p.drawImage(QPointF(-1.5, -1.5), blurredText(canvas.size(), path, QColor(255, 255, 255, 0x60), 1));
    p.fillPath(path, Qt::white);
    p.end();
    return canvas;
}

std::optional<QString> ImageUtil::addWatermarkToImage(const QString& path, const QString& name) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << QStringLiteral("添加水印失败: ") + f.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = f.readAll();
    // Drawing works on a single decoded image, so an animation would come out as a still; it is
    // refused instead.
    if (image_format::isAnimatedImage(bytes))
        return std::nullopt;
    const QImage picture = decodeUpright(bytes);
    if (picture.isNull()) {
        qDebug().noquote() << QStringLiteral("添加水印失败: 无法解码图片");
        return std::nullopt;
    }
    const QImage marked = drawWatermark(picture, name);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!marked.save(&buffer, "PNG")) {
            qDebug().noquote() << QStringLiteral("添加水印失败: 无法编码图片");
            return std::nullopt;
        }
    }
    const QString written =
        DesktopMedia::writeNew(platformFolders().applicationTemporary(),
                               QStringLiteral("watermarked_%1.png").arg(clock().nowMs()), png);
    if (written.isEmpty()) {
        qDebug().noquote() << QStringLiteral("添加水印失败: 无法写入文件");
        return std::nullopt;
    }
    return written;
}

QCoro::Task<void> ImageUtil::saveOriginal(QString url, QString showName, bool watermark) {
    feedback().showLoading(QStringLiteral("正在保存..."));
    bool saved = false;
    // Exceptions are caught here so that the loading indicator is dismissed and a toast shown on
    // that path as well.
    try {
        const QByteArray bytes = co_await convertNetworkImageToUint8List(url);
        if (!bytes.isEmpty()) {
            // The extension is sniffed from the bytes, so the one in the address need not be
            // right.
            const QString name =
                DesktopMedia::safeBaseName(lastSegment(url), image_format::sniffedMediaExtension(bytes));
            QString chosen = DesktopMedia::writeNew(platformFolders().applicationTemporary(), name, bytes);
            QString savedName = name; // the copy in our folder may carry " (1)"; the saved one starts afresh
            if (!chosen.isEmpty()) {
                if (watermark && !showName.isEmpty()) {
                    // A watermark that cannot be made does not stop the save: chosen and savedName
                    // keep their values and the plain picture is saved.
                    if (const auto marked = addWatermarkToImage(chosen, showName)) {
                        chosen = *marked;
                        savedName.clear();
                    }
                }
                const SaveResult result = co_await DesktopMedia::saveFile(chosen, savedName);
                saved = result.isSuccess;
            }
        }
    } catch (const std::exception& e) {
        qDebug().noquote() << "保存图片失败:" << e.what();
    }
    feedback().dismissLoading();
    if (saved)
        feedback().toast(QStringLiteral("保存成功"), ToastKind::Success);
    else
        feedback().toast(QStringLiteral("保存失败"), ToastKind::Error);
}

QCoro::Task<void> ImageUtil::savePreview(std::optional<QByteArray> bytes) {
    feedback().showLoading(QStringLiteral("正在保存..."));
    if (!bytes || bytes->isEmpty()) {
        feedback().dismissLoading();
        feedback().toast(QStringLiteral("保存失败"), ToastKind::Error);
        co_return;
    }
    const SaveResult result = co_await DesktopMedia::saveBytes(*bytes);
    feedback().dismissLoading();
    if (result.isSuccess)
        feedback().toast(QStringLiteral("保存成功"), ToastKind::Success);
    else
        feedback().toast(QStringLiteral("保存失败"), ToastKind::Error);
}

} // namespace kavri
