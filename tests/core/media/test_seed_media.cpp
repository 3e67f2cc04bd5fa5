// The demo's video and voice posts play: every video and voice address the seeds name answers
// with a real clip the build made (a video with sound, a voice clip), as the image host serves them.
#include "kavri_app/json/json.h"
#include "kavri_app/platform/media_tools.h"
#include "plugins/media_tools/ffmpeg_media_tools.h"
#include "support/local_service_fixture.h"

#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavri;

namespace {

// A post's video length is display text, minutes and seconds, as the publisher writes it.
void expectDurationsAsText(const QVariant& v) {
    // Exactly two digits on both sides: "00:10" passes, "1:05" and "01:02:03" do not.
    static const QRegularExpression text(QStringLiteral("^\\d{2}:\\d{2}$"));
    if (v.metaType().id() == QMetaType::QVariantMap) {
        const QVariantMap m = v.toMap();
        for (auto it = m.cbegin(); it != m.cend(); ++it) {
            // A null duration is allowed and a missing key goes unnoticed; a plain number such as
            // 10 fails, since its text has no colon.
            if (it.key() == QLatin1String("videoDuration") && !json::isNull(it.value())) {
                EXPECT_TRUE(text.match(it.value().toString()).hasMatch())
                    << it.value().toString().toStdString();
            }
            expectDurationsAsText(it.value());
        }
    } else if (v.metaType().id() == QMetaType::QVariantList) {
        for (const QVariant& child : v.toList())
            expectDurationsAsText(child);
    }
}

// Walks maps and lists down to their strings. The set holds an address once however often the
// seeds repeat it, so it is fetched once. The pattern is anchored, so an address with a host in
// front is not collected.
void collectMedia(const QVariant& v, QSet<QString>& out) {
    static const QRegularExpression media(QStringLiteral("^(video/.*\\.mp4|voice/.*\\.m4a)$"));
    if (v.metaType().id() == QMetaType::QVariantMap) {
        for (const QVariant& child : v.toMap())
            collectMedia(child, out);
    } else if (v.metaType().id() == QMetaType::QVariantList) {
        for (const QVariant& child : v.toList())
            collectMedia(child, out);
    } else if (v.metaType().id() == QMetaType::QString && media.match(v.toString()).hasMatch()) {
        out.insert(v.toString());
    }
}

TEST(SeedMedia, EveryVideoAndVoiceAddressOfTheSeedsIsARealClip) {
    const QDir seeds(QStringLiteral(KAVRI_SOURCE_DIR "/local_service/seed"));
    QSet<QString> addresses;
    for (const QString& name : seeds.entryList({"*.json"}, QDir::Files)) {
        QFile f(seeds.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QVariant seed = json::parse(f.readAll()).value_or(QVariant());
        collectMedia(seed, addresses);
        if (name == QLatin1String("posts.json")) // the feed's posts; other seeds sample every field
            expectDurationsAsText(seed);
    }
    // Two known addresses prove that the seeds were found and walked. With an empty set the loop
    // below would run zero times and the test would pass without checking a clip.
    ASSERT_TRUE(addresses.contains("video/21013.mp4"));
    ASSERT_TRUE(addresses.contains("voice/21014.m4a"));

    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    QNetworkAccessManager nam;
    QTemporaryDir dir;
    std::unique_ptr<MediaTools> tools(kavriCreateMediaTools());
    for (const QString& address : addresses) {
        SCOPED_TRACE(address.toStdString());
        QNetworkReply* reply = nam.get(QNetworkRequest(QUrl(service.imageHost() + address)));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // A reply that has already finished does not emit the signal again, so entering the loop
        // then would wait forever.
        if (!reply->isFinished())
            loop.exec();
        // With no HTTP answer at all the attribute is empty and toInt() gives 0, so a failed
        // connection stops here as well.
        ASSERT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        const bool video = address.startsWith("video/");
        EXPECT_EQ(reply->header(QNetworkRequest::ContentTypeHeader).toString(),
                  video ? "video/mp4" : "audio/mp4");
        const QString file = dir.filePath(video ? "clip.mp4" : "voice.m4a");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(reply->readAll());
        // Closed before the probe so that buffered bytes reach the file. The name is reused
        // between addresses, and WriteOnly truncates, so a shorter clip keeps no tail of the one
        // before.
        out.close();
        // The deletion waits until an event loop runs; replies still left at the end are children
        // of nam and go with it.
        reply->deleteLater();
        const auto info = tools->probe(file);
        ASSERT_TRUE(info) << info.error.toStdString();
        // This also rejects a picture track in a voice clip.
        EXPECT_EQ(info.value->hasVideo, video);
        EXPECT_TRUE(info.value->hasAudio);
        EXPECT_GE(info.value->durationMs, video ? 10'000 : 6'000);
    }
}

} // namespace
