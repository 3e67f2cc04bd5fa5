// The settings pages against the local service: the update check, the sign-outs, the password
// forms and their code countdown, the account deletion, the storage figures and the chat-record
// clean-up over a real chat store, and the two address books with their editor.
#include "core/chat/chat_fixture.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/vote_sheet.h"
#include "kavri_app/component/dialogs/wheel_pickers.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/login_entity.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/models/message_entity.h"
#include "kavri_app/pages/settings/about/settings_about.h"
#include "kavri_app/pages/settings/account/settings_account.h"
#include "kavri_app/pages/settings/address/address_pages.h"
#include "kavri_app/pages/settings/autoreply/auto_reply.h"
#include "kavri_app/pages/settings/binding/setting_binding.h"
#include "kavri_app/pages/settings/binding/setting_binding_id_auth.h"
#include "kavri_app/pages/settings/black/settings_black.h"
#include "kavri_app/pages/settings/index/settings_index.h"
#include "kavri_app/pages/settings/password/password_update.h"
#include "kavri_app/pages/settings/storage_space/storage_space.h"
#include "kavri_app/platform/account_binding_bridge.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/service/api_service_account.h"
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/theme/dialog_theme.h"
#include "kavri_app/utils/bounded_text.h"
#include "kavri_app/utils/chat/im/chat_image_cache.h"
#include "kavri_app/utils/image/cache_utils.h"
#include "pages/post_fixture.h"
#include "support/log_capture.h"
#include "support/long_text_checks.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Keeps what the pages open, and what replaced every route ("offAll " and the route).
struct SettingsNavigation final : Navigation {
    // Keeps the name and reports success. The arguments and the result handler are not used, so
    // nothing comes back to a page from a route opened here.
    bool toNamed(const QString& name, const QVariantMap&, RouteResult) override {
        routes << name;
        return true;
    }
    // The prefix keeps a replaced route apart from a pushed one, so a test that compares the list
    // also checks how the page navigated.
    bool offNamed(const QString& name, const QVariantMap&) override {
        routes << "off " + name;
        return true;
    }
    bool offAllNamed(const QString& name, const QVariantMap&) override {
        routes << "offAll " + name;
        return true;
    }
    void back(const QVariant&) override { routes << "back"; }
    // This and the two functions below have no effect and give empty answers: the recorder keeps
    // no real stack.
    void until(const QString&) override {}
    QString currentRoute() const override { return {}; }
    QStringList stack() const override { return {}; }
    QStringList routes;
};

// Puts the recording navigation and a known phone number under the settings pages. The tests make
// the controllers and pages themselves and then read routes, feedback and the service's request
// lists.
class SettingsPages : public PostFixture {
protected:
    // The recorder is put in after the base set-up, so it is the one the pages find. It is passed
    // by reference and stays a member of the fixture, which therefore has to outlive the pages
    // that use it.
    void SetUp() override {
        PostFixture::SetUp();
        di().putRef<Navigation>(&routes, {}, true);
        ZorvConfig::editProfile(
            [&](LocalMemberEntity& edited) { edited.Phone = QStringLiteral("13800000000"); });
    }
    // The version and the build number are static settings shared by the whole process. They are
    // cleared here so that the next test does not start with them.
    void TearDown() override {
        ZorvConfig::setAppVersion(std::nullopt);
        ZorvConfig::setAppBuildNumber(std::nullopt);
        PostFixture::TearDown();
    }
    // Replaces the scheduler with one that moves only by advance(), and returns it for that. The
    // tests call this before they make the controller, so that its timers run on the replacement.
    ManualScheduler* manualTimers() {
        return static_cast<ManualScheduler*>(
            di().put<Scheduler>(std::make_unique<ManualScheduler>(), {}, true));
    }
    QStringList toastTexts() const {
        QStringList out;
        for (const auto& t : feedback.toasts)
            out << t.text;
        return out;
    }
    // The next answer of `command` carries `data`.
    void answerWith(const QString& command, const QString& data, int times = 1) {
        // The data is put into the body as raw JSON, so a text has to bring its own quotes. The
        // fault stays in place for the given number of answers.
        service.fault({{"command", command},
                       {"times", times},
                       {"body", QString(R"({"Result":1,"Message":"ok","Data":)" + data + "}")}});
    }
    // Builds the route by hand, so a controller can be made without any navigation. Parameters are
    // the texts of a route, arguments are values passed within the process, and the password form
    // treats the two differently.
    static RouteInfo routeWith(const QString& name, const QMap<QString, QString>& parameters,
                               const QVariantMap& arguments = {}) {
        RouteInfo r;
        r.name = name;
        r.parameters = parameters;
        r.arguments = arguments;
        return r;
    }
    // The events are processed between showing and grabbing so that the layout is done when the
    // picture is taken. A picture that cannot be saved fails the test. The page stays shown at
    // this size afterwards.
    static void shoot(QWidget* page, const QString& file, QSize size = QSize(420, 760)) {
        page->resize(size);
        page->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(page->grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/") + file));
    }

    SettingsNavigation routes;
};

// ---- the index -------------------------------------------------------------------------------

TEST_F(SettingsPages, TheUpdateCheckMarksOnlyANewerBuildAndSaysSoOnlyWhenAskedAndUpToDate) {
    // The service offers version 2.3.0 with build 12, and the app has the same version text in
    // both rows. The build number alone decides: 12 against 12 is up to date, 11 against 12 gets
    // the mark.
    const struct {
        const char* ownBuild;
        bool marked;
    } cases[] = {{"12", false}, {"11", true}};
    for (const auto& t : cases) {
        feedback.toasts.clear();
        ZorvConfig::setAppVersion(QStringLiteral("2.3.0"));
        ZorvConfig::setAppBuildNumber(QString::fromLatin1(t.ownBuild));
        // Two answers, one for the silent check at onInit and one for the check asked for below.
        answerWith("CHECKVERSION", R"({"var_name":"2.3.0","protocol":"12","isupdate":"1","isForce":"1"})", 2);
        // Declared before the page, so the page is destroyed first and does not outlive the
        // controller it points to.
        auto owned = std::make_unique<SettingsIndexController>();
        SettingsIndexController* c = owned.get();
        c->onInit();
        ASSERT_TRUE(waitUntil([&] { return c->lastVersion().has_value(); })) << t.ownBuild;
        EXPECT_EQ(c->versionFlag(), t.marked ? "1" : "0") << t.ownBuild;
        EXPECT_TRUE(toastTexts().isEmpty()) << "the silent check says nothing";
        SettingsIndexPage page(c);
        shoot(&page, QString("settings_index_build%1.png").arg(t.ownBuild));
        // The mark's label exists in both rows; what differs is whether it would be visible on the
        // page.
        EXPECT_EQ(page.findChild<QLabel*>("upgradeMark")->isVisibleTo(&page), t.marked);
        // The same check, this time asked for. It has something to say only where there is nothing
        // newer, since the marked row already shows its mark.
        await(c->getAppPackageConfig());
        EXPECT_EQ(toastTexts(), t.marked ? QStringList{} : QStringList{"当前已经是最新版本了^_^"})
            << t.ownBuild;
        EXPECT_EQ(c->versionFlag(), t.marked ? "1" : "0") << "the mark stays";
    }
}

TEST_F(SettingsPages, AFailedCheckLeavesNoMarkAndNoToastOfThePage) {
    ZorvConfig::setAppVersion(QStringLiteral("2.3.0"));
    ZorvConfig::setAppBuildNumber(QStringLiteral("12"));
    // The fault covers both calls below, the silent one and the one asked for.
    service.fault(
        {{"command", "CHECKVERSION"}, {"times", 2}, {"body", R"({"Result":-1,"Message":"服务繁忙"})"}});
    SettingsIndexController c;
    await(c.pullData());
    await(c.getAppPackageConfig());
    // A check that failed must not read as "up to date": no mark is set, and the page's own toast
    // must not appear.
    EXPECT_EQ(c.versionFlag(), "0");
    EXPECT_FALSE(toastTexts().contains("当前已经是最新版本了^_^"));
    // The request layer says it once a minute, after noting the minute in the preferences.
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains("服务繁忙"); }));
}

TEST_F(SettingsPages, SigningOutEndsTheSessionAndReplacesEveryRouteWithThePasswordSignIn) {
    SettingsIndexController c;
    SettingsIndexPage page(&c);
    shoot(&page, "settings_index_signed_in.png");
    page.findChild<QPushButton*>("signOutButton")->click();
    ASSERT_TRUE(waitUntil([&] { return !routes.routes.isEmpty(); }));
    // Comparing the whole list shows that a single navigation took place, and that it replaced
    // every route instead of adding one.
    EXPECT_EQ(routes.routes, QStringList{"offAll /login/password"}) << "no question first";
    EXPECT_FALSE(ZorvConfig::isLogin());
}

TEST_F(SettingsPages, TheFeedbackRouteNamesTheRecordedCustomerServiceAccountEncoded) {
    ZorvConfig::setCustomerServiceUid(QStringLiteral("90001"));
    // The name holds an ampersand, which would end the parameter if it went into the route as it
    // is. Encoded it becomes %26, and from=mine stays a parameter of its own.
    ZorvConfig::setCustomerServiceName(QStringLiteral("墨舟客服&小助手"));
    EXPECT_EQ(
        SettingsIndexController::feedbackRoute(),
        "/message/chat?uid=90001&pName=%E5%A2%A8%E8%88%9F%E5%AE%A2%E6%9C%8D%26%E5%B0%8F%E5%8A%A9%E6%89%8B&"
        "from=mine");
    // The customer service account is a process-wide setting as well, so it is emptied again for
    // the tests that follow.
    ZorvConfig::setCustomerServiceUid(QString());
    ZorvConfig::setCustomerServiceName(QString());
}

TEST_F(SettingsPages, TheAboutPageShowsVAloneUntilTheVersionIsReadAndFallsBackToThePolicyRoute) {
    ZorvConfig::setAppVersion(QStringLiteral("2.3.0"));
    SettingsAboutController c;
    // onInit only starts reading the version, so the page built right after it has nothing to show
    // but the "v". The label then changes by itself once the version arrives.
    c.onInit();
    SettingsAboutPage page(&c);
    auto* version = page.findChild<QLabel*>("aboutVersion");
    EXPECT_EQ(version->text(), "v");
    ASSERT_TRUE(waitUntil([&] { return version->text() == "v2.3.0"; }));
    shoot(&page, "settings_about.png");
    SettingsAboutController::openPrivacy();
    EXPECT_EQ(routes.routes.value(0), "/agreement/privacy");
}

// ---- the password ------------------------------------------------------------------------------

TEST_F(SettingsPages, OnlyTheInProcessArgumentOpensTheFirstPasswordForm) {
    const auto made = [](const RouteInfo& r) { return PasswordUpdateController::fromRoute(r); };
    // The arguments made by registerArguments() travel within the process and cannot be written
    // into a route text, so they may open the form that asks for no code.
    auto registering =
        made(routeWith("/settings/password/update", {}, PasswordUpdateController::registerArguments()));
    registering->onInit();
    EXPECT_TRUE(registering->registering());
    EXPECT_EQ(registering->title(), "设置密码");
    // The same wish as a route parameter. It must lead to the ordinary form with its code field,
    // since a parameter can come from any link.
    auto linked = made(routeWith("/settings/password/update", {{"fromPage", "register"}}));
    linked->onInit();
    EXPECT_FALSE(linked->registering()) << "a route text cannot skip the code";
    EXPECT_EQ(linked->title(), "修改密码");
    PasswordUpdatePage page(linked.get());
    EXPECT_NE(page.codeField(), nullptr);
    shoot(&page, "settings_password_change.png");
    // The first password has no code to enter, so this form has no code field at all and
    // codeField() gives null.
    PasswordUpdatePage first(registering.get());
    EXPECT_EQ(first.codeField(), nullptr);
    shoot(&first, "settings_password_first.png");
}

TEST_F(SettingsPages, TheCodeCountsDownFromTwentyNineAndOffersANewOneOnTheThirtyFirstTick) {
    // Put in before the controller sends, because the countdown runs on this scheduler and the
    // test moves it second by second.
    ManualScheduler* timers = manualTimers();
    PasswordUpdateController c;
    c.onInit();
    await(c.send());
    EXPECT_TRUE(toastTexts().contains("验证码已发送"));
    EXPECT_FALSE(c.maySend());
    // The count starts at 30. The first tick shows 29, another 29 ticks bring it to 0 after 30
    // seconds, and the 31st tick offers a new code and sets the count back to 30.
    timers->advance(1000);
    EXPECT_EQ(c.codeText(), "已发送29s");
    timers->advance(29 * 1000);
    EXPECT_EQ(c.codeText(), "已发送0s");
    // Zero is still part of the countdown, so this call must be ignored; the request list stays at
    // the one code sent before.
    await(c.send());
    EXPECT_EQ(service.requestsFor("MZSMS").size(), 1) << "no tap counts while it runs";
    timers->advance(1000);
    EXPECT_EQ(c.codeText(), "重新获取");
    EXPECT_TRUE(c.maySend());
    EXPECT_EQ(c.countdown(), 30);
    // The controller is made here and not by the container, so the test runs onInit and onClose
    // itself.
    c.onClose();
}

TEST_F(SettingsPages, TwoQuickTapsOnTheCodeControlSendOneRequest) {
    // With the scheduler standing still the countdown cannot run out, so maySend() stays false
    // once the code has been sent.
    manualTimers();
    PasswordUpdateController c;
    c.onInit();
    // Both calls are started without waiting for either, so the second one arrives while the first
    // request is still open and no countdown has begun.
    spawn(c.send());
    spawn(c.send());
    ASSERT_TRUE(waitUntil([&] { return !c.maySend(); }));
    EXPECT_EQ(service.requestsFor("MZSMS").size(), 1);
    const QVariantMap sent = service.requestsFor("MZSMS").value(0).toMap();
    // The request names the purpose of the code. The service checks it when the password is
    // changed, as the test of the change below shows.
    EXPECT_TRUE(QString::fromUtf8(json::write(sent)).contains("modpass"));
    c.onClose();
}

TEST_F(SettingsPages, ThePasswordChecksRefuseBeforeAnythingIsSent) {
    // The rows follow the order of the checks, and each later row passes the checks before it:
    // first the password, then the repetition, then the code. The text "null" counts as empty.
    const struct {
        const char* password;
        const char* confirmation;
        const char* code;
        const char* toast;
    } cases[] = {
        {"", "", "123456", "新密码不能为空~"},
        {"null", "null", "123456", "新密码不能为空~"},
        {"abc123", "abc124", "123456", "两次密码不一致~"},
        {"abc123", "abc123", "", "请输入验证码"},
    };
    for (const auto& t : cases) {
        feedback.toasts.clear();
        PasswordUpdateController c;
        c.onInit();
        c.setPassword(t.password);
        c.setConfirmation(t.confirmation);
        c.setCode(t.code);
        await(c.doSavePassword());
        // Comparing the whole list shows that the first failed check ends the attempt, with a
        // single toast.
        EXPECT_EQ(toastTexts(), QStringList{t.toast}) << t.password << "/" << t.code;
    }
    // Read after the loop, so it covers the four refusals together.
    EXPECT_TRUE(service.requestsFor("MODIFYPWD").isEmpty());
}

TEST_F(SettingsPages, AChangeNeedsTheCodeSentForItAndSignInThenTakesTheNewPassword) {
    // Keeps the countdown of the code sent further down from running while the test works.
    manualTimers();
    // A code sent for another purpose does not change the password.
    await(accountApi().sendCode("13800000000", "bind"));
    // The password, its repetition and a code are filled in, so the local checks pass and it is
    // the service that refuses. The session and the routes must then stay as they were.
    PasswordUpdateController wrong;
    wrong.onInit();
    wrong.setPassword("newpass99");
    wrong.setConfirmation("newpass99");
    wrong.setCode("123456");
    await(wrong.doSavePassword());
    EXPECT_TRUE(routes.routes.isEmpty());
    EXPECT_TRUE(ZorvConfig::isLogin());

    PasswordUpdateController c;
    c.onInit();
    await(c.send());
    // No message is delivered in a test, so the code is read from the service's state, where it is
    // kept under the phone number.
    const QString code = service.control("/_test/state")
                             .toMap()
                             .value("account_codes")
                             .toMap()
                             .value("13800000000")
                             .toString();
    ASSERT_FALSE(code.isEmpty());
    c.setPassword("newpass99");
    c.setConfirmation("newpass99");
    c.setCode(code);
    await(c.doSavePassword());
    EXPECT_TRUE(toastTexts().contains("保存成功，重新登录"));
    // The change ends the session and leads to the sign-in. The sign-in with the new password
    // below then shows that the service really took it.
    EXPECT_FALSE(ZorvConfig::isLogin());
    EXPECT_EQ(routes.routes, QStringList{"offAll /login/password"});
    const auto signedIn = await(accountApi().pwdLogin("13800000000", "newpass99"));
    EXPECT_TRUE(signedIn.has_value());
    c.onClose();
    wrong.onClose();
}

// ---- the account deletion -------------------------------------------------------------------------

TEST_F(SettingsPages, ADeletionIsRefusedWhileAnOrderIsOpenAndOtherwiseSignsOutASecondLater) {
    // The deletion waits a second before it leaves the page; with this scheduler the test decides
    // when that second has passed.
    ManualScheduler* timers = manualTimers();
    // An order that is not paid yet is enough for the service to refuse the deletion.
    service.control("/_test/state", {{"ledger", QVariantMap{{"KV0001", QVariantMap{{"paid", false}}}}}});
    AccountLogout page;
    shoot(&page, "settings_account_logout.png", QSize(420, 900));
    await(page.logic()->accountDeletion());
    // The refused attempt still shows its overlay and takes it away again, and the member stays
    // signed in.
    EXPECT_EQ(feedback.loadings, QStringList{"注销中"});
    EXPECT_EQ(feedback.dismissed, 1);
    EXPECT_TRUE(ZorvConfig::isLogin());

    service.control("/_test/state", {{"ledger", QVariantMap{}}});
    // Started and not awaited: the deletion pauses on the manual scheduler, so waiting for its end
    // here would block before advance() is reached.
    spawn(page.logic()->accountDeletion());
    ASSERT_TRUE(waitUntil([&] { return !ZorvConfig::isLogin(); }));
    QCoreApplication::processEvents();
    // The one dismissal is still that of the refused attempt. The session is already over while
    // the overlay stands, and the route changes after the pause.
    EXPECT_EQ(feedback.dismissed, 1) << "the overlay stays for the second";
    EXPECT_TRUE(routes.routes.isEmpty());
    timers->advance(1000);
    ASSERT_TRUE(waitUntil([&] { return feedback.dismissed == 2; }));
    EXPECT_EQ(routes.routes, QStringList{"offAll /login/password"});
    // The session went with the account: the demo account can no longer sign in.
    signInDemoMember();
    // The client has been signed in again by hand, so an empty answer comes from the service,
    // which no longer knows the account.
    EXPECT_FALSE(await(accountApi().getMemberSelf()).has_value());
}

TEST_F(SettingsPages, TheDeletionDialogsCancelSendsNothing) {
    AccountLogout page;
    page.resize(420, 900);
    page.show();
    page.askToDelete();
    // The dialog belongs to the page's window and not to the page, and it may appear a little
    // later, so it is awaited there.
    QWidget* dialog = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (dialog = page.window()->findChild<QWidget*>("deletionDialog")) != nullptr; }));
    dialog->findChild<QAbstractButton*>("cancelDeletionButton")->click();
    // One turn of the event loop lets a request that the click might have queued go out before the
    // list is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(service.requestsFor("ACCOUNTDELETION").isEmpty());
}

TEST_F(SettingsPages, TheAccountPagesShow) {
    SettingsAccount account;
    shoot(&account, "settings_account.png");
    // The rows are named after their labels, so the test finds a row by the text a member reads.
    account.findChild<TapArea*>("settingsRow_修改密码")->tap();
    EXPECT_EQ(routes.routes.value(0), "/settings/password/update");
    AccountUpdatePhone phone;
    shoot(&phone, "settings_update_phone.png");
    EXPECT_EQ(phone.phoneField()->maxLength(), 11);
}

// ---- storage ---------------------------------------------------------------------------------------

// A text message of the demo account's conversation with `partner`.
MessageChatEntity storedChatMessage(qint64 eid, const QString& partner) {
    // Odd ids are messages from the partner to the demo account, even ids go the other way, so a
    // stored run of ids looks like a real exchange. The conversation id is the account and the
    // partner joined by an underscore.
    MessageChatEntity m;
    m.eId = QString::number(eid);
    m.ConversationId = "10001_" + partner;
    m.mbr_id = eid % 2 ? partner : QString("10001");
    m.to = eid % 2 ? QString("10001") : partner;
    m.mbr_FirstName = "墨舟演示";
    m.type = "txt";
    // Twenty repetitions give every message some bulk, so that storing or deleting thousands of
    // them shows in the size of the database file.
    m.content = QString("第%1条，").arg(eid).repeated(20);
    m.IsUndo = "0";
    m.is_look = "1";
    m.dayTime = "2026-12-14 10:00";
    // The minute is the id modulo 60 with two digits: 500001 gives 21, so "10:21". The times start
    // again after sixty messages and therefore do not follow the ids in a longer batch.
    m.AccTime = QString("2026-12-14 10:%1:00").arg(eid % 60, 2, 10, QLatin1Char('0'));
    m.vdate = "10:00";
    // The remaining texts and lists are set to empty values and not left as constructed, so each
    // of these fields is present in the stored message.
    m.imgUrl = QString();
    m.title = QString();
    m.extendId = QString();
    m.extendFrom = QString();
    m.cites = QList<Cites>();
    m.planInfo = QList<PlanInfo>();
    m.portfolioInfo = QList<PortfolioInfo>();
    m.mangaInfo = QList<MangaInfo>();
    m.character = QList<Character>();
    return m;
}

// Runs the settings pages over a real chat database and image folder of account 10001, both kept
// in a temporary directory.
class SettingsStorage : public SettingsPages {
protected:
    // The folders come first: the database and the image cache find their place through them, and
    // set up earlier they would use the folders of the machine.
    void SetUp() override {
        SettingsPages::SetUp();
        ASSERT_TRUE(root.isValid());
        di().put<PlatformFolders>(std::make_unique<FixedFolders>(root.path()), {}, true);
        DesktopDb::bootstrap();
        await(ChatStorage::init(QStringLiteral("10001")));
        ChatImageCache::init(QStringLiteral("10001"));
    }
    // The image cache and the store let go of the account before the folders are taken away. The
    // directory itself is deleted later, with the fixture, when nothing in it should still be in
    // use.
    void TearDown() override {
        ChatImageCache::switchAccount(std::nullopt);
        await(ChatStorage::switchAccount(std::nullopt));
        di().remove<PlatformFolders>();
        SettingsPages::TearDown();
    }
    // Spells out where the store keeps the file of account 10001; one test opens it directly and
    // another checks that it survives.
    QString dbPath() const { return root.path() + "/support/databases/kavri_chat_10001.db"; }
    // The ids run from first upwards, so two conversations need ranges that do not meet: 3000
    // messages from 500001 end at 503000, well below 600001.
    static void storeMessages(const QString& partner, int count, qint64 first) {
        QList<MessageChatEntity> batch;
        for (int i = 0; i < count; ++i)
            batch << storedChatMessage(first + i, partner);
        await(ChatStorage::instance()->saveMessages(batch));
    }
    // The folder is made before the file is opened. The file is closed as f goes out of scope, so
    // its bytes are on disk when the helper returns.
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir root;
};

TEST_F(SettingsStorage, AStoreWithoutMessagesOrImagesCountsNothingThoughItsFileTakesSpace) {
    // The database file takes space from the moment it is made, which is what the zero further
    // down is set against.
    ASSERT_GT(ChatStorage::getChatDatabaseSize(), 0);
    StorageSpaceLogic logic;
    await(logic.computeChatSize());
    EXPECT_TRUE(logic.chatMeasured());
    EXPECT_EQ(logic.chatSize(), 0);
    // With messages in it the store counts with the whole size of its file, tables and all, and
    // not with the length of the texts.
    storeMessages("10002", 40, 500001);
    await(logic.computeChatSize());
    EXPECT_EQ(logic.chatSize(), ChatStorage::getChatDatabaseSize());
}

TEST_F(SettingsStorage, ClearingTheCachesLeavesEverythingOutsideTheTemporaryFolderAndWhatALinkPointsAt) {
    storeMessages("10002", 10, 500001);
    const QString temp = platformFolders().applicationTemporary();
    // These two files are what may be deleted: 4096 and 1024 bytes, together the 5120 that the
    // measured size must at least reach.
    writeFile(temp + "/scratch/a.bin", QByteArray(4096, 'a'));
    writeFile(temp + "/b.tmp", QByteArray(1024, 'b'));
    // A file right next to the temporary folder, to show that the clearing does not reach its
    // parent.
    const QString beside = QFileInfo(temp).path() + "/canary.txt";
    writeFile(beside, "beside");
    QTemporaryDir elsewhere;
    writeFile(elsewhere.path() + "/precious.txt", "precious");
    // A link inside the temporary folder that leads to another directory. The clearing may remove
    // the link but must not follow it, or the file behind it would go too.
    ASSERT_TRUE(QFile::link(elsewhere.path(), temp + "/outside"));
    // Chat images and drafts live under the documents folder. They are a member's own data and no
    // cache, so they have to survive.
    const QString chatImage = root.path() + "/documents/chat_images/10001/10001_10002/1.jpg";
    writeFile(chatImage, QByteArray(2048, 'i'));
    const QString draft = root.path() + "/documents/drafts/post.json";
    writeFile(draft, "{}");
    // The preferences are checked as well, since they too are written by the app and must not go
    // with the caches.
    await(LocalStorage::setString("settings_canary", "kept"));

    StorageSpaceLogic logic;
    await(logic.computeCache());
    // A lower bound, because the folder may hold other files besides the two written here.
    EXPECT_GE(logic.cacheSize(), 5120);
    StorageSpaceView view(&logic);
    shoot(&view, "settings_storage.png");
    await(logic.removeCache());
    EXPECT_EQ(feedback.loadings, QStringList{"清除中..."});
    EXPECT_EQ(feedback.dismissed, 1);
    EXPECT_FALSE(logic.clearing());
    // The figure is still known after the clearing, so the page has a size to show and does not go
    // back to its unmeasured state.
    EXPECT_TRUE(logic.cacheMeasured());
    EXPECT_FALSE(QFileInfo::exists(temp + "/b.tmp"));
    EXPECT_FALSE(QFileInfo::exists(temp + "/scratch/a.bin"));
    EXPECT_TRUE(QFileInfo::exists(beside));
    EXPECT_TRUE(QFileInfo::exists(elsewhere.path() + "/precious.txt"));
    EXPECT_TRUE(QFileInfo::exists(chatImage));
    EXPECT_TRUE(QFileInfo::exists(draft));
    EXPECT_TRUE(QFileInfo::exists(dbPath()));
    // Counting the messages goes further than checking that the file exists: the store must still
    // be open and readable.
    EXPECT_EQ(await(ChatStorage::instance()->getTotalMessageCount()), 10);
    EXPECT_EQ(LocalStorage::getString("settings_canary").value_or(""), "kept");
}

TEST_F(SettingsStorage, TheRecordPageListsCountsAndNamesAndADeletionShrinksTheStore) {
    // Three thousand messages make the file large enough for their deletion to show in its size;
    // the five of the other conversation stay.
    storeMessages("10002", 3000, 500001);
    storeMessages("10003", 5, 600001);
    // Nothing below asks this controller to measure again. The last check waits for its figure to
    // shrink, so the deletion itself must lead to the new measurement.
    auto* storage = di().put(std::make_unique<StorageSpaceLogic>());
    ASSERT_TRUE(waitUntil([&] { return storage->chatMeasured(); }));
    const qint64 before = storage->chatSize();
    auto* logic = di().put(std::make_unique<ClearChatRecordsLogic>());
    ASSERT_TRUE(waitUntil([&] { return !logic->loading(); }));
    ASSERT_EQ(logic->records().size(), 2);
    QStringList counts;
    for (const ChatRecordItem& i : logic->records()) {
        counts << i.targetUid + ":" + QString::number(i.messageCount);
        // The local store knows a partner by the id; the name and the picture have to come from
        // the service.
        EXPECT_NE(i.name, i.targetUid) << "the service names every partner";
        EXPECT_FALSE(i.avatar.isEmpty());
    }
    // Sorted because the order of the conversations on the page is not what is tested here.
    counts.sort();
    EXPECT_EQ(counts, (QStringList{"10002:3000", "10003:5"}));
    ClearChatRecordsView view(logic);
    view.resize(420, 700);
    view.show();
    // Each row stands at its own height from the frame that binds it, not a turn later.
    auto* list = view.findChild<VirtualListView*>();
    ASSERT_NE(list, nullptr);
    // Lets the list finish binding its rows, so that rowAt() and itemRect() describe what is on
    // the screen.
    list->settle();
    for (int i = 0; i < 2; ++i) {
        QWidget* row = list->rowAt(i);
        ASSERT_NE(row, nullptr) << "row " << i;
        EXPECT_EQ(list->itemRect(i).height(), heightAtWidth(row, row->width())) << "row " << i;
    }
    shoot(&view, "settings_chat_records.png");

    // setIsSelected toggles one row. After both calls everything is selected; the third takes row
    // 1 out again and leaves row 0 alone.
    logic->setIsSelected(0);
    logic->setIsSelected(1);
    EXPECT_TRUE(logic->allSelected());
    logic->setIsSelected(1);
    EXPECT_FALSE(logic->allSelected());
    const int big = logic->records().at(0).targetUid == "10002" ? 0 : 1;
    // Row 0 is selected at this point. If the large conversation is row 1, toggling both rows
    // swaps the selection over to it, and otherwise nothing has to change.
    if (big != 0) {
        logic->setIsSelected(0);
        logic->setIsSelected(1);
    }
    // The spy is set up before the deletion starts, so the signal cannot be sent unseen.
    QSignalSpy removed(logic, &ClearChatRecordsLogic::recordsRemoved);
    await(logic->removeRecords());
    ASSERT_TRUE(waitUntil([&] { return removed.size() == 1; }));
    // The signal carries the number of conversations that could not be deleted: none here, and one
    // in the test with the refusing database.
    EXPECT_EQ(removed.at(0).at(0).toInt(), 0);
    EXPECT_EQ(feedback.loadings, QStringList{"删除中..."});
    EXPECT_EQ(feedback.dismissed, 1);
    ASSERT_EQ(logic->records().size(), 1);
    EXPECT_EQ(logic->records().at(0).targetUid, "10003");
    // One conversation was chosen, so the service is told to hide one.
    EXPECT_EQ(service.requestsFor("HIDEMSGLIST").size(), 1);
    // The new size arrives some time after the signal. It stays above zero because the five
    // messages of the other conversation are still stored.
    ASSERT_TRUE(waitUntil([&] { return storage->chatSize() > 0 && storage->chatSize() < before; }))
        << before << " -> " << storage->chatSize() << " file " << ChatStorage::getChatDatabaseSize();
}

TEST_F(SettingsStorage, AFailingLocalDeletionTriesEveryConversationHidesTheOverlayAndSaysSo) {
    storeMessages("10002", 20, 500001);
    storeMessages("10003", 20, 600001);
    {
        // The trigger is written through a connection of its own, which the block closes before
        // the controller starts working. It stays in the database file and aborts each delete of
        // the first conversation, so all twenty messages remain, while the other conversation can
        // be deleted normally.
        RawDb raw(dbPath());
        ASSERT_TRUE(
            raw.exec("CREATE TRIGGER refuse_delete BEFORE DELETE ON chat_message "
                     "WHEN old.conversation_id = '10001_10002' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    auto* logic = di().put(std::make_unique<ClearChatRecordsLogic>());
    ASSERT_TRUE(waitUntil([&] { return !logic->loading(); }));
    // Both conversations are chosen, so that one failing and one working deletion meet in the same
    // run.
    logic->setAllSelected();
    QSignalSpy removed(logic, &ClearChatRecordsLogic::recordsRemoved);
    await(logic->removeRecords());
    ASSERT_TRUE(waitUntil([&] { return removed.size() == 1; }));
    EXPECT_EQ(removed.at(0).at(0).toInt(), 1);
    EXPECT_EQ(feedback.dismissed, 1);
    // Looked for anywhere in the joined texts, since the toast may say more than these words.
    EXPECT_TRUE(toastTexts().join('|').contains("删除失败"));
    // A conversation leaves the list only if its messages are really gone, so the refused one
    // stays and can be tried again.
    ASSERT_EQ(logic->records().size(), 1);
    EXPECT_EQ(logic->records().at(0).targetUid, "10002");
    // The two counts show that the failure neither stopped the other deletion nor left its own
    // half done.
    EXPECT_EQ(await(ChatStorage::instance()->getMessageCount("10001_10002")), 20);
    EXPECT_EQ(await(ChatStorage::instance()->getMessageCount("10001_10003")), 0);
}

// ---- addresses ---------------------------------------------------------------------------------------

class SettingsAddresses : public SettingsPages {
protected:
    // Makes an editor for a new address, or with an id for an existing one. Each gets the next
    // number as its tag, "1", "2" and so on, so that several editors can stand in the container at
    // the same time.
    AddressAddController* editor(const QString& type, const QString& id = {}) {
        QMap<QString, QString> p{{"type", type}};
        if (!id.isEmpty())
            p.insert("id", id);
        auto* c =
            di().put(std::make_unique<AddressAddController>(routeWith("/settings/address/add/:type", p)),
                     QString::number(++made));
        return c;
    }
    // value() gives an empty text for a place the list does not have, so an empty region list sets
    // three empty names and does not read past its end.
    static void fill(AddressAddController* c, const QString& name, const QString& phone, QStringList region,
                     const QString& detail) {
        c->setRecipient(name);
        c->setPhone(phone);
        c->setAddr(region.value(0), region.value(1), region.value(2));
        c->setDetail(detail);
    }
    int made = 0;
};

TEST_F(SettingsAddresses, TheChecksRunInOrderAndSendNothing) {
    const QStringList region{"浙江省", "杭州市", "西湖区"};
    // The rows follow the order of the checks: name, phone, region, detail. The two wrong numbers
    // have 10 and 12 digits around the required 11, and a region without its district counts as no
    // region.
    const struct {
        const char* name;
        const char* phone;
        QStringList region;
        const char* detail;
        const char* toast;
    } cases[] = {
        {"", "", {}, "", "收货人必填"},
        {"林", "", {}, "", "手机号必填"},
        {"林", "1380000000", region, "x", "请输入正常手机号码"},
        {"林", "138000000001", region, "x", "请输入正常手机号码"},
        {"林", "13800000000", {}, "x", "地区必填"},
        {"林", "13800000000", {"浙江省", "杭州市", ""}, "x", "地区必填"},
        {"林", "13800000000", region, "", "详细地址必填"},
    };
    // One editor serves all the rows. fill() writes each of the four inputs anew, so nothing is
    // carried over from the row before.
    AddressAddController* c = editor("shipping");
    // The editor asks for the address record even when it adds a new one; the checks start once
    // that request has gone out.
    ASSERT_TRUE(waitUntil([&] { return !service.requestsFor("GETADDRESSINFO").isEmpty(); }));
    for (const auto& t : cases) {
        feedback.toasts.clear();
        fill(c, t.name, t.phone, t.region, t.detail);
        await(c->doSaveAddress());
        EXPECT_EQ(toastTexts(), QStringList{t.toast}) << t.phone;
    }
    EXPECT_TRUE(service.requestsFor("CREATEADDRESS").isEmpty());
    EXPECT_EQ(c->pageTitle(), "添加收货地址");
    EXPECT_FALSE(c->address().has_value());
}

// An address's region and street of hostile length (each cut where the record is read to a line's
// worth) are laid out once at each width the page asks about, however often it asks again.
TEST_F(SettingsAddresses, ALongAddressIsLaidOutOncePerWidth) {
    // An address as the service sends it is the base, so each case changes nothing but the four
    // texts that make up the line.
    const QVariantList seeded = await(ApiService::instance().call<QVariant>("SHIPPINGADDRESS", {}))->toList();
    ASSERT_FALSE(seeded.isEmpty());
    int lists = 0;
    for (const auto& c : longTextCases("浙江省杭州市西湖区文三路 ")) {
        QVariantMap address = seeded.first().toMap();
        for (const char* key : {"Province", "City", "Area", "AddressLine1"})
            address.insert(key, c.text);
        service.answerOnce("SHIPPINGADDRESS", QVariantList{address});
        // Every case gets a controller with a tag of its own, "long1" and onwards, so that it
        // loads its own answer and does not find the list of the case before.
        auto* controller = di().put(std::make_unique<AddressListController>(
                                        routeWith("/settings/address/list/:type", {{"type", "shipping"}})),
                                    QString("long%1").arg(++lists));
        ASSERT_TRUE(waitUntil([controller] { return controller->addresses().has_value(); })) << c.name;
        AddressListPage page(controller);
        page.resize(420, 760);
        page.show();
        LongText* line = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (line = page.findChild<LongText*>("addressLine")) != nullptr; }))
            << c.name;
        // Each of the four parts is cut by itself and the results are joined with two spaces. The
        // line as a whole may therefore be longer than one part's limit.
        const QString part = bounded::cut(c.text, bounded::kLine);
        const QString expected = QStringList{part, part, part, part}.join("  ");
        // Asks the card around the line for its sizes, as the list does when it lays out its rows;
        // the text must answer from the layout it already has.
        expectLaidOutOncePerWidth(line, expected, c.name, [line] {
            QWidget* card = line->parentWidget()->parentWidget();
            card->heightForWidth(card->width());
            card->sizeHint();
        });
    }
}

TEST_F(SettingsAddresses, ASavedDefaultIsTheBooksOnlyOneAndEveryOpenListReloads) {
    // Two books are open at once under different tags, so the test can see that saving in one of
    // them reaches the other as well.
    auto* shipping = di().put(std::make_unique<AddressListController>(
                                  routeWith("/settings/address/list/:type", {{"type", "shipping"}})),
                              "s");
    auto* returns =
        di().put(std::make_unique<AddressListController>(routeWith(
                     "/settings/address/list/:type", {{"type", "return"}, {"fromType", "factory"}})),
                 "r");
    ASSERT_TRUE(waitUntil([&] { return shipping->addresses() && returns->addresses(); }));
    // The return book opened with fromType=factory has its own word and does without the theme's
    // colours.
    EXPECT_EQ(returns->word(), "退货");
    EXPECT_FALSE(returns->themed());
    const qsizetype count = shipping->addresses()->size();
    ASSERT_GE(count, 2);
    AddressListPage list(shipping);
    shoot(&list, "settings_address_list.png");
    AddressListPage factory(returns);
    shoot(&factory, "settings_address_list_factory.png");

    // The loads so far are noted before the save, since the check below is about reloading and not
    // about the content alone.
    const int shippingLoads = shipping->loads();
    const int returnLoads = returns->loads();
    AddressAddController* c = editor("shipping");
    fill(c, "周一", "13911112222", {"江苏省", "南京市", "玄武区"}, "中山路 1 号");
    c->setDefault(true);
    await(c->doSaveAddress());
    EXPECT_TRUE(toastTexts().contains("保存成功"));
    const QVariantMap sent = service.requestsFor("CREATEADDRESS").value(0).toMap();
    const QString body = QString::fromUtf8(json::write(sent));
    // An empty Aid tells the service that this is a new address; an edit sends the id of the one
    // it changes.
    EXPECT_TRUE(body.contains(R"("Aid":"")")) << body.toStdString();
    EXPECT_TRUE(body.contains(R"("IsDefault":"1")"));
    // The load counters show that both lists asked again. The new address is then awaited
    // separately, because a reload may have begun before its answer is in.
    ASSERT_TRUE(
        waitUntil([&] { return shipping->loads() > shippingLoads && returns->loads() > returnLoads; }));
    ASSERT_TRUE(
        waitUntil([&] { return shipping->addresses() && shipping->addresses()->size() == count + 1; }));
    // Adds 1 for each address marked as default. Exactly one may remain, so the service must have
    // taken the mark from the former default.
    int defaults = 0;
    QString newId;
    for (const AddressModel& a : *shipping->addresses()) {
        defaults += a.IsDefault.value_or("") == "1";
        if (a.FirstName.value_or("") == "周一")
            newId = a.AId.value_or("");
    }
    EXPECT_EQ(defaults, 1);
    ASSERT_FALSE(newId.isEmpty());
    // The new address stands last in the book. The route carries its id and keeps an empty
    // fromType, since this list was opened without one.
    EXPECT_EQ(shipping->editRoute(shipping->addresses()->last()),
              "/settings/address/add/shipping?id=" + newId + "&fromType=");

    // Editing it: its fields come back, its id goes with the save, and deleting takes it away.
    AddressAddController* edit = editor("shipping", newId);
    // With an id the editor fills itself from the service, so the fields are read only after that
    // answer.
    ASSERT_TRUE(waitUntil([&] { return edit->address().has_value(); }));
    EXPECT_EQ(edit->pageTitle(), "编辑收货地址");
    EXPECT_EQ(edit->regionLabel(), "江苏省、南京市、玄武区");
    EXPECT_EQ(edit->isDefault(), "1");
    AddressAddPage page(edit);
    shoot(&page, "settings_address_edit.png");
    EXPECT_EQ(page.phoneField()->text(), "13911112222");
    // The count returns to the one from the start of the test, which also shows that the open list
    // reloads after a deletion.
    await(edit->doDeleteAddress());
    EXPECT_TRUE(toastTexts().contains("操作成功"));
    ASSERT_TRUE(waitUntil([&] { return shipping->addresses() && shipping->addresses()->size() == count; }));
}

// The form's limits count characters as they show, so a pasted or typed emoji is never cut in
// half; an edit past the limit keeps what fits at the cursor and leaves the rest as it was, and
// what is saved is what the fields show.
TEST_F(SettingsAddresses, TheLimitsCountCharactersAndNeverKeepHalfOfOne) {
    AddressAddController* c = editor("shipping");
    ASSERT_TRUE(waitUntil([&] { return !service.requestsFor("GETADDRESSINFO").isEmpty(); }));
    AddressAddPage page(c);
    page.resize(420, 760);
    page.show();
    // Goes through the clipboard and the key press, the way a member pastes, so the field's own
    // handling of its limit is what gets tested.
    const auto paste = [](QLineEdit* field, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    };
    const QString thumb = QStringLiteral("👍🏽"); // four UTF-16 units, one character
    const QString thirteen = QStringLiteral("一二三四五六七八九十甲乙丙");
    // The name takes 14 characters and the detail 50. With 13 in the name, one of two pasted emoji
    // fits; with 14 nothing does, even at place 3 in the middle. A flag is two code points and
    // four UTF-16 units but one character, so it takes the one place left after 49.
    const struct {
        const char* what;
        QLineEdit* field;
        QString before;
        int cursor; // -1: at the end
        QString pasted;
        QString after;
    } cases[] = {
        {"an emoji pasted into the last place of the name", page.recipientField(), thirteen, -1,
         QStringLiteral("😀😀"), thirteen + QStringLiteral("😀")},
        {"a name of emoji", page.recipientField(), {}, -1, thumb.repeated(20), thumb.repeated(14)},
        {"a full name keeps its text where more is pasted inside", page.recipientField(),
         thirteen + QStringLiteral("丁"), 3, QStringLiteral("X😀"), thirteen + QStringLiteral("丁")},
        {"an address of emoji", page.detailField(), {}, -1, thumb.repeated(60), thumb.repeated(50)},
        {"an address with one place left", page.detailField(), QStringLiteral("路").repeated(49), 0,
         QStringLiteral("🇨🇳🇨🇳"), QStringLiteral("🇨🇳") + QStringLiteral("路").repeated(49)},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        t.field->setText(t.before);
        // Placed after setText, which moves the cursor to the end itself. The position counts
        // UTF-16 units, as Qt does.
        t.field->setCursorPosition(t.cursor < 0 ? int(t.before.size()) : t.cursor);
        paste(t.field, t.pasted);
        EXPECT_EQ(t.field->text(), t.after);
        const QString text = t.field->text();
        // A text that ends in a high surrogate has lost the second half of its last character.
        EXPECT_FALSE(!text.isEmpty() && text.back().isHighSurrogate()) << "half a character at the end";
    }
    // Committed by an input method, as emoji are typed, or carried by one key: the fourteenth
    // place takes one whole character only.
    page.recipientField()->setText(thirteen);
    page.recipientField()->end(false);
    // An input method delivers its text through this event and not as key presses, so the limit
    // has to hold on this way in too.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("😀😀"));
    QApplication::sendEvent(page.recipientField(), &commit);
    EXPECT_EQ(page.recipientField()->text(), thirteen + QStringLiteral("😀"));
    page.recipientField()->setText(thirteen);
    page.recipientField()->end(false);
    // A single key press may carry more than one character as its text; here it brings two emoji
    // for one free place.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("😀😀"));
    QApplication::sendEvent(page.recipientField(), &press);
    EXPECT_EQ(page.recipientField()->text(), thirteen + QStringLiteral("😀"));

    // What is sent is what the fields show.
    page.phoneField()->setText("13922223333");
    // The region is set on the controller, so that the test needs no picker; the other fields are
    // filled through the page.
    c->setAddr("浙江省", "杭州市", "西湖区");
    page.detailField()->setText(thumb.repeated(50));
    QTest::mouseClick(page.findChild<QPushButton*>("saveAddressButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("CREATEADDRESS").size() == 1; }));
    // The request list keeps whole envelopes, so the fields of the command are found three levels
    // down.
    const QVariantMap fields = service.requestsFor("CREATEADDRESS")
                                   .first()
                                   .toMap()
                                   .value("envelope")
                                   .toMap()
                                   .value("Command")
                                   .toMap()
                                   .value("CREATEADDRESS")
                                   .toMap();
    // The sent texts equal the shown ones, with no half character and nothing of what the limit
    // turned away.
    EXPECT_EQ(fields.value("Name").toString(), thirteen + QStringLiteral("😀"));
    EXPECT_EQ(fields.value("AddressLine1").toString(), thumb.repeated(50));
}

// A double or triple click on the region row opens one picker; once it has gone, the row opens it
// again.
TEST_F(SettingsAddresses, RepeatedClicksOnTheRegionOpenOnePicker) {
    // The picker service has to be installed before the row is clicked, since the row opens its
    // picker through it.
    WheelPickerService::install();
    AddressAddController* c = editor("shipping");
    AddressAddPage page(c);
    page.resize(420, 760);
    page.show();
    auto* region = page.findChild<QWidget*>("regionButton");
    ASSERT_NE(region, nullptr);
    // The double click and the single one after it reach the row before the test waits for
    // anything, so the later clicks come while the first picker is just opening.
    QTest::mouseDClick(region, Qt::LeftButton, {}, region->rect().center());
    QTest::mouseClick(region, Qt::LeftButton, {}, region->rect().center());
    ASSERT_TRUE(waitUntil([&] { return page.window()->findChild<QWidget*>("wheelPicker") != nullptr; }));
    EXPECT_EQ(page.window()->findChildren<QWidget*>("wheelPicker").size(), 1);
    // Closes whatever lies over the page. The wait that follows is needed because a dismissed
    // layer does not leave the window at once, and the row opens a new picker only after that.
    for (WindowLayer* layer : page.window()->findChildren<WindowLayer*>())
        layer->dismiss();
    ASSERT_TRUE(waitUntil([&] { return page.window()->findChild<QWidget*>("wheelPicker") == nullptr; }));
    QTest::mouseClick(region, Qt::LeftButton, {}, region->rect().center());
    EXPECT_EQ(page.window()->findChildren<QWidget*>("wheelPicker").size(), 1);
}

// Every field with a length limit counts characters as they show: pasting past the limit keeps
// whole characters, and the counter beside the field counts the same way.
TEST(CharacterLimits, FieldsWithALimitKeepWholeCharacters) {
    const QString thumb = QStringLiteral("👍🏽"); // four UTF-16 units, one character
    const QString flag = QStringLiteral("🇨🇳");
    // The widgets are made on their own, without a page or the service, because their limits
    // depend on nothing else.
    VoteOptionItem vote(
        QString(), 1, [](const QString&) {}, [] {});
    CountedLineEdit title(QString(), 20, 14, false);
    CountedTextEdit story(QString(), 10, 3);
    ConfirmTextDialog remark(
        QStringLiteral("备注"), std::nullopt, [](const QString&) {}, [] {});
    // The dialog's field is found by its object name, as the test has no other way in.
    auto* remarkField = remark.findChild<QLineEdit*>("confirmTextField");
    ASSERT_NE(remarkField, nullptr);
    // The title has 20 places and the text 10: 19 characters leave room for one of two flags, and
    // of 12 emoji 10 stay. A row without a counter has a null pointer there, and its count is not
    // compared.
    const struct {
        const char* what;
        QWidget* field;
        QString before;
        QString pasted;
        QString after;
        QLabel* counter;
        QString counted;
    } cases[] = {
        {"a vote option of emoji",
         vote.field(),
         {},
         thumb.repeated(20),
         thumb.repeated(14),
         vote.counter(),
         QStringLiteral(" 14/14")},
        {"a title with one place left",
         title.edit(),
         QStringLiteral("题").repeated(19),
         flag + flag,
         QStringLiteral("题").repeated(19) + flag,
         nullptr,
         {}},
        {"a text of emoji",
         story.edit(),
         {},
         thumb.repeated(12),
         thumb.repeated(10),
         story.findChild<QLabel*>(),
         QStringLiteral("10/10")},
        {"a remark of emoji",
         remarkField,
         {},
         thumb.repeated(DialogMetrics::textLimit + 3),
         thumb.repeated(DialogMetrics::textLimit),
         nullptr,
         {}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        // A row holds either a line field or a text field. One of the two casts gives null, and
        // the pointer that is set decides how the field is filled and read.
        auto* line = qobject_cast<QLineEdit*>(t.field);
        auto* text = qobject_cast<QPlainTextEdit*>(t.field);
        ASSERT_TRUE(line || text);
        if (line) {
            line->setText(t.before);
            // The cursor goes to the end in both kinds of field, so the pasted text is added to
            // what is there.
            line->end(false);
        } else {
            text->setPlainText(t.before);
            text->moveCursor(QTextCursor::End);
        }
        QGuiApplication::clipboard()->setText(t.pasted);
        QTest::keyClick(t.field, Qt::Key_V, Qt::ControlModifier);
        // A field may hold its emoji as pictures in its document: read as written.
        const QString shown = line ? line->text() : emoji::plainText(*text->document());
        EXPECT_EQ(shown, t.after);
        EXPECT_FALSE(!shown.isEmpty() && shown.back().isHighSurrogate()) << "half a character at the end";
        // Fourteen emoji of four units each must be counted as 14 and not as 56, so the number
        // beside the field agrees with the limit.
        if (t.counter) {
            EXPECT_EQ(t.counter->text(), t.counted);
        }
    }
}

TEST_F(SettingsAddresses, TheManagementPageLeadsToBothBooks) {
    SettingsAddress page;
    shoot(&page, "settings_address.png");
    // Tapping the row for returns must lead to the book of that type, which the route names in its
    // last part.
    page.findChild<TapArea*>("settingsRow_退货地址")->tap();
    EXPECT_EQ(routes.routes.value(0), "/settings/address/list/return");
}

// ---- privacy ---------------------------------------------------------------------------------------

class SettingsPrivacy : public SettingsPages {
protected:
    // The held record lives in the shared UserManager and would still be there for the next test,
    // so it is taken away before the rest is torn down.
    void TearDown() override {
        await(UserManager::instance().setUser(nullptr));
        SettingsPages::TearDown();
    }
    // Puts a member with the two flags into UserManager, as it would be after signing in. The
    // flags are texts, "1" or "0", as the service sends them.
    static void holdMember(const QString& online, const QString& openDown) {
        auto m = std::make_shared<MemberSelfEntity>();
        m->MemberId = "10001";
        m->IsShowOnline = online;
        m->IsOpenDown = openDown;
        await(UserManager::instance().setUser(m));
    }
    // Tells the drawn state by the name of the icon inside the row, so it checks what a member
    // sees and not what the controller holds. A row without an icon gives an empty text.
    static QString switchState(SettingsBlack& page, const char* row) {
        QWidget* icon = page.findChild<QWidget*>(row)->findChild<CustomSwitchIcon*>();
        return icon ? icon->objectName() : QString();
    }
};

TEST_F(SettingsPrivacy, WithoutAHeldRecordBothFlagsStartVisibleAndSavable) {
    SettingsBlack page;
    // The second switch forbids saving while its flag allows it, so the two are opposites:
    // openDown "1" shows the switch off. The online flag and its switch agree.
    EXPECT_EQ(page.switches()->online(), "1");
    EXPECT_EQ(page.switches()->openDown(), "1");
    EXPECT_EQ(switchState(page, "onlineSwitch"), "switchOn");
    EXPECT_EQ(switchState(page, "openDownSwitch"), "switchOff");
    shoot(&page, "settings_privacy.png");
}

TEST_F(SettingsPrivacy, ASwitchAndTheHeldRecordChangeOnlyWhenTheServerAgrees) {
    // Both flags start as allowed, so a change that slipped through would show in the controller,
    // in the switch and in the held record.
    holdMember("1", "1");
    SettingsBlack page;
    // Forbidding saving sends "0"; refused, the switch and the record stay.
    service.fault({{"command", "SETOPENDOWN"}, {"body", R"({"Result":-1,"Message":"操作太频繁"})"}});
    await(page.switches()->setSavingForbidden(true));
    const QVariantMap refused = service.requestsFor("SETOPENDOWN").value(0).toMap();
    EXPECT_TRUE(QString::fromUtf8(json::write(refused)).contains(R"("isOpenDown":"0")"));
    EXPECT_EQ(page.switches()->openDown(), "1");
    EXPECT_EQ(switchState(page, "openDownSwitch"), "switchOff");
    EXPECT_EQ(UserManager::instance().user()->IsOpenDown.value_or(""), "1");
    // The refusal's text is awaited, since it may be shown after the call itself has ended.
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains("操作太频繁"); }));
    // Taken, both follow.
    await(page.switches()->setSavingForbidden(true));
    // The fault covered one request, so the same call succeeds now. The flag, the drawn switch and
    // the held record must then change together.
    EXPECT_EQ(page.switches()->openDown(), "0");
    EXPECT_EQ(switchState(page, "openDownSwitch"), "switchOn");
    EXPECT_EQ(UserManager::instance().user()->IsOpenDown.value_or(""), "0");
    await(page.switches()->setOnlineVisible(false));
    EXPECT_EQ(UserManager::instance().user()->IsShowOnline.value_or(""), "0");
    EXPECT_EQ(switchState(page, "onlineSwitch"), "switchOff");
    // The service keeps them: SPACEINFO says so.
    const auto self = await(accountApi().getMemberSelf());
    // An answer has to be there before its flags are compared.
    ASSERT_TRUE(self.has_value());
    EXPECT_EQ(self->IsOpenDown.value_or(""), "0");
    EXPECT_EQ(self->IsShowOnline.value_or(""), "0");
}

TEST_F(SettingsPrivacy, AListOfAnyOtherTypeIsTheBlackListAndReleasingRefreshesEveryList) {
    SettingsListBlackController odd("abc");
    EXPECT_EQ(odd.type(), "black");
    EXPECT_EQ(odd.title(), "黑名单");
    auto* black = di().put(std::make_unique<SettingsListBlackController>("black"));
    // The list loads by itself once it is made. Both flags are checked, because a list that has
    // not begun yet is not loading either.
    ASSERT_TRUE(waitUntil([&] { return !black->pagingState().isFirstLoad && !black->isLoading(); }));
    EXPECT_EQ(black->pagingState().dataList.size(), 10);
    await(black->loadMoreData());
    // The twelve the settings seed blocked and the creator the creator pages' seed blocked.
    EXPECT_EQ(black->pagingState().dataList.size(), 13);
    // A second list under its own tag, so that both types are open together and a release in one
    // can be seen to refresh the other.
    auto* chat = di().put(std::make_unique<SettingsListBlackController>("chatblack"), "chat");
    ASSERT_TRUE(waitUntil([&] { return !chat->pagingState().isFirstLoad && !chat->isLoading(); }));
    EXPECT_EQ(chat->releaseText(), "解除屏蔽");
    SettingsListBlackPage page(black);
    page.resize(420, 760);
    page.show();
    ASSERT_TRUE(waitUntil([&] { return page.findChildren<QWidget*>("blockedMemberRow").size() >= 10; }));
    shoot(&page, "settings_black_list.png");
    const QString first = black->pagingState().dataList.first().mbr_id.value_or("");
    // The size before the changes below, from which the expected size at the end is worked out.
    const qsizetype chatCount = chat->pagingState().dataList.size();
    await(black->doRemoveBlack(first, "black"));
    EXPECT_TRUE(toastTexts().contains("操作成功"));
    // After the release the list starts over with its first page. Twelve of the thirteen members
    // are left, so ten are shown, and the first one is somebody else.
    ASSERT_TRUE(waitUntil([&] {
        return !black->isLoading() && black->pagingState().dataList.size() == 10 &&
               black->pagingState().dataList.first().mbr_id.value_or("") != first;
    }));
    // Blocking someone elsewhere refreshes the lists too.
    await(accountSettingsApi().doAddBlack("20450", "chatblack"));
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::painterAddBlack, QStringLiteral("1")));
    ASSERT_TRUE(waitUntil([&] {
        // value(0) gives an empty member while the list has no entries, so the condition can be
        // asked at any time during the reload.
        return !chat->isLoading() && chat->pagingState().dataList.value(0).mbr_id.value_or("") == "20450";
    }));
    // One more than before, but no more than the ten of a first page. The type is given because
    // the two arguments of min would otherwise differ.
    EXPECT_EQ(chat->pagingState().dataList.size(), std::min<qsizetype>(chatCount + 1, 10));
}

// ---- real name ---------------------------------------------------------------------------------------

TEST_F(SettingsPages, TheRealNameChecksRefuseBeforeSendingAndNoNumberReachesTheLog) {
    // The name is checked before the number, and "null" counts as empty. The last four numbers
    // each change one place of 11010519491231002X, the number that is accepted further down.
    const struct {
        const char* name;
        const char* number;
        const char* toast;
    } cases[] = {
        {"", "11010519491231002X", "请输入姓名"},
        {"null", "11010519491231002X", "请输入姓名"},
        {"林晓", "", "请输入身份证号"},
        {"林晓", "11010519491231002", "身份证号不符"},  // 17 characters
        {"林晓", "11010519491231002x", "身份证号不符"}, // a small x
        {"林晓", "10010519491231002X", "身份证号不符"}, // province 10
        {"林晓", "110105194912310021", "身份证号不符"}, // a wrong check character
    };
    // The capture starts before the first attempt, so the lines written during the refused ones
    // are searched too.
    LogCapture log;
    for (const auto& t : cases) {
        feedback.toasts.clear();
        SettingBindingIdAuthController c;
        c.setName(t.name);
        c.setNumber(t.number);
        await(c.doVerifyCard());
        EXPECT_EQ(toastTexts(), QStringList{t.toast}) << t.number;
    }
    EXPECT_TRUE(service.requestsFor("ID2METAVERIFY").isEmpty());

    // Two quick taps send one verification, of the pair as typed.
    feedback.toasts.clear();
    // A new controller for the accepted pair. This time the texts come from the page's fields and
    // the sending from its button.
    SettingBindingIdAuthController c;
    SettingBindingIdAuthPage page(&c);
    page.nameField()->setText("欧阳林晓晓晓晓晓");
    page.numberField()->setText("11010519491231002X");
    shoot(&page, "settings_real_name.png");
    page.submitButton()->click();
    // The second click comes while the first verification is still running, and must not start
    // another.
    page.submitButton()->click();
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains("绑定成功"); }));
    EXPECT_EQ(toastTexts(), QStringList{"绑定成功"}) << "no binding page open: nothing else";
    EXPECT_EQ(feedback.loadings, QStringList{"验证中..."});
    ASSERT_EQ(service.requestsFor("ID2METAVERIFY").size(), 1);
    const QString sent = QString::fromUtf8(json::write(service.requestsFor("ID2METAVERIFY").first()));
    EXPECT_TRUE(sent.contains("欧阳林晓晓晓晓晓"));
    // The controller is free again afterwards, so a later attempt would not be held back by this
    // one.
    EXPECT_EQ(c.busy(), "0");
    for (const QString& line : log.lines()) {
        // Looks for the first 17 characters, so a line is caught whether the last one is written
        // large, small or not at all.
        EXPECT_FALSE(line.contains("11010519491231002")) << line.toStdString();
    }
    const auto self = await(accountApi().getMemberSelf());
    ASSERT_TRUE(self.has_value());
    // The service has marked the member as verified, not just the page.
    EXPECT_EQ(self->IsRealVerification.value_or(""), "1");
}

// ---- automatic replies ------------------------------------------------------------------------------

TEST_F(SettingsPages, AReplySwitchShowsItsLinkOnlyOnceTheServerTookItAndTheGoodsLinkAsksForMembership) {
    // Both replies are off and there is no membership. The page is made after these edits, so it
    // starts without any link.
    ZorvConfig::editProfile([&](LocalMemberEntity& edited) { edited.IsOffAutoReply = QStringLiteral("0"); });
    ZorvConfig::editProfile([&](LocalMemberEntity& edited) { edited.IsAutoReply = QStringLiteral("0"); });
    ZorvConfig::editProfile([&](LocalMemberEntity& edited) { edited.vipState = QStringLiteral("0"); });
    AutoReplyView page;
    page.resize(420, 760);
    page.show();
    EXPECT_TRUE(page.findChildren<QWidget*>("manageLink").isEmpty());
    service.fault({{"command", "SETOFFAUTOREPLY"}, {"body", R"({"Result":-1,"Message":"设置失败"})"}});
    await(page.switches()->toggleOffline());
    // After the refusal neither the switch nor the stored profile may have moved, so the link
    // stays hidden too.
    EXPECT_EQ(page.switches()->isOffAutoReply(), "0");
    EXPECT_EQ(ZorvConfig::profile()->IsOffAutoReply.value_or(""), "0");
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains("设置失败"); }));
    await(page.switches()->toggleOffline());
    await(page.switches()->toggleGoods());
    EXPECT_EQ(ZorvConfig::profile()->IsOffAutoReply.value_or(""), "1");
    EXPECT_EQ(ZorvConfig::profile()->IsAutoReply.value_or(""), "1");
    // One link for each of the two switches that the service has now taken.
    ASSERT_TRUE(waitUntil([&] { return page.findChildren<QWidget*>("manageLink").size() == 2; }));
    shoot(&page, "settings_auto_reply.png");
    // Without membership the page asks first, and its confirm button leads to the recharge page
    // and not to the replies.
    page.manageGoodsReplies();
    ConfirmDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = page.window()->findChild<ConfirmDialog*>()) != nullptr; }));
    dialog->bar()->confirmButton()->click();
    EXPECT_EQ(routes.routes.value(0), "/member_recharge");
    // The same call with membership goes straight on. The route list still holds the recharge page
    // at place 0, so the new route is at place 1.
    ZorvConfig::editProfile([&](LocalMemberEntity& edited) { edited.vipState = QStringLiteral("1"); });
    page.manageGoodsReplies();
    EXPECT_EQ(routes.routes.value(1), "/settings/autoreply/manage");
    const auto self = await(accountApi().getMemberSelf());
    ASSERT_TRUE(self.has_value());
    EXPECT_EQ(self->IsAutoReply.value_or(""), "1");
}

TEST_F(SettingsPages, TheOfflineReplyLoadsRefusesAnEmptyTextAndClosesAfterASave) {
    // The controller loads the saved reply as soon as it is put into the container. The page is
    // made after that, so its field starts with the text.
    auto* logic = di().put(std::make_unique<ManageGoodsReplyLogic>());
    ASSERT_TRUE(waitUntil([&] { return logic->loaded(); }));
    ManageGoodsReplyView page(logic);
    EXPECT_EQ(page.field()->toPlainText(), "您好，我暂时不在，稍后回复您。");
    shoot(&page, "settings_offline_reply.png");
    // One character over the limit of 500. Each 字 is a single UTF-16 unit, so size() gives the
    // number of characters.
    page.field()->setPlainText(QString(501, QChar(u'字')));
    EXPECT_EQ(page.field()->toPlainText().size(), 500);
    // Emptying the field must reach the controller, since saveChatReply works on the text the
    // controller holds.
    page.field()->clear();
    await(logic->saveChatReply());
    EXPECT_EQ(toastTexts(), QStringList{"输入不能为空"});
    EXPECT_TRUE(service.requestsFor("SAVECHATREPLY").isEmpty());
    page.field()->setPlainText("稍后回复");
    await(logic->saveChatReply());
    EXPECT_TRUE(toastTexts().contains("设置自动回复成功"));
    // One back and nothing else: the refused attempt before it did not close the page.
    EXPECT_EQ(routes.routes, QStringList{"back"});
    EXPECT_EQ(await(accountSettingsApi().getChatReply()).value_or(""), "稍后回复");
}

TEST_F(SettingsPages, TheOfflineReplyIsEditedWithoutTheMarksThatWouldReverseIt) {
    // Saved so from another device: every embedding, override and isolate around the words.
    const QString saved = QString::fromUtf16(u"\u202E星野\u202A工作\u202C室\u2066稍后\u2069回复\u2067\u2068");
    // An unanswered save counts as failed here, because the rest of the test depends on the
    // service holding the marked text.
    ASSERT_TRUE(await(accountSettingsApi().saveChatReply(saved)).value_or(false));
    auto* logic = di().put(std::make_unique<ManageGoodsReplyLogic>());
    ASSERT_TRUE(waitUntil([&] { return logic->loaded(); }));
    ManageGoodsReplyView page(logic);
    // The words come through in their order and the seven marks are gone. Field and controller are
    // both checked, since each holds the text.
    EXPECT_EQ(page.field()->toPlainText(), "星野工作室稍后回复");
    EXPECT_EQ(logic->text(), "星野工作室稍后回复");
}

// ---- binding -----------------------------------------------------------------------------------------

// A WeChat that answers every request with true and lets the test send its authorisations.
class SettingsWeChat final : public AccountBindingBridge {
public:
    // True means that the request was started, not that it was granted; the answer comes later
    // through weChatAuthorized. The state is kept because a test has to send it back to be
    // recognised.
    QCoro::Task<bool> requestWeChatAuth(QString scope, QString state) override {
        scopes << scope;
        states << state;
        co_return true;
    }
    // Alipay is neither installed nor able to answer here, so nothing in these tests can bind it
    // through the bridge.
    QCoro::Task<bool> isAlipayInstalled() override { co_return false; }
    QCoro::Task<QVariantMap> alipayAuth(QString) override { co_return QVariantMap(); }
    QStringList scopes;
    QStringList states;
};

TEST(SettingsBindingMask, TheFirstRunOfFourDigitsFromTheFourthIsHidden) {
    // The first three characters are kept whatever they are, and the next run of four digits is
    // hidden. For "+8613800000000" these are "+86" and "1380", which leaves "+86****0000000". Too
    // few digits after the third place, or digits split by dashes, leave the text unchanged.
    const struct {
        const char* phone;
        const char* shown;
    } cases[] = {
        {"13800000000", "138****0000"},
        {"+8613800000000", "+86****0000000"},
        {"138", "138"},
        {"138-12-3", "138-12-3"},
        {"1381234", "138****"},
        {"", ""},
    };
    for (const auto& t : cases)
        EXPECT_EQ(SettingBindingLogic::maskPhone(t.phone), t.shown) << t.phone;
}

TEST_F(SettingsPages, TheBindingPageShowsTheStateAndBindsWeChatOnlyByAnAnswerToItsOwnRequest) {
    // The bridge goes into the container before the controller, which must find this one when it
    // is made.
    auto* weChat =
        static_cast<SettingsWeChat*>(di().put<AccountBindingBridge>(std::make_unique<SettingsWeChat>()));
    auto* c = static_cast<SettingBindingLogic*>(
        di().put<SettingBindingController>(std::make_unique<SettingBindingLogic>()));
    ASSERT_TRUE(waitUntil([&] { return c->member().has_value(); }));
    // The shown number is the demo member's 13800000000 with its middle hidden.
    EXPECT_EQ(c->maskedPhone(), "138****0000");
    EXPECT_EQ(c->methods(), (QStringList{"手机", "邮箱"}));
    EXPECT_EQ(c->method(), "手机");
    EXPECT_TRUE(c->alipayBound());
    EXPECT_FALSE(c->weChatBound());
    SettingBindingPage page(c);
    shoot(&page, "settings_binding.png");

    c->bindAli();
    // Binding Alipay on the desktop ends in a hint, and no authorisation is begun.
    EXPECT_EQ(toastTexts(), QStringList{"桌面端暂不支持支付宝授权，请在手机上完成绑定"});

    await(c->bindWx());
    ASSERT_EQ(weChat->states.size(), 1);
    EXPECT_EQ(weChat->scopes.value(0), "snsapi_userinfo");
    // The first answer has a code but another state; the second has the right state but no code,
    // as when the member cancels. Neither may bind the account.
    Q_EMIT weChat->weChatAuthorized("code-1", "another-state");
    Q_EMIT weChat->weChatAuthorized("", weChat->states.first());
    QCoreApplication::processEvents();
    EXPECT_TRUE(service.requestsFor("BINDWXOPENID").isEmpty())
        << "another page's answer and a cancel bind nothing";
    // The code and the state of the page's own request together are what binds the account.
    Q_EMIT weChat->weChatAuthorized("code-2", weChat->states.first());
    ASSERT_TRUE(waitUntil([&] { return c->weChatBound(); }));
    EXPECT_EQ(service.requestsFor("BINDWXOPENID").size(), 1);
    EXPECT_TRUE(toastTexts().contains("绑定成功"));

    // Unbound again, as the unbinding page's command does.
    await(accountSettingsApi().cancelBindWx());
    // The command was sent past the page, so the controller has to read the member again to learn
    // of it.
    await(c->pullData());
    EXPECT_FALSE(c->weChatBound());
}

TEST_F(SettingsPages, AVerificationSendsOneCodeAndAPassedCheckLeadsToTheBindingRoute) {
    auto* c = static_cast<SettingBindingLogic*>(
        di().put<SettingBindingController>(std::make_unique<SettingBindingLogic>()));
    ASSERT_TRUE(waitUntil([&] { return c->member().has_value(); }));
    await(c->doSend("手机"));
    EXPECT_TRUE(toastTexts().contains("验证码已发送"));
    // The page shows the number masked, so this checks that the mask stays on the screen and does
    // not get into the request.
    const QString sent = QString::fromUtf8(json::write(service.requestsFor("MZSMS").value(0)));
    EXPECT_TRUE(sent.contains("13800000000")) << "the code goes to the number in full";
    // The code is taken from the service's state, under the number it was sent to.
    const QString code = service.control("/_test/state")
                             .toMap()
                             .value("account_codes")
                             .toMap()
                             .value("13800000000")
                             .toString();
    c->doCheckNext(code, "toBindEmail");
    // The check runs on after the call returns, so the route is awaited. The step name passed
    // above decides which binding page follows.
    ASSERT_TRUE(waitUntil([&] { return !routes.routes.isEmpty(); }));
    EXPECT_EQ(routes.routes.value(0), "/login/forget?type=email&from=bind");
}

} // namespace
