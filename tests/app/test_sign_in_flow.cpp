/*
 * Walks a first-time user from the introduction to the home page, then starts the program again as
 * the returning, signed-in user. The two starts share one preferences file in a temporary folder,
 * and what the first leaves there decides the route of the second. Program time stands on a manual
 * scheduler, so the splash countdown and the push connection move forward when the test advances
 * it. The local service records the requests and push messages that are checked, and its addresses
 * are exported before the program first starts. The end closes the socket, the window, the storage
 * and the container in turn.
 */
#include "app/demo_session.h"
#include "kavri_app/component/widgets/dots_indicator.h"
#include "kavri_app/component/widgets/page_view.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/main/app_main.h"
#include "kavri_app/main/my_app.h"
#include "kavri_app/pages/login/login_password_page.h"
#include "kavri_app/pages/login/login_widgets.h"
#include "kavri_app/pages/onboarding/onboarding_page.h"
#include "kavri_app/pages/splash/splash_logic.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include "kavri_app/pages/home/index/home_controller.h"
#include "kavri_app/utils/websocket/web_socket_utils.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::fillDemoSignIn;
using kavri::testing::saveShot;
using kavri::testing::waitUntil;

namespace {

// Starts the program as a new process would: storage is closed and the configuration reset first,
// so the window's start has to read both again from the preferences file. Returns null when the
// start gave no MyApp, which callers assert on.
MyApp* start() {
    LocalStorage::close();
    ZorvConfig::resetForTest();
    QWidget* root = await(startMainWindow());
    auto* app = qobject_cast<MyApp*>(root);
    if (app) {
        app->resize(420, 880); // the sign-in size, whatever an earlier window left behind
        app->show();
    }
    return app;
}

} // namespace

TEST(SignInFlow, FirstOpenThroughTheIntroductionAndSignInToHomeThenTheAdvertOnTheNextStart) {
    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    service.exportAddresses();
    QTemporaryDir dir;
    LocalStorage::setDefaultPath(dir.filePath("preferences.json"));
    // The scheduler goes in before the start so that the program's timers are taken from it. The
    // reference below stays usable for both starts because the container is reset at the end of
    // the test.
    di().put<Scheduler>(std::make_unique<ManualScheduler>(), {}, true);
    auto& timers = *static_cast<ManualScheduler*>(di().find<Scheduler>());

    MyApp* app = start();
    ASSERT_NE(app, nullptr);
    Navigator* nav = app->navigator();
    ASSERT_EQ(nav->stack(), QStringList{"/onboarding"});
    auto* intro = qobject_cast<OnboardingPage*>(nav->topPage());
    ASSERT_NE(intro, nullptr);
    saveShot(app, "flow_1_onboarding.png");
    EXPECT_FALSE(intro->enterButton()->isVisible());
    // Index 5 is the introduction's last page: the enter button appears there and the dots give
    // way to it.
    intro->pages()->goTo(5);
    EXPECT_TRUE(intro->enterButton()->isVisible());
    EXPECT_FALSE(intro->dots()->isVisible());
    saveShot(app, "flow_2_onboarding_last.png");
    // While the introduction shows, the start and home routes lead back to it.
    intro->enterButton()->click();
    ASSERT_EQ(nav->stack(), QStringList{"/login/password"});

    auto* login = qobject_cast<LoginPasswordPage*>(nav->topPage());
    ASSERT_NE(login, nullptr);
    fillDemoSignIn(login);
    saveShot(app, "flow_3_login.png");
    login->loginButton()->click();
    ASSERT_TRUE(waitUntil([&] { return nav->stack() == QStringList{"/home"}; }));
    EXPECT_TRUE(ZorvConfig::isLogin());
    EXPECT_FALSE(ZorvConfig::isNeedProfile());
    EXPECT_EQ(ZorvConfig::sessionId(), "demo-session-0001");
    const QVariantMap sent = service.requestsFor("LOGIN").first().toMap().value("envelope").toMap();
    // No session exists before the first sign-in, so the LOGIN envelope carries an empty id.
    EXPECT_EQ(sent.value("SessionId"), "");
    EXPECT_EQ(sent.value("Command").toMap().value("LOGIN").toMap().value("UserName"), "13800000000");
    // The result is left unchecked: the wait gives the home page up to two seconds to ask for its
    // data before the picture.
    waitUntil([&] { return !service.requestsFor("SPACEINFO").isEmpty(); }, 2000);
    saveShot(app, "flow_4_home.png");
    // The stored profile keeps the answer's fields, without the session id when a secret
    // store took it.
    const QVariantMap stored = LocalStorage::getJSON("user_profile").toMap();
    EXPECT_EQ(stored.value("uid"), "10001");
    EXPECT_EQ(stored.value("name"), QStringLiteral("墨舟演示"));
    delete app;
    // Widgets released with deleteLater() go here, before a second window is built.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The next start is no first open: signed in, the splash shows the advertisement.
    app = start();
    ASSERT_NE(app, nullptr);
    nav = app->navigator();
    ASSERT_EQ(nav->stack(), QStringList{"/splash"});
    auto* logic = di().find<SplashLogic>();
    ASSERT_TRUE(waitUntil([&] { return logic->advert().has_value(); }));
    saveShot(app, "flow_5_splash_advert.png");
    timers.advance(4000);
    EXPECT_EQ(nav->stack(), QStringList{"/home"});
    // The signed-in home opens the push connection half a second later, which binds this user.
    QVariantList pushed;
    // Each try moves the clock by the start delay again, and push({}) is used for the "received"
    // list in its answer, so the loop ends once the client has sent something.
    ASSERT_TRUE(waitUntil([&] {
        timers.advance(HomeController::kSocketStartDelayMs);
        pushed = service.push({}).value("received").toList();
        return !pushed.isEmpty();
    }));
    const QVariantMap bind = pushed.first().toMap();
    EXPECT_EQ(bind.value("Command").toMap().value("BINGCLIENT").toMap().value("lUid"), "10001");
    EXPECT_EQ(bind.value("SessionId"), "demo-session-0001");
    WebSocketUtils::instance().closeSocket();
    delete app;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LocalStorage::close();
    LocalStorage::setDefaultPath({});
    ZorvConfig::resetForTest();
    di().reset();
}
