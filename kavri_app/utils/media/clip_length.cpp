#include "kavri_app/utils/media/clip_length.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/utils/image/image_loader.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/media/media_jobs.h"

#include <QCoro/QCoroNetworkReply>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QUrl>
#include <memory>

namespace kavri {

namespace {

constexpr int kFetchTimeoutMs = 30000;
constexpr qsizetype kKeptLengths = 512;

QHash<QString, qint64>& keptLengths() {
    static QHash<QString, qint64> kept;
    return kept;
}

// A local file the address names: a "file:" address or a path that exists.
QString localPath(const QString& address) {
    const QUrl url(address);
    if (url.isLocalFile())
        return url.toLocalFile();
    if (url.scheme().isEmpty() && QFileInfo(address).isAbsolute() && QFileInfo::exists(address))
        return address;
    return {};
}

QCoro::Task<std::optional<qint64>> probedLength(QString path) {
    auto probing = probeMedia(path);
    const MediaResult<MediaInfo> info = co_await std::move(probing);
    if (!info || !info.value->hasAudio || info.value->durationMs <= 0)
        co_return std::nullopt;
    co_return info.value->durationMs;
}

// The clip on the image host, written to a temporary file that goes with the returned object;
// null when the transfer failed or the clip is larger than any voice clip.
QCoro::Task<std::unique_ptr<QTemporaryFile>> fetchClip(QString url) {
    QNetworkAccessManager* network = ImageLoader::network();
    if (!network)
        co_return std::unique_ptr<QTemporaryFile>();
    auto file = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("kavri_clip_XXXXXX")));
    if (!file->open())
        co_return std::unique_ptr<QTemporaryFile>();
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(kFetchTimeoutMs);
    QNetworkReply* reply = network->get(request);
    auto failed = std::make_shared<bool>(false);
    QTemporaryFile* out = file.get();
    // Written as it arrives, and cut off past the bound: an endless answer never fills the disk.
    const auto drain = [reply, out, failed] {
        const QByteArray chunk = reply->readAll();
        if (*failed || chunk.isEmpty())
            return;
        if (out->size() + chunk.size() > kMaxClipBytes || out->write(chunk) != chunk.size()) {
            *failed = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, drain);
    co_await reply;
    reply->deleteLater();
    drain();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (*failed || reply->error() != QNetworkReply::NoError || status != 200 || !file->flush()) {
        qDebug().noquote() << "语音时长读取失败:" << url << status << reply->errorString();
        co_return std::unique_ptr<QTemporaryFile>();
    }
    file->close();
    co_return std::move(file);
}

} // namespace

QCoro::Task<std::optional<qint64>> clipLengthMs(QString address) {
    if (address.isEmpty())
        co_return std::nullopt;
    if (const auto kept = keptLengths().constFind(address); kept != keptLengths().cend())
        co_return *kept;
    // Without media tools nothing could read the clip: it is not fetched for nothing.
    if (!di().find<MediaTools>())
        co_return std::nullopt;
    std::optional<qint64> length;
    const QString path = localPath(address);
    if (!path.isEmpty()) {
        auto probing = probedLength(path);
        length = co_await std::move(probing);
    } else {
        const QString url = imageUrl(address);
        if (!isImageHostUrl(url))
            co_return std::nullopt;
        auto fetching = fetchClip(url);
        const std::unique_ptr<QTemporaryFile> file = co_await std::move(fetching);
        if (!file)
            co_return std::nullopt;
        auto probing = probedLength(file->fileName());
        length = co_await std::move(probing);
    }
    // A fetched clip is kept by its address, which names the same bytes for good; a local file may
    // be written anew under its name and is read each time.
    if (length && path.isEmpty()) {
        if (keptLengths().size() >= kKeptLengths)
            keptLengths().clear();
        keptLengths().insert(address, *length);
    }
    co_return length;
}

void forgetClipLengths() {
    keptLengths().clear();
}

} // namespace kavri
