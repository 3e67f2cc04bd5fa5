// One real document in Qt WebEngine, in a real window under a virtual display. CTest runs it on
// its own under xvfb-run with the sandbox switched off as a root user would; elsewhere it skips.
#include "kavri_app/desktop/platform/desktop_web_view.h"
#include "kavri_app/desktop/reader/reader_window.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/pages/agreement/agreement_pages.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/url_launcher.h"
#include "support/local_service_fixture.h"
#include "support/scoped_env.h"

#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace kavri;

namespace {

class OpenedOutside final : public UrlLauncher {
public:
    bool canLaunch(const QString&) const override { return true; }
    bool launch(const QString& url) override {
        launched << url;
        return true;
    }
    QStringList launched;
};

} // namespace

TEST(RealWebPage, TheDocumentShowsInTheEngineAndAddressesElsewhereGoToTheBrowser) {
    if (qgetenv("KAVRI_REAL_WEB_PAGE") != "1")
        GTEST_SKIP() << "runs as its own test under a virtual display";
    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    const kavri::testing::ScopedEnv restore("KAVRI_WEB_BASE");
    qputenv("KAVRI_WEB_BASE", service.baseUrl().toUtf8());
    auto owned = std::make_unique<OpenedOutside>();
    OpenedOutside* launcher = owned.get();
    di().put<UrlLauncher>(std::move(owned), {}, true);
    di().put<WebViewFactory>(std::make_unique<DesktopWebViewFactory>(), {}, true);
    {
        const QString home = agreementUrl(QStringLiteral("/privacy/user.htm?time="), QDate(2026, 12, 15));
        AgreementWebView view(home);
        view.resize(480, 640);
        view.show();
        ASSERT_TRUE(view.embedded());
        EXPECT_EQ(view.state(), AgreementWebView::State::Loading);
        ASSERT_TRUE(kavri::testing::waitUntil(
            [&] { return view.state() != AgreementWebView::State::Loading; }, 60000));
        EXPECT_EQ(view.state(), AgreementWebView::State::Shown);
        QWidget* web = view.findChild<QWidget*>(QStringLiteral("embeddedWebView"));
        ASSERT_NE(web, nullptr);
        // The engine draws through its own compositor: the window's pixels are taken from the
        // screen, once the document's text shows there (more than the one colour of a blank page).
        QImage shown;
        EXPECT_TRUE(kavri::testing::waitUntil(
            [&] {
                shown = view.screen()->grabWindow(view.winId()).toImage();
                const QImage body = shown.copy(shown.rect().adjusted(0, shown.height() / 4, 0, 0));
                for (int y = 0; y < body.height(); y += 2)
                    for (int x = 0; x < body.width(); x += 2)
                        if (body.pixel(x, y) != body.pixel(0, 0))
                            return true;
                return false;
            },
            20000));
        shown.save(kavri::testing::outputPath("web_view_real.png"));

        // Away from the document: the view stays, the address goes to the browser.
        web->setProperty("url", QUrl(QStringLiteral("https://example.invalid/elsewhere")));
        ASSERT_TRUE(kavri::testing::waitUntil([&] { return !launcher->launched.isEmpty(); }, 10000));
        EXPECT_EQ(launcher->launched, QStringList{"https://example.invalid/elsewhere"});
        // What a refused load reports, if anything, has been reported: the engine's next finished load.
        QSignalSpy finished(web, SIGNAL(loadFinished(bool)));
        kavri::testing::waitUntil([&] { return finished.count() > 0; }, 2000);
        EXPECT_EQ(view.state(), AgreementWebView::State::Shown);
    }
    di().reset();
}

// The program itself as a reader window on a document, the one kind of process that shares GL
// contexts from its start: the document shows in the engine there.
TEST(RealWebPage, AReaderProcessOnADocumentShowsItInTheEngine) {
    if (qgetenv("KAVRI_REAL_WEB_PAGE") != "1")
        GTEST_SKIP() << "runs as its own test under a virtual display";
    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_CACHE_HOME", home.filePath("cache"));
    env.insert("KAVRI_WEB_BASE", service.baseUrl());
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString address = service.baseUrl() + "/privacy/user.htm?time=20261217";
    const ContentRef ref(ContentType::url, address, QStringLiteral("用户协议"));
    process.start(KAVRI_PROGRAM_PATH, {ReaderWindow::launchArgument(ref)});
    ASSERT_TRUE(process.waitForStarted());
    QString log;
    const bool shown = kavri::testing::waitUntil(
        [&] {
            log += QString::fromUtf8(process.readAll());
            return log.contains("文档已在网页组件中显示: " + address);
        },
        60000);
    process.kill();
    process.waitForFinished(3000);
    EXPECT_TRUE(shown) << log.toStdString();
    EXPECT_FALSE(log.contains("网页组件只在文档阅读窗口中启动")) << log.toStdString();
}
