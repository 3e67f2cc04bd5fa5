#include "kavri_app/pages/home/publish/common/picture_upload.h"

#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service_home.h"
#include "kavri_app/utils/image/background_worker.h"
#include "kavri_app/utils/image/image_format.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/value_util.h"

#include <QFile>

namespace kavri {

QCoro::Task<QByteArray> readPickedFile(QString path) {
    auto reading = inWorker([path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    });
    QByteArray bytes = co_await reading;
    co_return bytes;
}

QCoro::Task<std::optional<UploadImageEntity>> uploadPicture(QByteArray bytes, QString kind) {
    QString suffix = image_format::sniffedExtension(bytes);
    if (suffix.isEmpty())
        suffix = QStringLiteral("png");
    auto pending1 = ImageUtil::compressPicturesMax(bytes, suffix);
    const CompressedPicture compressed = co_await std::move(pending1);
    const QString name = QString::number(clock().nowMs()) + QLatin1Char('.') + compressed.suffix;
    auto pending2 = homeApi().upload2Image(compressed.byteData, name, kind);
    std::optional<UploadImageEntity> answer = co_await std::move(pending2);
    co_return answer;
}

QCoro::Task<std::optional<QString>> uploadCover(QByteArray bytes) {
    feedback().showLoading(QStringLiteral("封面上传中"));
    auto pending = uploadPicture(std::move(bytes), QStringLiteral("coverImg"));
    const std::optional<UploadImageEntity> answer = co_await std::move(pending);
    feedback().dismissLoading();
    if (!answer || ValueUtil::isEmptyString(answer->coverImg))
        co_return std::nullopt;
    co_return *answer->coverImg;
}

} // namespace kavri
