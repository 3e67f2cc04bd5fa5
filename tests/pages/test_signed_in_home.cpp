// The signed-in home and the profile step against the local service: what the member record
// and the message flags leave in the configuration, and an avatar upload without an address.
#include "core/api_fakes.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/ui/navigator.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/pages/home/index/home_controller.h"
#include "kavri_app/pages/home/index/home_index_controller.h"
#include "kavri_app/pages/login/login_profile.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/route/app_routes.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "pages/post_fixture.h"
#include "support/await.h"
#include "support/demo_member.h"
#include "support/local_service_fixture.h"
#include "support/log_capture.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

class SignedInHome : public kavri::testing::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        if (HasFatalFailure())
            return;
        await(LocalStorage::init());
        await(UserManager::instance().clearUser());
        di().put<Scheduler>(std::make_unique<ManualScheduler>(), {}, true);
        di().putRef<Feedback>(&feedback, {}, true);
        kavri::testing::signInDemoMember(true);
    }

    kavri::testing::RecordingFeedback feedback;
};

} // namespace

// The member record refreshes the held profile's membership and chat switches and is handed
// to the member holder; the message flags leave the customer-service account, the review
// pause and the newcomer quiz where later pages read them.
TEST_F(SignedInHome, TheMemberRecordAndTheFlagsReachTheConfiguration) {
    navigator().toNamed("/home");
    // The desktop shell (a layer above this test) makes the home content's controller with its page.
    ASSERT_NE(di().find<HomeIndexController>(), nullptr);
    auto* home = HomeController::to();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(
        waitUntil([&] { return home->memberSelf().has_value() && home->messageFlags().has_value(); }));
    const LocalMemberEntity& held = *ZorvConfig::profile();
    EXPECT_EQ(held.headImage, "demo/avatar.png");
    EXPECT_EQ(held.vipState, "1");
    EXPECT_EQ(held.vipEndDay, home->memberSelf()->vipEnd());
    EXPECT_EQ(held.vipEndDay->size(), 10); // "yyyy-MM-dd"
    EXPECT_EQ(held.IsShowOnline, "1");
    EXPECT_EQ(held.IsAutoReply, "1");
    EXPECT_EQ(held.IsOffAutoReply, "0");
    ASSERT_TRUE(UserManager::instance().user());
    EXPECT_EQ(UserManager::instance().user()->MemberId, "10001");
    EXPECT_FALSE(LocalStorage::containsKey("user_profile")) << "changed in memory only";

    EXPECT_EQ(ZorvConfig::customerServiceUid(), "1");
    EXPECT_EQ(ZorvConfig::customerServiceName(), QStringLiteral("墨舟客服"));
    EXPECT_FALSE(ZorvConfig::isGoodsOff());
    ASSERT_TRUE(waitUntil([] { return !ZorvConfig::passNewer().isEmpty(); }));
    EXPECT_EQ(ZorvConfig::passNewer(), "1");
}

// A holiday answer without a customer-service account and without a push id (this desktop
// registers none) still brings its flags.
TEST_F(SignedInHome, AFlagAnswerWithoutPushIdOrServiceAccountStillCounts) {
    service.fault({{"command", "MSGFLAG"},
                   {"times", 5},
                   {"body", QString::fromUtf8(R"({"Result":1,"Data":{"newMessNum":"7","IsGoodsOff":"1",)"
                                              R"("version":{"var_name":"1.0.0","protocol":"1"},)"
                                              R"("setting":{"DeviceId":"d","PlatformBrand":"windows",)"
                                              R"("Regtoken":null,"IsPassNewer":"0"}}})")}});
    navigator().toNamed("/home");
    auto* home = HomeController::to();
    ASSERT_TRUE(waitUntil([&] { return home->messageFlags().has_value(); }));
    EXPECT_EQ(home->messageBadge(), "7");
    EXPECT_TRUE(ZorvConfig::isGoodsOff());
    EXPECT_EQ(ZorvConfig::customerServiceUid(), "");
    EXPECT_EQ(ZorvConfig::customerServiceName(), "");
    auto* index = di().find<HomeIndexController>();
    ASSERT_NE(index, nullptr);
    ASSERT_TRUE(waitUntil([] { return ZorvConfig::passNewer() == "0"; }));
    EXPECT_FALSE(index->passedQuiz());
    EXPECT_TRUE(feedback.toasts.isEmpty());
}

// An upload answer that names no file must not save an empty face over the avatar.
TEST_F(SignedInHome, AnAvatarUploadWithoutAnAddressStopsWithTheUploadError) {
    navigator().toNamed("/login/profile");
    auto* profile = di().find<LoginProfileController>();
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(waitUntil([&] { return profile->member().has_value(); }));
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");

    for (const char* answer : {R"({"Result":1,"Data":{"uri":"upload/a.png"}})",
                               R"({"Result":1,"Data":{"uri":"upload/a.png","faceUri":null}})",
                               R"({"Result":1,"Data":{"faceUri":""}})"}) {
        SCOPED_TRACE(answer);
        feedback = kavri::testing::RecordingFeedback();
        service.fault({{"path", "/upload2"}, {"body", QString::fromUtf8(answer)}});
        kavri::testing::LogCapture log;
        await(profile->uploadFile(png, "png"));
        EXPECT_TRUE(service.requestsFor("PROFILEFACE").isEmpty());
        ASSERT_EQ(feedback.toasts.size(), 1);
        EXPECT_EQ(feedback.toasts[0].text, QStringLiteral("上传图片失败"));
        EXPECT_EQ(feedback.toasts[0].kind, ToastKind::Error);
        EXPECT_EQ(feedback.dismissed, 1) << "the loading overlay goes";
        EXPECT_TRUE(log.contains("faceUri"));
    }

    // With an address the face is saved.
    feedback = kavri::testing::RecordingFeedback();
    await(profile->uploadFile(png, "png"));
    ASSERT_EQ(service.requestsFor("PROFILEFACE").size(), 1);
    const QVariantMap sent = service.requestsFor("PROFILEFACE")
                                 .first()
                                 .toMap()
                                 .value("envelope")
                                 .toMap()
                                 .value("Command")
                                 .toMap()
                                 .value("PROFILEFACE")
                                 .toMap();
    EXPECT_TRUE(sent.value("face").toString().startsWith("upload/"));
    EXPECT_TRUE(feedback.toasts.isEmpty());
}
