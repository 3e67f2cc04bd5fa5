/*
 * Fetches one file from the image host and streams it into a newly created file in the app's
 * downloads folder. downloadToFolder() settles whatever can be refused without a transfer first
 * (address, network manager, folder, new file), so those refusals have no request to undo. After
 * that a single drain step moves bytes from the reply to the file, both while they arrive and once
 * more after the reply ends. The file is kept only if writing, transfer, status and disk sync all
 * succeeded.
 */
#include "kavri_app/utils/download/file_download.h"

#include "kavri_app/platform/native_process.h"
#include "kavri_app/utils/image/desktop_media.h"
#include "kavri_app/utils/image/image_loader.h"
#include "kavri_app/utils/image/image_url.h"

#include <QCoro/QCoroNetworkReply>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <memory>

namespace kavri {

namespace {

// Qt restarts this wait whenever bytes move, so it limits a stall and not the length of a big
// download.
constexpr int kDownloadTimeoutMs = 30000;
// What the reply may hold before it is written out: the transfer waits for the disk, never the
// other way round, so memory stays flat whatever the file's size.
constexpr qint64 kDownloadBufferBytes = 1 << 20;

// A new file in `folder` named `name`, or "name (n).ext" when that exists; created in one step
// with the check, so two downloads of one name never share a file.
std::unique_ptr<QFile> openNewDownload(const QString& folder, const QString& name) {
    // Only the last suffix is split off: a second "photo.tar.gz" becomes "photo.tar (1).gz".
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QString(u'.' + info.suffix());
    for (int n = 0; n < 10000; ++n) {
        const QString candidate = QString(
            folder + u'/' +
            (n == 0 ? QString(base + suffix) : QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix)));
        auto file = std::make_unique<QFile>(candidate);
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return file;
        // The open failed though the name is free, so the cause is not a name clash and further
        // numbers would not help.
        if (!QFileInfo::exists(candidate))
            return nullptr;
    }
    return nullptr;
}

DownloadOutcome downloadFailure(const QString& why) {
    DownloadOutcome out;
    out.error = why;
    return out;
}

} // namespace

QString downloadsFolder() {
    return QDir(DesktopMedia::targetDirectory()).filePath(QStringLiteral("Kavri"));
}

QString downloadFileName(const QString& address) {
    // The query is cut before decoding, so an encoded "?" stays in the name; folders are cut after
    // it, so an encoded slash cannot add one. "a/b%2Fc.png?x=1" gives "c.png".
    QString segment = address.section(u'?', 0, 0).section(u'#', 0, 0);
    segment = QUrl::fromPercentEncoding(segment.toUtf8());
    segment = segment.section(u'/', -1).section(u'\\', -1);
    const qsizetype dot = segment.lastIndexOf(u'.');
    // A dot in first place starts no extension, so ".png" has none.
    const QString extension = dot > 0 ? segment.mid(dot + 1) : QString();
    return DesktopMedia::safeBaseName(segment, extension);
}

QCoro::Task<DownloadOutcome> downloadToFolder(QString address, DownloadProgress progress) {
    const QString url = imageUrl(address);
    if (!isImageHostUrl(url)) {
        qDebug().noquote() << "下载地址不在图片服务器上:" << url;
        co_return downloadFailure(QStringLiteral("下载地址无效"));
    }
    QNetworkAccessManager* network = ImageLoader::network();
    if (!network)
        co_return downloadFailure(QStringLiteral("网络不可用"));
    const QString folder = downloadsFolder();
    if (!QDir().mkpath(folder))
        co_return downloadFailure(QStringLiteral("无法创建下载文件夹"));
    std::shared_ptr<QFile> file = openNewDownload(folder, downloadFileName(address));
    if (!file)
        co_return downloadFailure(QStringLiteral("无法写入下载文件夹"));

    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(kDownloadTimeoutMs);
    QNetworkReply* reply = network->get(request);
    reply->setReadBufferSize(kDownloadBufferBytes);
    auto writeFailed = std::make_shared<bool>(false);
    // After a failed write the chunks are still read, but thrown away.
    const auto drain = [reply, file, writeFailed] {
        const QByteArray chunk = reply->readAll();
        if (!*writeFailed && !chunk.isEmpty() && file->write(chunk) != chunk.size()) {
            *writeFailed = true;
            // Aborting finishes the reply, which resumes the co_await below.
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, drain);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [progress](qint64 received, qint64 total) {
                         if (progress)
                             progress(received, total);
                     });
    co_await reply;
    reply->deleteLater();
    // Bytes may still sit in the reply's buffer; it is still alive, as deleteLater() waits for the
    // event loop.
    drain();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The order matters: QFile's own buffer must be flushed before the handle is synced.
    const bool ok = !*writeFailed && reply->error() == QNetworkReply::NoError && status == 200 &&
                    file->flush() && native::syncToDisk(file->handle());
    file->close();
    if (!ok) {
        qDebug().noquote() << "下载失败:" << url << status << reply->errorString();
        file->remove();
        // An abort also sets a reply error, so the write flag decides the message.
        co_return downloadFailure(*writeFailed ? QStringLiteral("文件写入失败")
                                               : QStringLiteral("下载失败，请稍后重试"));
    }
    DownloadOutcome out;
    out.ok = true;
    out.path = file->fileName();
    co_return out;
}

} // namespace kavri
