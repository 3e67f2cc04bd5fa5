// The route texts the walk opens pages with hold what the local service holds: every picture one
// names is served, so a page opened with it shows that picture and not an empty frame.
#include "support/local_service_fixture.h"
#include "walk/walk_arguments.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace kavri::testing {
namespace {

bool namesPicture(const QString& value) {
    for (const char* end : {".png", ".jpg", ".jpeg", ".webp", ".gif"})
        if (value.endsWith(QLatin1String(end), Qt::CaseInsensitive))
            return true;
    return false;
}

TEST(WalkArguments, EveryPictureARouteTextNamesIsServed) {
    LocalService service;
    ASSERT_TRUE(service.isRunning());
    QNetworkAccessManager nam;
    int pictures = 0;
    const auto& texts = seededRouteTexts();
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        const QUrlQuery query(QUrl(it.value()).query());
        for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
            if (!namesPicture(value) || value.startsWith("http"))
                continue;
            ++pictures;
            QNetworkReply* reply = nam.get(QNetworkRequest(QUrl(service.imageHost() + value)));
            QEventLoop loop;
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec();
            EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200)
                << it.key().toStdString() << " names " << value.toStdString();
            reply->deleteLater();
        }
    }
    EXPECT_GT(pictures, 0);
}

} // namespace
} // namespace kavri::testing
