// The agreement view in each of its forms: the embedded web view while it loads, when it is
// shown and when it fails; the text form where no web view can start; the browser fallback.
#include "kavri_app/component/embedded_web_view.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/pages/agreement/agreement_pages.h"
#include "kavri_app/platform/url_launcher.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "support/scoped_env.h"

#include <QDate>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::waitUntil;

namespace {

// Stands in for the web engine: hands out a plain widget and keeps the page's callbacks.
class FakeWebViews final : public WebViewFactory {
public:
    // Each call appends its address but overwrites `events`, so after two views exist a test can
    // only drive the newer one. The widget belongs to `parent`, as Qt children do; the fake keeps
    // no pointer to it.
    QWidget* create(const QString& url, QWidget* parent, WebViewEvents e) override {
        urls << url;
        events = std::move(e);
        return new QWidget(parent);
    }
    QStringList urls;
    WebViewEvents events;
};

// `available` decides only what `canLaunch` answers. `launch` doesn't look at it, so an empty
// `launched` shows that the view asked first and stopped there.
class RecordingLauncher final : public UrlLauncher {
public:
    bool canLaunch(const QString&) const override { return available; }
    bool launch(const QString& url) override {
        launched << url;
        return true;
    }
    bool available = true;
    QStringList launched;
};

class AgreementView : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(service.isRunning());
        // Set before a test builds any view, so that document addresses lead to the local service.
        webBase = std::make_unique<kavri::testing::ScopedEnv>("KAVRI_WEB_BASE", service.baseUrl().toUtf8());
        auto owned = std::make_unique<RecordingLauncher>();
        // Taken before the move, which empties `owned`. The container owns the launcher from then
        // on, so this pointer must not be used once `TearDown` has reset the container.
        launcher = owned.get();
        di().put<UrlLauncher>(std::move(owned), {}, true);
    }
    void TearDown() override {
        webBase.reset();
        di().reset();
    }
    QString userAgreement() const {
        // The date is fixed so that repeated calls give the same string: tests load one call's
        // result and compare what was recorded with another's.
        return agreementUrl(QStringLiteral("/privacy/user.htm?time="), QDate(2026, 12, 5));
    }
    // Qt reports a child as visible only when its ancestors are shown too, so a test has to call
    // `show()` on the view or page before asking. A null widget counts as not visible.
    static bool visible(QWidget* w) { return w && w->isVisible(); }
    static void shoot(QWidget& w, const QString& name) {
        // Saving a pixmap doesn't create missing directories.
        QDir().mkpath(QStringLiteral(KAVRI_TEST_OUTPUT_DIR));
        w.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/") + name + QStringLiteral(".png"));
    }

    // Declared first, so it is destroyed after the members below it.
    kavri::testing::LocalService service;
    std::unique_ptr<kavri::testing::ScopedEnv> webBase;
    RecordingLauncher* launcher = nullptr;
};

} // namespace

TEST_F(AgreementView, WithoutAWebViewTheDocumentShowsAsTextAfterTheProgress) {
    AgreementUser page;
    page.resize(420, 880);
    page.show();
    AgreementWebView* view = page.findChild<AgreementWebView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->embedded());
    // The test hasn't waited on anything since `show()`, so the document is still on its way here.
    EXPECT_EQ(view->state(), AgreementWebView::State::Loading);
    EXPECT_TRUE(visible(view->progress()));
    // Waits for the end of loading, not for `Shown`: a failed load then ends the wait at once and
    // the next assertion names the state.
    ASSERT_TRUE(waitUntil([&] { return view->state() != AgreementWebView::State::Loading; }));
    ASSERT_EQ(view->state(), AgreementWebView::State::Shown);
    EXPECT_FALSE(visible(view->progress()));
    EXPECT_TRUE(view->textView()->toPlainText().contains(QStringLiteral("墨舟用户协议")));
    shoot(page, "agreement_user_text");
}

TEST_F(AgreementView, ADocumentThatDoesNotLoadShowsTheFallbackAndTheBrowser) {
    // Must come before the view is built, or its first load could miss the fault.
    service.fault({{"path", "/privacy/user.htm"}, {"status", 500}});
    AgreementWebView view(userAgreement());
    view.resize(420, 800);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return view.state() == AgreementWebView::State::Failed; }));
    EXPECT_TRUE(visible(view.failureText()));
    EXPECT_EQ(view.failureText()->text(),
              QStringLiteral("当前系统缺少 WebView2 运行时，无法在应用内展示该文档。"));
    shoot(view, "agreement_failed");

    launcher->available = false; // nothing on this system opens it: nothing happens
    QTest::mouseClick(view.browserButton(), Qt::LeftButton);
    EXPECT_TRUE(launcher->launched.isEmpty());
    launcher->available = true;
    QTest::mouseClick(view.browserButton(), Qt::LeftButton);
    // Exactly one entry: the second click opened the address, and the refused first click left
    // nothing behind.
    EXPECT_EQ(launcher->launched, QStringList{userAgreement()});

    // Once the service answers again, reloading shows the text.
    QTest::mouseClick(view.findChild<QPushButton*>("retryLoad"), Qt::LeftButton);
    // Nothing here lifts the 500 fault; the test counts on the first load having used it up.
    ASSERT_TRUE(waitUntil([&] { return view.state() == AgreementWebView::State::Shown; }));

    // An answer without end is refused at the document's limit as it arrives, not taken in whole.
    service.fault({{"path", "/privacy/user.htm"}, {"endless", "chunked"}});
    QTest::mouseClick(view.findChild<QPushButton*>("retryLoad"), Qt::LeftButton);
    // The state was `Shown` before this click, so `Failed` can only come from the endless answer.
    // The wait gets ten seconds because the body has to grow to the limit first.
    ASSERT_TRUE(waitUntil([&] { return view.state() == AgreementWebView::State::Failed; }, 10000));
    EXPECT_TRUE(visible(view.failureText()));
}

TEST_F(AgreementView, TheEmbeddedViewShowsProgressThenThePageOrTheFailureForm) {
    auto owned = std::make_unique<FakeWebViews>();
    FakeWebViews* webViews = owned.get();
    // Registered before the view is built; the first test registers no factory and gets the text
    // form.
    di().put<WebViewFactory>(std::move(owned), {}, true);
    AgreementWebView view(userAgreement());
    view.resize(420, 800);
    view.show();
    EXPECT_TRUE(view.embedded());
    EXPECT_EQ(webViews->urls, QStringList{userAgreement()});
    EXPECT_TRUE(visible(view.progress()));
    // The callbacks are called directly, so their effects are checked at once, without
    // `waitUntil`.
    webViews->events.progress(40);
    EXPECT_EQ(view.progress()->value(), 40);
    webViews->events.finished(true);
    EXPECT_EQ(view.state(), AgreementWebView::State::Shown);
    EXPECT_FALSE(visible(view.progress()));
    EXPECT_FALSE(visible(view.failureText()));

    AgreementWebView failing(userAgreement());
    failing.resize(420, 800);
    failing.show();
    // `events` now holds the callbacks of `failing`, so the first view, still alive, isn't told of
    // this failure.
    webViews->events.finished(false);
    EXPECT_EQ(failing.state(), AgreementWebView::State::Failed);
    EXPECT_TRUE(visible(failing.failureText()));
    EXPECT_TRUE(visible(failing.browserButton()));
}
