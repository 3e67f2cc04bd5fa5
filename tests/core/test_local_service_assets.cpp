// What the demo's data names exists: every picture address in the seed files answers with a
// picture, the agreement pages answer as HTML, and the demo script opens the app only once the
// service answers on the chosen ports.
#include "kavri_app/json/json.h"
#include "support/local_service_fixture.h"

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace kavri;

namespace {

// Not from __FILE__: the compiler cache writes source paths relative to the repository.
const QDir kRepo(QStringLiteral(KAVRI_SOURCE_DIR));

void collectPictures(const QVariant& v, QSet<QString>& out) {
    static const QRegularExpression picture(QStringLiteral("\\.(png|jpe?g|gif|webp)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (v.metaType().id() == QMetaType::QVariantMap) {
        for (const QVariant& child : v.toMap())
            collectPictures(child, out);
    } else if (v.metaType().id() == QMetaType::QVariantList) {
        for (const QVariant& child : v.toList())
            collectPictures(child, out);
    } else if (v.metaType().id() == QMetaType::QString) {
        const QString text = v.toString();
        if (picture.match(text).hasMatch() && !text.contains(QLatin1String("://")))
            out.insert(text);
    }
}

struct Answer {
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

Answer get(QNetworkAccessManager& nam, const QString& url) {
    QNetworkReply* reply = nam.get(QNetworkRequest(QUrl(url)));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    Answer a{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
             reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), reply->readAll()};
    reply->deleteLater();
    return a;
}

// Whether `bytes` decode as a picture, every byte of them read. A JPEG is decoded at an eighth of
// its size: the decoder still reads its whole stream, and the full-size pixels of a few thousand
// seeded pictures were most of this test's time.
bool decodesAsPicture(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid())
        return false;
    if (reader.format() == "jpeg")
        reader.setScaledSize(QSize(std::max(1, size.width() / 8), std::max(1, size.height() / 8)));
    return !reader.read().isNull();
}

quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

TEST(LocalServiceAssets, EveryPictureTheSeedsNameAnswersWithAPicture) {
    QSet<QString> pictures;
    const QStringList seeds = QDir(kRepo.filePath("local_service/seed")).entryList({"*.json"}, QDir::Files);
    ASSERT_FALSE(seeds.isEmpty());
    for (const QString& name : seeds) {
        QFile f(kRepo.filePath("local_service/seed/" + name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const auto v = json::parse(f.readAll());
        ASSERT_TRUE(v.has_value()) << name.toStdString();
        collectPictures(*v, pictures);
    }
    EXPECT_TRUE(pictures.contains("demo/ad-load.png")); // the start-up advert
    EXPECT_TRUE(pictures.contains("demo/slide-1.png")); // the home carousel
    ASSERT_GT(pictures.size(), 100);

    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    QNetworkAccessManager nam;
    for (const QString& path : pictures) {
        SCOPED_TRACE(path.toStdString());
        const Answer a = get(nam, service.imageHost() + path);
        ASSERT_EQ(a.status, 200);
        EXPECT_TRUE(a.contentType.startsWith("image/"));
        EXPECT_TRUE(decodesAsPicture(a.body));
    }
    // An address no seed names still fails, as a missing picture must.
    EXPECT_EQ(get(nam, service.imageHost() + "demo/missing.jpg").status, 404);
}

// An advert is drawn in the shape of the place that shows it, which covers it: the start-up advert
// a 420 × 880 column, the home page's opening pop-up a 300 × 400 picture. Drawn in another shape, the
// cover cut its headline at both sides.
TEST(LocalServiceAssets, AdvertsAreDrawnInTheShapeTheyAreShownIn) {
    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    QNetworkAccessManager nam;
    const struct {
        const char* path;
        QSize shown;
    } adverts[] = {
        {"demo/ad-load.png", {420, 880}},
        {"demo/pop-index.png", {300, 400}},
        {"demo/pop-index2.png", {300, 400}},
        {"demo/pop-index3.png", {300, 400}},
    };
    for (const auto& a : adverts) {
        const Answer answer = get(nam, service.imageHost() + a.path);
        ASSERT_EQ(answer.status, 200) << a.path;
        const QImage picture = QImage::fromData(answer.body);
        ASSERT_FALSE(picture.isNull()) << a.path;
        EXPECT_EQ(qint64(picture.width()) * a.shown.height(), qint64(picture.height()) * a.shown.width())
            << a.path << " is " << picture.width() << " x " << picture.height();
        EXPECT_GE(picture.width(), 2 * a.shown.width()) << a.path << " is sharp at 200 %";
    }
}

TEST(LocalServiceAssets, TheAgreementPagesAnswerAsHtmlWhateverTheirDateStamp) {
    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    QNetworkAccessManager nam;
    const struct {
        const char* path;
        const char* title;
    } pages[] = {{"/privacy/user.htm?time=2026125", "墨舟用户协议"},
                 {"/privacy/privacy.html?time=20261231", "墨舟隐私政策"},
                 {"/privacy/service.htm?time=202611", "墨舟服务协议"}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.path);
        const Answer a = get(nam, service.baseUrl() + QString::fromLatin1(p.path));
        ASSERT_EQ(a.status, 200);
        EXPECT_TRUE(a.contentType.startsWith("text/html"));
        EXPECT_TRUE(QString::fromUtf8(a.body).contains(QString::fromUtf8(p.title)));
    }
    EXPECT_EQ(get(nam, service.baseUrl() + "/privacy/other.htm").status, 404);
}

namespace {

struct DemoRun {
    int exitCode = -1;
    QString errors;
    QString appSaw; // what the stand-in app found in its environment, or empty when it never ran
};

DemoRun runDemo(quint16 port, quint16 pushPort) {
    QTemporaryDir dir;
    const QString seen = dir.filePath("seen.txt");
    const QString app = dir.filePath("app.sh");
    QFile script(app);
    script.open(QIODevice::WriteOnly);
    script.write("#!/usr/bin/env bash\nenv | grep '^KAVRI_' | sort > \"$(dirname \"$0\")/seen.txt\"\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);

    QProcess demo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KAVRI_BUILD_DIR", QFileInfo(QStringLiteral(KAVRI_LOCAL_SERVICE_PATH)).dir().filePath(".."));
    env.insert("KAVRI_DEMO_PORT", QString::number(port));
    env.insert("KAVRI_DEMO_PUSH_PORT", QString::number(pushPort));
    env.insert("KAVRI_DEMO_APP", app);
    env.insert("KAVRI_DEMO_WAIT", "20");
    demo.setProcessEnvironment(env);
    demo.start("bash", {kRepo.filePath("scripts/run_demo.sh")});
    EXPECT_TRUE(demo.waitForFinished(40000));
    DemoRun run;
    run.exitCode = demo.exitCode();
    run.errors = QString::fromUtf8(demo.readAllStandardError());
    QFile f(seen);
    if (f.open(QIODevice::ReadOnly))
        run.appSaw = QString::fromUtf8(f.readAll());
    return run;
}

} // namespace

TEST(DemoScript, OpensTheAppWithEveryAddressOnTheChosenPorts) {
    const quint16 port = freePort(), push = freePort();
    const DemoRun run = runDemo(port, push);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    EXPECT_TRUE(run.appSaw.contains("KAVRI_API_BASE=" + base + "\n")) << run.appSaw.toStdString();
    EXPECT_TRUE(run.appSaw.contains("KAVRI_WEB_BASE=" + base + "\n"));
    EXPECT_TRUE(run.appSaw.contains("KAVRI_IMAGE_HOST=" + base + "/img/\n"));
    EXPECT_TRUE(run.appSaw.contains("KAVRI_SHARE_HOST=" + base + "/h5/\n"));
    EXPECT_TRUE(run.appSaw.contains(QStringLiteral("KAVRI_PUSH_URL=ws://127.0.0.1:%1\n").arg(push)));
}

TEST(DemoScript, RefusesToOpenTheAppWhenThePortIsTaken) {
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    const DemoRun run = runDemo(taken.serverPort(), freePort());
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains("could not start")) << run.errors.toStdString();
    EXPECT_TRUE(run.appSaw.isEmpty()); // the app never ran
}

// Drawn ahead (as benches ask, so that the client's measurements leave out drawing a real host
// does elsewhere), a picture answers exactly as it does when drawn on its first ask.
TEST(LocalServiceAssets, PicturesDrawnAheadAnswerAsOnTheirFirstAsk) {
    kavri::testing::LocalService ahead;
    kavri::testing::LocalService lazy;
    ASSERT_TRUE(ahead.isRunning());
    ASSERT_TRUE(lazy.isRunning());
    const QStringList paths{"demo/ad-load.png", "demo/slide-1.png", "art/31001_0.jpg"};
    // A built-in picture the seeds also name answers as itself, drawn ahead or not (and is not
    // counted: it was the service's before any request).
    const QString builtIn = "demo/avatar.png";
    const QVariantMap some{{"paths", paths + QStringList{builtIn, "demo/missing.jpg"}}};
    EXPECT_EQ(ahead.control(QStringLiteral("/_test/pictures"), some).toMap().value("drawn").toInt(), 3);
    EXPECT_EQ(ahead.control(QStringLiteral("/_test/pictures"), some).toMap().value("drawn").toInt(), 0);
    QNetworkAccessManager nam;
    for (const QString& path : paths + QStringList{builtIn, "demo/missing.jpg"}) {
        SCOPED_TRACE(path.toStdString());
        const Answer a = get(nam, ahead.imageHost() + path);
        const Answer b = get(nam, lazy.imageHost() + path);
        EXPECT_EQ(a.status, b.status);
        EXPECT_EQ(a.contentType, b.contentType);
        EXPECT_EQ(a.body, b.body);
        EXPECT_EQ(a.status == 200, path != "demo/missing.jpg");
    }
}
