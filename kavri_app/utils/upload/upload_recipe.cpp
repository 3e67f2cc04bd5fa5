#include "kavri_app/utils/upload/upload_recipe.h"

#include "kavri_app/models/upload_image_entity.h"
#include "kavri_app/service/api_service_home.h"
#include "kavri_app/utils/image/image_format.h"
#include "kavri_app/utils/image/image_url.h"

#include <QFile>
#include <memory>

namespace kavri {

namespace {

QString answerPath(const std::optional<UploadImageEntity>& answer, bool temp) {
    if (!answer)
        return {};
    const auto& value = temp ? answer->Temp : answer->uri;
    return value ? *value : QString();
}

// Two requests report as one picture: the second starts where the first's bytes end.
struct PictureProgress {
    SlotProgress report;
    qint64 total = 0;
    qint64 before = 0;
    std::function<void(qint64, qint64)> part(qint64 partSize) {
        const qint64 start = before;
        before += partSize;
        if (!report)
            return {};
        return [report = report, start, partSize, total = total](qint64 sent, qint64 body) {
            if (body <= 0)
                return; // a finished reply reports nothing more
            // The body holds the form's fields as well; count the share of the file.
            const qint64 share = qint64(double(sent) / double(body) * double(partSize));
            report(start + std::min(share, partSize), total);
        };
    }
};

QCoro::Task<std::optional<UploadedPaths>> sendPicture(PictureRecipeOptions options, PreparedPicture picture,
                                                      QString stem, SlotProgress progress) {
    const QString kind = QStringLiteral("photo");
    auto counted = std::make_shared<PictureProgress>();
    counted->report = std::move(progress);
    counted->total = picture.upload.size() + (options.keepOriginal ? picture.picked.size() : 0);
    const QString firstName = QString(stem + QLatin1Char('.') + picture.uploadSuffix);
    // Each request is made before its wait: g++ 12 destroys temporaries of a co_await expression twice.
    auto firstRequest =
        homeApi().upload2Image(picture.upload, firstName, kind, counted->part(picture.upload.size()));
    const std::optional<UploadImageEntity> first = co_await std::move(firstRequest);
    const QString firstPath = answerPath(first, false);
    if (firstPath.isEmpty())
        co_return std::nullopt;
    UploadedPaths paths;
    paths.thumbPath = firstPath;
    paths.originalPath = firstPath;
    paths.shownUrl = imageUrl(options.shownFromTemp ? answerPath(first, true) : firstPath);
    if (options.keepOriginal) {
        const QString secondName = QString(stem + QLatin1Char('.') + picture.pickedSuffix);
        auto secondRequest =
            homeApi().upload2Image(picture.picked, secondName, kind, counted->part(picture.picked.size()));
        const std::optional<UploadImageEntity> second = co_await std::move(secondRequest);
        const QString secondPath = answerPath(second, false);
        if (secondPath.isEmpty())
            co_return std::nullopt;
        paths.originalPath = secondPath;
    }
    co_return paths;
}

} // namespace

PreparedPicture preparePicture(const QString& path, const PictureRecipeOptions& options) {
    PreparedPicture out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.failure = QStringLiteral("图片无法读取");
        return out;
    }
    out.picked = file.readAll();
    out.size = out.picked.size();
    out.pickedSuffix = image_format::sniffedExtension(out.picked);
    if (out.picked.isEmpty() || out.pickedSuffix.isEmpty()) {
        out.failure = QStringLiteral("不支持的图片格式");
        return out;
    }
    // Animations would lose their frames; they go up as they are.
    if (options.reencode && !image_format::isGif(out.picked) && !image_format::isAvif(out.picked)) {
        CompressRequest request{out.picked,        options.fit, options.maxWidth,
                                options.boxHeight, 95,          kSlotThumbnailSide};
        if (options.fit == CompressFit::cover && !request.boxHeight)
            request.boxHeight = options.maxWidth;
        CompressResult result = compressAndEncodeImage(request);
        if (result.produced) {
            out.upload = std::move(result.bytes);
            out.uploadSuffix = result.suffix;
            out.thumbnail = std::move(result.thumbnail);
            return out;
        }
        // What does not decode is not sent as it is: too large a picture can still show as a
        // thumbnail, but the service would store a file no page can show.
        out.failure = undecodableReason(out.picked);
        return out;
    }
    out.upload = out.picked;
    out.uploadSuffix = out.pickedSuffix;
    out.thumbnail = decodeThumbnail(out.picked, kSlotThumbnailSide);
    if (out.thumbnail.isNull() && !image_format::isAvif(out.picked)) {
        // A picture the decoder cannot read would go up as a broken file.
        out.failure = QStringLiteral("图片已损坏，无法读取");
        out.upload.clear();
    }
    return out;
}

UploadRecipe pictureRecipe(PictureRecipeOptions options) {
    UploadRecipe recipe;
    recipe.prepare = [options](const QString& path) { return preparePicture(path, options); };
    recipe.send = [options](PreparedPicture picture, QString stem, SlotProgress progress) {
        return sendPicture(options, std::move(picture), std::move(stem), std::move(progress));
    };
    return recipe;
}

} // namespace kavri
