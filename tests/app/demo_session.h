#pragma once
// The real program as the demo account uses it, for the tests that walk through it offscreen:
// a fresh preferences file past the introduction, the main window at the sign-in size, the
// password page filled in and sent, and "/home" shown.
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/main/app_main.h"
#include "kavri_app/main/my_app.h"
#include "kavri_app/pages/login/login_password_page.h"
#include "kavri_app/pages/login/login_widgets.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/chat/chat_storage.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "kavri_app/utils/websocket/web_socket_utils.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "support/pictures_settled.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace kavri::testing {

// Saves what `w` shows under build/test_output once pending events have been handled. Nested
// layouts settle one level for each pass of posted events, so one pass can catch a page with
// its rows still on top of each other.
inline void saveShot(QWidget* w, const char* name) {
    // A pager still sliding shows the page it leaves.
    waitUntil([&] { return w->findChild<QWidget*>(QStringLiteral("stackSlideCurtain")) == nullptr; });
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents();
    EXPECT_TRUE(w->grab().save(outputPath(QString::fromLatin1(name))));
}

// Types the demo account's phone number and password and ticks the agreement; the caller sends.
inline void fillDemoSignIn(LoginPasswordPage* login) {
    QTest::keyClicks(login->accountField(), "13800000000");
    QTest::keyClicks(login->passwordField(), "demo1234");
    QTest::mouseClick(login->agreement(), Qt::LeftButton, {}, QPoint(4, login->agreement()->height() / 2));
}

// The local service it talks to lives as long as the session and outlives its window.
class DemoSession {
public:
    DemoSession() = default;
    // A session whose service is started with these arguments (a hostile kind of answers).
    explicit DemoSession(const QStringList& serviceArguments) : service(serviceArguments) {}
    DemoSession(const DemoSession&) = delete;
    DemoSession& operator=(const DemoSession&) = delete;
    ~DemoSession() {
        delete app;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The sign-in attached the chat store to the demo account and left its profile in the
        // configuration; a later start in this process begins signed out, as a fresh one does.
        await(ChatStorage::switchAccount(std::nullopt));
        // The signed-in home opened the push connection; left open, it would lose this service and
        // reconnect to the next test's, sending its frames there.
        WebSocketUtils::instance().closeSocket();
        WebSocketUtils::instance().resetForTests();
        ZorvConfig::resetForTest();
        LocalStorage::close();
        LocalStorage::setDefaultPath({});
        di().reset();
    }

    // Starts the service and the program and signs in; call it inside ASSERT_NO_FATAL_FAILURE.
    void signIn() {
        ASSERT_TRUE(service.isRunning());
        service.exportAddresses();
        LocalStorage::setDefaultPath(_prefs.filePath("preferences.json"));
        await(LocalStorage::init());
        await(LocalStorage::setBool("device_already_open", true));
        LocalStorage::close();
        ZorvConfig::resetForTest();
        if (sessionHooks)
            ApiService::installSessionHooks(); // as runApplication does before the window starts
        app = qobject_cast<MyApp*>(await(startMainWindow()));
        ASSERT_NE(app, nullptr);
        app->resize(420, 880);
        app->show();
        nav = app->navigator();
        ASSERT_TRUE(
            waitUntil([&] { return qobject_cast<LoginPasswordPage*>(nav->topPage()) != nullptr; }, 8000));
        auto* login = qobject_cast<LoginPasswordPage*>(nav->topPage());
        fillDemoSignIn(login);
        login->loginButton()->click();
        ASSERT_TRUE(waitUntil([&] { return nav->stack() == QStringList{"/home"}; }));
    }

    LocalService service;
    // Whether the program's start wires what the configuration calls through hooks (the member
    // record's load, the custom emoji map) before the window starts.
    bool sessionHooks = false;
    MyApp* app = nullptr;
    Navigator* nav = nullptr;

private:
    QTemporaryDir _prefs;
};

} // namespace kavri::testing
