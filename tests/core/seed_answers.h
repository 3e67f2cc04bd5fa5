#pragma once
// Sends one command to the local service's gateway as the app would, and reads the answer's
// "Data" as records, for the tests that check seeded answers convert cleanly.
#include "json_doc.h"
#include "kavri_app/generated/json/base/json_convert.h"
#include "kavri_app/json/json.h"
#include "support/local_service_fixture.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <functional>

namespace kavri::testing {

inline QByteArray command(LocalService& service, const QString& name, const QVariantMap& params = {},
                          int version = 2) {
    QVariantMap envelope;
    envelope.insert(QStringLiteral("SessionId"), QString());
    envelope.insert(QStringLiteral("Version"), version);
    envelope.insert(QStringLiteral("Command"), QVariantMap{{name, params}});
    QNetworkAccessManager nam;
    QNetworkRequest req(QUrl(service.baseUrl() + QStringLiteral("/gateway")));
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = nam.post(req, json::write(envelope));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
}

inline JsonValue member(const JsonElement& object, const char* key) {
    return object.member(key);
}

// How an answer's "Data" becomes records: one record, a plain list, or a page whose "list"
// goes element by element. Each gives how many records it made, or -1 when it gave nothing.
using AnswerReader = std::function<qsizetype(const JsonValue& data)>;

template <class T> AnswerReader one() {
    return [](const JsonValue& d) -> qsizetype { return JsonConvert::convert<T>(d) ? 1 : -1; };
}
template <class T> AnswerReader list() {
    return [](const JsonValue& d) -> qsizetype {
        const auto l = JsonConvert::convert<QList<T>>(d);
        return l ? l->size() : -1;
    };
}
template <class T> AnswerReader paged() {
    return [](const JsonValue& d) -> qsizetype {
        if (!d)
            return -1;
        const auto l = JsonConvert::convertListNotNull<T>(member(*d, "list"));
        return l ? l->size() : -1;
    };
}

inline qsizetype convertAnswer(const QByteArray& body, const AnswerReader& reader) {
    const JsonDoc doc(std::string_view(body.constData(), size_t(body.size())));
    return reader(member(doc.root(), "Data"));
}

} // namespace kavri::testing
