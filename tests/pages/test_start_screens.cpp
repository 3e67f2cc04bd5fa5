/*
 * Drives the screens from splash to home through the navigator, with a local service that records
 * the requests it receives. A typical test opens a route, fetches that route's controller from the
 * dependency container, acts on it, waits for the outcome, and then compares the recorded requests
 * and the navigation stack. Two kinds of time are at work: countdowns move only when the manual
 * clock is advanced, while service replies arrive through the event loop and need await() or
 * waitUntil(). A controller is fetched after its route is opened, and fetched again once that page
 * has been replaced.
 */
#include "kavri_app/component/dialogs/document_dialog.h"
#include "kavri_app/component/logic/setting_binding_controller.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/navigator.h"
#include "kavri_app/pages/agreement/agreement_pages.h"
#include "kavri_app/pages/home/index/home_controller.h"
#include "kavri_app/pages/home/index/home_index_controller.h"
#include "kavri_app/pages/login/login_forget.h"
#include "kavri_app/pages/login/login_password_controller.h"
#include "kavri_app/pages/login/login_profile.h"
#include "kavri_app/pages/login/login_verify_code_controller.h"
#include "kavri_app/pages/login/login_verify_code_page.h"
#include "kavri_app/pages/login/login_widgets.h"
#include "kavri_app/pages/splash/splash_logic.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/route/app_routes.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "pages/post_fixture.h"
#include "support/await.h"
#include "support/demo_member.h"
#include "support/local_service_fixture.h"
#include "support/log_capture.h"
#include "support/scoped_env.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

// Adds a hand-driven scheduler to the service fixture, so a countdown of a minute takes no real
// time and stops at exact milliseconds.
class StartScreens : public kavri::testing::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // A fatal assertion in the base SetUp() only returns from that function, so without this
        // check the setup would go on with a half-prepared fixture.
        if (HasFatalFailure())
            return;
        // Registered under the Scheduler interface and before any test opens a page, so that
        // timers started by the pages land on this clock.
        di().put<Scheduler>(std::make_unique<ManualScheduler>(), {}, true);
    }
    // The cast is unchecked: it holds only while the registered Scheduler is the ManualScheduler
    // from SetUp().
    ManualScheduler& clock() { return *static_cast<ManualScheduler*>(di().find<Scheduler>()); }
};

} // namespace

// One round lasts 61 ticks: the label shows 59 after the first second, 0 after 60 seconds, and the
// resend text after 61. Later rounds start from 30 instead of 60.
TEST_F(StartScreens, CodeCountdownRunsSixtyThenThirtyAndStopsWithItsPage) {
    navigator().toNamed("/login/verify-code");
    auto* page = qobject_cast<LoginVerifyCodePage*>(navigator().topPage());
    ASSERT_NE(page, nullptr);
    auto* c = di().find<LoginVerifyCodeController>();
    page->phoneField()->setText("139000000001234"); // longer than a phone number
    // Fifteen characters go into the field and the controller keeps the first eleven.
    EXPECT_EQ(c->phone(), "13900000000");
    page->codeField()->setText("12");

    // Two taps in a row: the second finds a request on its way and sends nothing.
    QTest::mouseClick(page->sendLabel(), Qt::LeftButton);
    QTest::mouseClick(page->sendLabel(), Qt::LeftButton);
    EXPECT_TRUE(page->codeField()->text().isEmpty()); // a typed code is cleared first
    // The timer must be running before the clock moves; an earlier advance would pass with no tick
    // scheduled, and the later labels would be off.
    ASSERT_TRUE(waitUntil([&] { return !c->canSend() && c->timerRunning(); }));
    EXPECT_EQ(service.requestsFor("MZSMS").size(), 1);
    EXPECT_EQ(c->sendLabel(), "获取验证码");              // unchanged until the first tick
    QTest::mouseClick(page->sendLabel(), Qt::LeftButton); // counting: not tappable

    clock().advance(1000);
    EXPECT_EQ(c->sendLabel(), "已发送59s");
    EXPECT_EQ(page->sendLabel()->text(), "已发送59s");
    // One call runs the remaining 59 ticks, which takes the label from 59 to 0.
    clock().advance(59000);
    EXPECT_EQ(c->sendLabel(), "已发送0s");
    EXPECT_FALSE(c->canSend());
    // Zero is a value on display, not the end: sending is allowed again one tick later.
    clock().advance(1000);
    EXPECT_EQ(c->sendLabel(), "重新获取");
    EXPECT_TRUE(c->canSend());
    EXPECT_FALSE(c->timerRunning());
    // Still one request, so neither the second quick tap nor the one made while counting reached
    // the service.
    EXPECT_EQ(service.requestsFor("MZSMS").size(), 1);

    QTest::mouseClick(page->sendLabel(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return c->timerRunning(); }));
    clock().advance(1000);
    EXPECT_EQ(c->sendLabel(), "已发送29s");
    const QVariantMap sent = service.requestsFor("MZSMS").last().toMap();
    EXPECT_EQ(sent.value("envelope").toMap().value("SessionId"), "");

    // Leaving the page ends the countdown with it.
    navigator().offNamed("/login/password");
    // The page closes with 29 seconds left to count, so a tick that outlived it would be pending
    // here.
    EXPECT_EQ(clock().pending(), 0);
}

// Each of the first three login() calls gets one check further: account, then password, then
// agreement. The messages are read from the log, and the empty request list proves that the
// refusals were made locally.
TEST_F(StartScreens, SignInChecksItsInputsBeforeSendingAnything) {
    kavri::testing::LogCapture log;
    navigator().toNamed("/login/password");
    auto* c = di().find<LoginPasswordController>();
    ASSERT_NE(c, nullptr);
    // The literal text "null" counts as no account. A password is set as well, so this attempt can
    // only fail on the account.
    c->setAccount("null");
    c->setPassword("x");
    await(c->login());
    c->setAccount("13800000000");
    c->setPassword("");
    await(c->login());
    c->setPassword("demo1234");
    await(c->login());
    EXPECT_TRUE(service.requestsFor("LOGIN").isEmpty());
    EXPECT_TRUE(log.contains("请输入账号/手机号"));
    EXPECT_TRUE(log.contains("请输入密码"));
    EXPECT_TRUE(log.contains("请同意协议"));

    // Ticking the agreement clears the last local check, so the next login() is the first to reach
    // the service.
    c->setAgreementLink();
    c->setPassword("wrong");
    await(c->login());
    EXPECT_EQ(service.requestsFor("LOGIN").size(), 1);
    EXPECT_TRUE(log.contains("账号或密码错误"));
    // A refusal by the service has to release the busy state and keep the page, otherwise the user
    // could not try again.
    EXPECT_FALSE(c->busy());
    EXPECT_EQ(navigator().currentRoute(), "/login/password");
}

TEST_F(StartScreens, SplashCountsDownThenOpensHomeOnce) {
    ZorvConfig::setIsLogin(true);
    navigator().toNamed("/splash");
    auto* logic = di().find<SplashLogic>();
    ASSERT_NE(logic, nullptr);
    // The advert arrives from the service over the event loop, so it is awaited before the manual
    // clock is touched.
    ASSERT_TRUE(waitUntil([&] { return logic->advert().has_value(); }));
    EXPECT_EQ(logic->advert()->State, "2"); // the offline one is never shown
    QStringList labels{logic->skipLabel()};
    // Three ticks give the labels 2, 1 and 0 after the initial 3, with the splash still open. The
    // fourth tick, after the loop, is the one that navigates.
    for (int i = 0; i < 3; ++i) {
        clock().advance(1000);
        labels << di().find<SplashLogic>()->skipLabel();
    }
    EXPECT_EQ(labels, (QStringList{"跳过 3", "跳过 2", "跳过 1", "跳过 0"}));
    EXPECT_EQ(navigator().currentRoute(), "/splash");
    clock().advance(1000);
    EXPECT_EQ(navigator().stack(), QStringList{"/home"});
    // Five further seconds would run any tick the splash had left behind.
    clock().advance(5000);
    EXPECT_EQ(navigator().stack(), QStringList{"/home"});
}

TEST_F(StartScreens, DocumentDialogConfirmsOnlyAfterTheEndWasSeen) {
    QWidget window;
    window.resize(420, 880);
    bool confirmed = false;
    int closes = 0;
    // A short text fits without scrolling: it has been read once it is shown.
    auto* dialog = new GeneralDocumentDialog(
        "墨舟平台活动举办须知", "17", [&] { confirmed = true; }, [&] { ++closes; }, true, &window);
    dialog->resize(388, 600);
    window.show();
    EXPECT_EQ(dialog->titleLabel()->text(), "墨舟平台活动举办须知");
    // The dialog has not yet noted that its end was seen, so this click must have no effect.
    dialog->confirmButton()->click();
    EXPECT_FALSE(confirmed);
    ASSERT_TRUE(waitUntil([&] { return dialog->reachedEnd(); }));
    // A maximum of 0 means there is nothing to scroll, which is why the end counted as reached
    // without any scrolling.
    EXPECT_EQ(dialog->content()->verticalScrollBar()->maximum(), 0);
    dialog->grab().save(kavri::testing::outputPath("document_dialog.png"));
    dialog->confirmButton()->click();
    EXPECT_TRUE(confirmed);
    // Confirming also runs the close callback, and the ignored click before it did not.
    EXPECT_EQ(closes, 1);
    // The callbacks refer to locals declared after the window, and those are destroyed before the
    // window would delete its children. Deleting here ends the dialog while they still exist.
    delete dialog;

    // A long text needs the scroll to its very end.
    QString longText = "# 规则\n\n";
    // arg() replaces both %1 places with the same number, so i = 0 gives "1. 第1条规则。".
    for (int i = 0; i < 120; ++i)
        longText += QString("%1. 第%1条规则。\n").arg(i + 1);
    // This confirm callback sets the flag to false, while the first dialog left it true. A cancel
    // that confirmed by mistake would therefore show in the check below.
    auto* second = new GeneralDocumentDialog(
        "须知", "17", [&] { confirmed = false; }, [&] { ++closes; }, false, &window);
    second->resize(388, 600);
    second->show();
    second->setDocument("须知", longText);
    // The scroll range is only right after the new text has been laid out, so pending events run
    // before it is read.
    QCoreApplication::processEvents();
    QScrollBar* bar = second->content()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_FALSE(second->reachedEnd());
    // One step short of the maximum is still not the end; there is no tolerance.
    bar->setValue(bar->maximum() - 1);
    EXPECT_FALSE(second->reachedEnd());
    second->cancelButton()->click(); // cancel never confirms
    EXPECT_TRUE(confirmed);
    // Cancel closes as well, taking the shared counter from 1 to 2.
    EXPECT_EQ(closes, 2);
    delete second;
}

TEST(AgreementPages, AddressEndsWithTheDateWithoutLeadingZeros) {
    const kavri::testing::ScopedEnv restore("KAVRI_WEB_BASE");
    // The base ends in a slash and the paths begin with one, yet the expected addresses have a
    // single slash between them.
    qputenv("KAVRI_WEB_BASE", "http://127.0.0.1:9/");
    // Year, month and day are joined unpadded: 2026, 1 and 5 give 202615.
    EXPECT_EQ(agreementUrl("/privacy/privacy.html?time=", QDate(2026, 1, 5)),
              "http://127.0.0.1:9/privacy/privacy.html?time=202615");
    EXPECT_EQ(agreementUrl("/privacy/user.htm?time=", QDate(2026, 12, 14)),
              "http://127.0.0.1:9/privacy/user.htm?time=20261214");
}

TEST(HomeIndex, TitleCollapsesAtThirtyPixelsAndTabsNameThemselves) {
    HomeIndexController c;
    c.scrolled(29);
    EXPECT_FALSE(c.collapsed());
    // The limit is inclusive: 29 leaves the title open and 30 collapses it.
    c.scrolled(30);
    EXPECT_TRUE(c.collapsed());
    c.setCurPage(2);
    EXPECT_EQ(c.tabName(), "画师");
    // Index 9 is taken over by curTab(), but the tab name stays what it was for index 2.
    c.setCurPage(9);
    EXPECT_EQ(c.tabName(), "画师");
    EXPECT_EQ(c.curTab(), 9);
}

// Walks the three reset steps, each with its own controller: entry, code, new password. The code
// check yields a token, and that token authorises the password change.
TEST_F(StartScreens, ForgottenPasswordByPhoneResetsItAndSignsOut) {
    navigator().toNamed("/login/forget?type=mobile");
    auto* step1 = di().find<LoginForgetController>();
    ASSERT_NE(step1, nullptr);
    step1->doSave();
    EXPECT_EQ(navigator().currentRoute(), "/login/forget"); // nothing typed
    step1->setEntry("13800000000");
    step1->doSave();
    ASSERT_EQ(navigator().currentRoute(), "/login/forget/verify_code");
    auto* step2 = di().find<LoginForgetCodeController>();
    EXPECT_EQ(step2->name(), "13800000000");
    EXPECT_TRUE(step2->isMobile());
    EXPECT_EQ(step2->from(), "forget");
    spawn(step2->send());
    spawn(step2->send()); // the sent state already blocks a second request
    // Both conditions matter: the request count shows the service was asked, and sent() shows that
    // the label is blocked.
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("MZSMS").size() == 1 && step2->sent(); }));
    step2->setCode("000000");
    await(step2->checkCode());
    EXPECT_FALSE(step2->sent()); // a wrong code frees the send label again
    EXPECT_EQ(navigator().currentRoute(), "/login/forget/verify_code");
    // This second request is possible only because the wrong code reset sent().
    await(step2->send());
    step2->setCode("246810");
    await(step2->checkCode());
    ASSERT_EQ(navigator().currentRoute(), "/login/forget/password");
    // The token travels as an argument, never in the route text.
    EXPECT_FALSE(navigator().top()->parameters.contains("token"));
    auto* step3 = di().find<LoginForgetPasswordController>();
    const QString token = step3->token();
    EXPECT_TRUE(token.startsWith("reset-"));
    step3->setPassword("new-pass");
    // The trailing blank makes the two entries differ, since they are compared untrimmed, and the
    // mismatch stops the save before any request.
    step3->setConfirmation("new-pass ");
    await(step3->doSavePassword());
    EXPECT_TRUE(service.requestsFor("MODIFYPWD").isEmpty());
    step3->setConfirmation("new-pass");
    await(step3->doSavePassword());
    const QVariantMap sent = service.requestsFor("MODIFYPWD").first().toMap().value("envelope").toMap();
    // Nobody is signed in during a reset, so the token takes the place of the session in the
    // envelope.
    EXPECT_EQ(sent.value("SessionId").toString(), token);
    EXPECT_EQ(sent.value("Version").toInt(), 2);
    // The three reset pages are gone from the stack, so going back cannot reopen a used step.
    EXPECT_EQ(navigator().stack(), QStringList{"/login/password"});

    // The new password now signs in.
    auto* login = di().find<LoginPasswordController>();
    login->setAccount("13800000000");
    login->setPassword("new-pass");
    login->setAgreementLink();
    await(login->login());
    EXPECT_EQ(navigator().stack(), QStringList{"/home"});
}

TEST_F(StartScreens, BindingAnEmailGoesBackToTheBindingPageWhichReadsItsStateAgain) {
    // Stands in for the binding page's controller and counts how often it is told to read its
    // data, without asking the service.
    struct BindingState final : SettingBindingController {
        int pulls = 0;
        QCoro::Task<void> pullData() override {
            ++pulls;
            co_return;
        }
    };
    kavri::testing::signInDemoMember();
    auto owned = std::make_unique<BindingState>();
    // The container takes ownership in the next statement; this plain pointer remains for reading
    // the counter.
    BindingState* binding = owned.get();
    // Put in place before /settings/binding opens, so the flow meets the counting version.
    di().put<SettingBindingController>(std::move(owned), {}, true);
    navigator().offAllNamed("/home");
    navigator().toNamed("/settings/binding");
    navigator().toNamed("/login/forget?type=email&from=bind");
    auto* step1 = di().find<LoginForgetController>();
    step1->setEntry("painter@example.com");
    step1->doSave();
    ASSERT_EQ(navigator().currentRoute(), "/login/forget/verify_code");
    auto* step2 = di().find<LoginForgetCodeController>();
    await(step2->send());
    step2->setCode("000000");
    await(step2->checkCode()); // refused: the pages stay and nothing is read again
    EXPECT_EQ(navigator().currentRoute(), "/login/forget/verify_code");
    EXPECT_EQ(binding->pulls, 0);
    await(step2->send());
    step2->setCode("246810");
    await(step2->checkCode());
    // The refused code and the accepted one each made a request.
    EXPECT_EQ(service.requestsFor("BINDEMAIL").size(), 2);
    // Both steps of the flow are removed and the existing binding page shows again, rather than a
    // second copy on top.
    EXPECT_EQ(navigator().stack(), (QStringList{"/home", "/settings/binding"}));
    EXPECT_TRUE(waitUntil([&] { return binding->pulls == 1; }));
}

// A number the service does not know is signed up by the same login() call, and the flag from
// isNeedProfile() stays set until the profile is saved.
TEST_F(StartScreens, ANewNumberSignsUpByCodeAndCompletesItsProfile) {
    navigator().toNamed("/login/verify-code");
    auto* c = di().find<LoginVerifyCodeController>();
    c->setPhone("13912345678");
    await(c->send());
    c->setCode("246810");
    c->setAgreementLink();
    await(c->login());
    ASSERT_EQ(navigator().stack(), QStringList{"/login/profile"});
    EXPECT_TRUE(ZorvConfig::isNeedProfile());
    auto* profile = di().find<LoginProfileController>();
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(waitUntil([&] { return profile->member().has_value(); }));
    profile->setNickname(QStringLiteral("新来的画师"));
    await(profile->doSaveProfile());
    EXPECT_TRUE(service.requestsFor("UPSPACEINFO").isEmpty()); // not ticked
    // The agreement ticked on the sign-in page does not carry over; the profile page asks for its
    // own.
    profile->setAgreementLink();
    await(profile->doSaveProfile());
    EXPECT_EQ(navigator().stack(), QStringList{"/settings/password/update"});
    EXPECT_FALSE(ZorvConfig::isNeedProfile());
    EXPECT_EQ(ZorvConfig::profile()->name, QStringLiteral("新来的画师"));
}

TEST_F(StartScreens, HomeLoadsItsCountersAndOpensOnTheMessageTabWhenAsked) {
    kavri::testing::signInDemoMember(true);
    navigator().toNamed("/home");
    auto* home = HomeController::to();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitUntil([&] { return home->messageFlags().has_value(); }));
    EXPECT_EQ(home->messageBadge(), "4");
    // The red dot follows the emoji key's preference write, which completes on a later turn.
    ASSERT_TRUE(waitUntil([&] { return home->mineRedDot() == "1"; }));
    auto* index = di().find<HomeIndexController>();
    ASSERT_NE(index, nullptr);
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("MSGFLAG").size() >= 2; }));
    EXPECT_TRUE(waitUntil([&] { return index->passedQuiz(); }));
    const QVariantMap sent = service.requestsFor("MSGFLAG").first().toMap().value("envelope").toMap();
    EXPECT_EQ(sent.value("Version").toInt(), 5);

    navigator().offAllNamed("/home?toPage=2");
    // Fetched again because offAllNamed() replaced the earlier home page, and the old pointer
    // belonged to it.
    home = HomeController::to();
    EXPECT_EQ(home->curPage(), 2);
    EXPECT_TRUE(home->pageLoaded()[2]);
    // On the message tab the first frame loads no counters of its own: after its turn, and a
    // round trip to the service behind anything it would have sent, no new count was asked for.
    const qsizetype asked = service.requestsFor("MSGFLAG").size();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(service.requestsFor("MSGFLAG").size(), asked);
    EXPECT_FALSE(home->messageFlags().has_value());
}

TEST_F(StartScreens, ATapOnTheAdvertOpensHomeAtOnceAndItsTargetJustAfter) {
    ZorvConfig::setIsLogin(true);
    navigator().toNamed("/splash");
    auto* logic = di().find<SplashLogic>();
    ASSERT_TRUE(waitUntil([&] { return logic->advert().has_value(); }));
    logic->openAdvert();
    EXPECT_EQ(navigator().stack(), QStringList{"/home"});
    // The target opens 300 ms after home: nothing at 299, then the one remaining millisecond
    // triggers it.
    clock().advance(299);
    EXPECT_EQ(navigator().stack(), QStringList{"/home"});
    clock().advance(1);
    ASSERT_EQ(navigator().stack().size(), 2);
    EXPECT_EQ(navigator().stack().last(), "/painter/detail");
    EXPECT_EQ(navigator().top()->parameters.value("id"), "10002");
    EXPECT_FALSE(navigator().top()->parameters.value("timeTag").isEmpty());
    clock().advance(10000); // no countdown tick is left to navigate again
    EXPECT_EQ(navigator().stack().size(), 2);
}
