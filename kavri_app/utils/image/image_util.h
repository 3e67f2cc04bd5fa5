#pragma once
// Picking pictures, preparing them for upload and saving them for the user.
#include "kavri_app/utils/image/image_compress.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kavri {

// What is uploaded: the bytes and the file extension (without a point) to upload them under.
struct CompressedPicture {
    QString suffix;
    QByteArray byteData;
    // False: the bytes are the given ones (an animation, or a picture that did not decode).
    bool reencoded = false;
};

struct DesignFile {
    QString file;
    QByteArray bytes;
    int height = 0;
    int width = 0;
};

class ImageUtil {
public:
    static bool isGIF(QByteArrayView bytes);
    static bool isAVIf(QByteArrayView bytes);
    static bool isPng(QByteArrayView bytes);
    static bool isJpeg(QByteArrayView bytes);

    // There is no camera on the desktop: the same image dialog as the other pickers.
    static QCoro::Task<std::optional<QString>> cameraImage();
    static QCoro::Task<std::optional<QStringList>> pickMultiImage();
    static QCoro::Task<std::optional<DesignFile>> designImage();
    // No permission prompt on the desktop: the granted action starts at once.
    static void checkPermission(const std::function<void()>& denied, const std::function<void()>& granted,
                                const std::function<void()>& permanentlyDenied);

    // Never fail: anything that cannot be re-encoded comes back as it was given.
    static QCoro::Task<CompressedPicture> compressPicturesMax(QByteArray bytes, QString suffix);
    static QCoro::Task<CompressedPicture> compressPictures(QByteArray bytes, QString suffix,
                                                           int maxWidth = 1080, int maxHeight = 1080);
    static QCoro::Task<CompressedPicture> desktopCompress(QByteArray bytes, QString suffix, int maxWidth,
                                                          CompressFit fit, std::optional<int> boxHeight = {});
    // Cuts in a worker; nothing when the bytes are not a picture.
    static QCoro::Task<std::optional<QByteArray>> crop(CropRequest request);

    // One GET of an address on the image host; empty bytes on any failure.
    static QCoro::Task<QByteArray> convertNetworkImageToUint8List(QString url);

    // Downloads the picture and saves it (watermarked when asked) into the Downloads folder.
    static QCoro::Task<void> saveOriginal(QString url, QString showName = {}, bool watermark = false);
    static QCoro::Task<void> savePreview(std::optional<QByteArray> bytes);

    // The watermarked copy of the picture at path, written into the temporary folder, or
    // nothing (animated pictures, undecodable files).
    static std::optional<QString> addWatermarkToImage(const QString& path, const QString& name);
    static QImage drawWatermark(const QImage& picture, const QString& name);
    static int watermarkFontSize(int width);
    static int watermarkMargin(int width);
};

} // namespace kavri
