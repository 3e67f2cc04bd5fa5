#pragma once
// Commands sent to a real local service over HTTP as one member or another: the whole answer,
// its "Data" when it must succeed, every row of a paged list, and the sign-in of the seeded
// trade accounts.
#include "kavri_app/json/json.h"
#include "support/local_service_fixture.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <gtest/gtest.h>

namespace kavri::testing {

inline const QString kDemoSession = "demo-session-0001";

// "12.60", "-3", "+0.5" as fen.
inline qint64 amountFen(const QString& amount) {
    const QString t = amount.startsWith('+') || amount.startsWith('-') ? amount.mid(1) : amount;
    const qint64 sign = amount.startsWith('-') ? -1 : 1;
    const QStringList parts = t.split('.');
    const qint64 whole = parts.value(0).toLongLong();
    const qint64 cents = (parts.value(1) + "00").left(2).toLongLong();
    return sign * (whole * 100 + cents);
}

// UTF-8 text read as Latin-1: a lead byte of a CJK character (U+00C0..U+00FF) before a
// continuation byte (U+0080..U+00BF). No text of the service is written that way.
inline bool looksMisread(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i].unicode() >= 0xC0 && text[i].unicode() <= 0xFF && text[i + 1].unicode() >= 0x80 &&
            text[i + 1].unicode() <= 0xBF)
            return true;
    return false;
}

// Every text of an answer that was misread, with where it stands.
inline void collectMisread(const QVariant& v, const QString& at, QStringList& out) {
    if (v.typeId() == QMetaType::QVariantMap) {
        const QVariantMap m = v.toMap();
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            collectMisread(it.value(), at + "." + it.key(), out);
    } else if (v.typeId() == QMetaType::QVariantList) {
        const QVariantList l = v.toList();
        for (qsizetype i = 0; i < l.size(); ++i)
            collectMisread(l[i], at + "[" + QString::number(i) + "]", out);
    } else if (v.typeId() == QMetaType::QString && looksMisread(v.toString())) {
        out << at + " = " + v.toString();
    }
}

class ServiceSession : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(service.isRunning()); }

    QVariantMap ask(const QString& session, const QString& command, const QVariantMap& params = {}) {
        QVariantMap envelope{
            {"SessionId", session}, {"Version", 2}, {"Command", QVariantMap{{command, params}}}};
        QNetworkRequest req(QUrl(service.baseUrl() + "/gateway"));
        req.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply* reply = nam.post(req, json::write(envelope));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        const auto parsed = json::parse(reply->readAll());
        reply->deleteLater();
        QStringList misread;
        if (parsed)
            collectMisread(*parsed, command, misread);
        EXPECT_TRUE(misread.isEmpty()) << misread.join("\n").toStdString();
        return parsed ? parsed->toMap() : QVariantMap();
    }
    QVariant data(const QString& session, const QString& command, const QVariantMap& params = {}) {
        const QVariantMap answer = ask(session, command, params);
        EXPECT_EQ(answer.value("Result").toInt(), 1)
            << command.toStdString() << ": " << answer.value("Message").toString().toStdString();
        return answer.value("Data");
    }
    QVariantList everyRow(const QString& session, const QString& command, QVariantMap params = {}) {
        params.insert("page", 1);
        params.insert("page_count", 1000);
        return data(session, command, params).toMap().value("list").toList();
    }
    QString signIn(const QString& phone) {
        return data({}, "LOGIN", {{"UserName", phone}, {"Password", "demo1234"}})
            .toMap()
            .value("SessionId")
            .toString();
    }

    LocalService service;
    QNetworkAccessManager nam;
};

} // namespace kavri::testing
