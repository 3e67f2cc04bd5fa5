/*
 * Carries one picture from a file or from bytes to the service. Bytes are read in the worker,
 * given a suffix, re-encoded if asked, named and sent, and each upload here ends in storePicture.
 * uploadSinglePicture makes the decisions; the picked-file, plain and cover variants wrap it and
 * narrow its result, while storePhoto skips it and sends the bytes untouched.
 */
#include "kavri_app/utils/upload/single_picture.h"

#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service_home.h"
#include "kavri_app/utils/image/background_worker.h"
#include "kavri_app/utils/image/image_format.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/value_util.h"

#include <QFile>

namespace kavri {

QString SingleUpload::stored(std::optional<QString> UploadImageEntity::*field) const {
    // `field` is a pointer to member, so one accessor reads `uri` by default or another optional
    // text of the answer.
    return answer ? ValueUtil::shownText((*answer).*field) : QString();
}

QCoro::Task<QByteArray> readPickedFile(QString path) {
    // The lambda holds its own copy of `path`, so the worker does not reach into this coroutine's
    // frame. A failed open yields empty bytes, which uploadSinglePicture refuses before any
    // request.
    auto reading = inWorker([path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    });
    QByteArray bytes = co_await reading;
    co_return bytes;
}

QCoro::Task<std::optional<UploadImageEntity>> storePicture(QByteArray bytes, QString name, QString kind,
                                                           std::function<void(qint64, qint64)> progress) {
    std::function<void(qint64, qint64)> heard;
    if (progress)
        heard = [progress](qint64 sent, qint64 total) {
            // Reports without a known size are dropped: (500, -1) or (0, 0) goes no further, (500,
            // 2000) is passed on.
            if (total > 0)
                progress(sent, total);
        };
    // The task first, then its await: g++ 12 destroys temporaries of a co_await expression twice.
    auto request = homeApi().upload2Image(bytes, name, kind, std::move(heard));
    std::optional<UploadImageEntity> answer = co_await std::move(request);
    co_return answer;
}

QCoro::Task<std::optional<QString>> storePhoto(QByteArray bytes, QString name) {
    // Filled by hand only to reuse stored(), which turns a missing answer into an empty path.
    SingleUpload sent;
    auto sending = storePicture(std::move(bytes), std::move(name), QStringLiteral("photo"));
    sent.answer = co_await std::move(sending);
    const QString path = sent.stored();
    if (path.isEmpty())
        co_return std::nullopt;
    co_return path;
}

QCoro::Task<SingleUpload> uploadSinglePicture(QByteArray bytes, SinglePictureOptions options) {
    SingleUpload out;
    // The caller's suffix wins over the sniffed one, and the fallback comes last. With the default
    // fallback "png", unrecognised bytes get past the check below and are judged by the decoder,
    // unless they go up as picked.
    QString suffix = options.suffix.isEmpty() ? image_format::sniffedExtension(bytes) : options.suffix;
    if (suffix.isEmpty())
        suffix = options.fallbackSuffix;
    if (bytes.isEmpty() || suffix.isEmpty()) {
        out.unreadable = true;
        co_return out;
    }
    // A copy, because `bytes` is still needed after compression to recognise animations and to
    // explain a refusal.
    QByteArray upload = bytes;
    // asPicked skips this whole block, so those bytes get no decode check and keep the suffix
    // chosen above.
    if (options.encode != PictureEncode::asPicked) {
        auto compressing = options.encode == PictureEncode::box
                               ? ImageUtil::compressPictures(bytes, suffix, options.boxSide, options.boxSide)
                               : ImageUtil::compressPicturesMax(bytes, suffix);
        const CompressedPicture compressed = co_await std::move(compressing);
        // Only animations go up as they were picked; a picture that did not decode is refused.
        if (!compressed.reencoded && !image_format::isGif(bytes) && !image_format::isAvif(bytes)) {
            out.unreadable = true;
            feedback().toast(undecodableReason(bytes), ToastKind::Error);
            co_return out;
        }
        upload = compressed.byteData;
        if (!compressed.suffix.isEmpty())
            suffix = compressed.suffix;
        // A picture the encoder passed through is named by what its bytes are (a GIF named ".png"
        // goes up as ".gif").
        const QString own = image_format::sniffedExtension(upload);
        // Another format, or none recognised, leaves the suffix chosen so far in place.
        if (own == QLatin1String("gif") || own == QLatin1String("avif") || own == QLatin1String("png") ||
            own == QLatin1String("jpg"))
            suffix = own;
    }
    // With no stem or tail given, a JPEG result at 1700000000000 ms is named "1700000000000.jpg".
    const QString stem = options.stem.value_or(QString::number(clock().nowMs()));
    const QString name = stem + options.stemTail + QLatin1Char('.') + suffix;
    auto sending = storePicture(upload, name, options.kind, std::move(options.progress));
    out.answer = co_await std::move(sending);
    co_return out;
}

QCoro::Task<SingleUpload> uploadPickedPicture(QString path, SinglePictureOptions options) {
    auto reading = readPickedFile(path);
    QByteArray bytes = co_await std::move(reading);
    auto sending = uploadSinglePicture(std::move(bytes), std::move(options));
    SingleUpload out = co_await std::move(sending);
    co_return out;
}

QCoro::Task<std::optional<UploadImageEntity>> uploadPicture(QByteArray bytes, QString kind) {
    SinglePictureOptions options;
    options.kind = std::move(kind);
    auto sending = uploadSinglePicture(std::move(bytes), std::move(options));
    const SingleUpload sent = co_await std::move(sending);
    // `unreadable` is dropped here, so a refused picture and a failed request look the same to the
    // caller.
    co_return sent.answer;
}

QCoro::Task<std::optional<QString>> uploadCover(QByteArray bytes) {
    feedback().showLoading(QStringLiteral("封面上传中"));
    auto pending = uploadPicture(std::move(bytes), QStringLiteral("coverImg"));
    const std::optional<UploadImageEntity> answer = co_await std::move(pending);
    // Dismissed before the answer is examined, so the loading note ends on failure as well as on
    // success.
    feedback().dismissLoading();
    if (!answer || ValueUtil::isEmptyString(answer->coverImg))
        co_return std::nullopt;
    co_return *answer->coverImg;
}

} // namespace kavri
