/*
 * Turns a stored path into an address, lets it through only if it lies on the image host, sends
 * one HEAD request and reads the size from the reply's headers. Each early exit gives nothing,
 * which keeps an unknown size apart from a length of 0.
 */
#include "kavri_app/utils/upload/remote_file_size.h"

#include "kavri_app/utils/image/image_loader.h"
#include "kavri_app/utils/image/image_url.h"

#include <QCoro/QCoroNetworkReply>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace kavri {

QCoro::Task<std::optional<qint64>> imageHostFileSize(QString stored) {
    const QString url = imageUrl(stored);
    // The session's host list is not this one's business: only the image host is asked.
    if (!isImageHostUrl(url))
        co_return std::nullopt;
    QNetworkAccessManager* network = ImageLoader::network();
    if (!network)
        co_return std::nullopt;
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(30000);
    QNetworkReply* reply = network->head(request);
    co_await reply;
    // Deletion waits for the event loop, so the reply stays readable below, where nothing suspends
    // again.
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200) {
        qDebug().noquote() << "文件大小查询失败:" << url << status << reply->errorString();
        co_return std::nullopt;
    }
    if (!reply->hasRawHeader("Content-Length"))
        co_return std::nullopt;
    bool ok = false;
    const qint64 length = reply->rawHeader("Content-Length").trimmed().toLongLong(&ok);
    co_return ok ? length : 0;
}

} // namespace kavri
