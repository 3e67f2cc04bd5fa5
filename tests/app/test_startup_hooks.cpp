// The program's start-up wires what the configuration only calls through hooks: the member
// record's command, the custom-emoji map and the chat store's account.
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/main/app_main.h"
#include "kavri_app/main/my_app.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/login_entity.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/models/message_entity.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/chat/chat_storage.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

TEST(StartUpHooks, ASignedInStartLoadsTheMemberAndTheEmojiMapAndTheChatStoreFollowsTheAccount) {
    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    service.exportAddresses();
    QTemporaryDir dir;
    LocalStorage::setDefaultPath(dir.filePath("preferences.json"));
    // The timers stand still: no splash count-down, no push connection.
    di().put<Scheduler>(std::make_unique<ManualScheduler>(), {}, true);

    // The demo account's profile, as its last sign-in stored it.
    await(LocalStorage::init());
    LocalMemberEntity stored;
    stored.token = "demo-session-0001";
    stored.uid = "10001";
    stored.name = QStringLiteral("墨舟演示");
    ASSERT_TRUE(await(LocalStorage::setJSON("user_profile", stored.toJson())));
    ASSERT_TRUE(await(LocalStorage::setBool("device_already_open", true))); // not the first start
    LocalStorage::close();

    // A new process holds no member record yet; one an earlier test of this program left behind
    // would answer the wait for the start-up's own load below.
    await(UserManager::instance().clearUser());
    ApiService::installSessionHooks(); // as runApplication does before the window starts
    QWidget* root = await(startMainWindow());
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(ZorvConfig::isLogin());
    EXPECT_EQ(ChatStorage::currentUid(), std::optional<QString>("10001"));

    // The member record is loaded at start-up.
    ASSERT_TRUE(waitUntil([] { return UserManager::instance().user() != nullptr; }));
    EXPECT_EQ(UserManager::instance().user()->MemberId, "10001");
    EXPECT_GE(service.requestsFor("SPACEINFO").size(), 1);

    // The signed-in home asks for the custom-emoji map and keeps it.
    navigation().offAllNamed("/home");
    ASSERT_TRUE(waitUntil([] { return ZorvConfig::localEmojiUrls().contains(QStringLiteral(":开心:")); }));
    EXPECT_GE(service.requestsFor("EMOJISMAPIMAGEURL").size(), 1);
    EXPECT_TRUE(ZorvConfig::localEmojiUrls().value(QStringLiteral(":开心:")).endsWith("emoji/happy.png"));

    // Another account's sign-in moves the chat store; the sign-out detaches it. The account
    // signs in at the service first: the pages open on the home reload for it, and a session the
    // service does not know would be answered "请登录" and sign the test's account out again.
    ASSERT_TRUE(
        await(ApiService::instance().sendCode(QStringLiteral("13900000001"), QStringLiteral("login"))));
    ASSERT_TRUE(
        await(ApiService::instance().codeLogin(QStringLiteral("13900000001"), QStringLiteral("246810"))));
    LocalMemberEntity other;
    other.token = "session-13900000001";
    other.uid = "20001";
    other.name = QStringLiteral("新来的画师");
    await(ZorvConfig::saveProfile(other));
    EXPECT_EQ(ChatStorage::currentUid(), std::optional<QString>("20001"));
    await(ZorvConfig::deleteAuthentication());
    EXPECT_FALSE(ChatStorage::currentUid().has_value());
    EXPECT_EQ(service.requestsFor("LOGOUT").size(), 1);

    delete root;
    di().reset();
    LocalStorage::close();
    LocalStorage::setDefaultPath({});
}
