#pragma once
// What the benchmarks of pages against the local service start from: the service on a port of
// its own with the program's addresses pointing at it, preferences in a folder of their own and
// the demo member signed in. A benchmark keeps it in a static of its own (started once, ended
// with the process) and takes the raw answers it times a conversion of from answerBody.
#include "kavri_app/json/json.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/demo_member.h"
#include "support/local_service_fixture.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace kavri::bench {

struct SignedInService {
    kavri::testing::LocalService local;
    QTemporaryDir dir;

    // `pictures`: the service's seeded pictures are drawn before the benchmark starts (`only`
    // those when given), as a real image host has its files already; otherwise it draws each the
    // first time it is asked for it. The client's own caches stay empty either way.
    explicit SignedInService(bool pictures, const QStringList& only = {}) {
        local.exportAddresses();
        if (pictures)
            local.control(QStringLiteral("/_test/pictures"),
                          only.isEmpty() ? QVariantMap() : QVariantMap{{QStringLiteral("paths"), only}});
        kavri::LocalStorage::setDefaultPath(dir.filePath(QStringLiteral("preferences.json")));
        kavri::testing::await(kavri::LocalStorage::init());
        kavri::testing::signInDemoMember();
    }

    // The service's answer to the last `command` the program sent, as it comes over the wire: the
    // same request once more by hand.
    QByteArray answerBody(const QString& command) {
        const QVariantMap sent = local.requestsFor(command).last().toMap();
        QNetworkAccessManager nam;
        QNetworkRequest request(QUrl(local.baseUrl() + QStringLiteral("/gateway")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply* reply = nam.post(request, kavri::json::write(sent.value(QStringLiteral("envelope"))));
        kavri::testing::waitUntil([reply] { return reply->isFinished(); }, 20000);
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        return body;
    }
};

} // namespace kavri::bench
