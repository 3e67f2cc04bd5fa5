/*
 * Exercises the desktop tray and the chat notifications with fakes that record what they are told
 * and let a test fire the callbacks a user would trigger. The fixture registers the fakes in the
 * dependency container, where tray().init() picks them up and attaches its handlers. Chat and
 * unread events enter through EventBusUtils and are given time to arrive by deliver(); the delayed
 * tooltip also needs the manual timers moved forward. The tray, the container and the local
 * storage are shared by the whole process, so the fixture sets them up and takes them down around
 * each test.
 */
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/desktop/tray/desktop_tray.h"
#include "kavri_app/desktop/tray/tray_services.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/manager/desktop/desktop_prefs.h"
#include "kavri_app/pages/home/message/index/message_index_controller.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/demo_member.h"
#include "support/local_service_fixture.h"
#include "support/log_capture.h"
#include "support/route_log.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Keeps the last icon, tooltip and menu it was given. toolTipUpdates counts calls even when the
// text stays the same, so a test can tell one update from several. The click callbacks are
// inherited; the tray fills them in during init().
class FakeTrayIcon final : public TrayIconService {
public:
    bool available = true;
    QString icon, toolTip;
    QList<TrayMenuItem> menu;
    int toolTipUpdates = 0;
    bool shown = false;
    bool isAvailable() const override { return available; }
    void setIcon(const QString& path) override { icon = path; }
    void setToolTip(const QString& text) override {
        toolTip = text;
        ++toolTipUpdates;
    }
    void setMenu(const QList<TrayMenuItem>& items) override { menu = items; }
    void show() override { shown = true; }
    void remove() override { shown = false; }
};

// Stores each notification together with its click callback, so a test can check the text first
// and perform the click later.
class FakeNotifications final : public NotificationService {
public:
    struct Shown {
        QString title, body;
        std::function<void()> onClick;
    };
    QList<Shown> shown;
    bool setup(const QString&) override { return true; }
    void show(const QString& title, const QString& body, std::function<void()> onClick) override {
        shown << Shown{title, body, std::move(onClick)};
    }
};

// Starts visible, focused and not minimized, which is the state in which chat messages raise no
// notification. Each call changes just its own flag: show() leaves minimized alone, so a window
// that was minimized comes back only if restore() was called too.
class FakeTrayWindow final : public TrayWindow {
public:
    bool visible = true, minimized = false, active = true, prevent = false, destroyed = false;
    bool isVisible() const override { return visible; }
    bool isMinimized() const override { return minimized; }
    bool isActive() const override { return active; }
    void show() override { visible = true; }
    void hide() override { visible = false; }
    void restore() override { minimized = false; }
    void focus() override { active = true; }
    void setPreventClose(bool p) override { prevent = p; }
    void destroy() override { destroyed = true; }
    // What the system's close button does.
    void requestClose() {
        // With interception on and a handler attached, the decision is left to the handler and the
        // window survives unless that handler destroys it. In the other cases the close goes
        // through at once.
        if (prevent && onCloseRequest)
            onCloseRequest();
        else
            destroyed = true;
    }
};

class Tray : public ::testing::Test {
protected:
    // Storage comes first because the tray reads and writes preferences, such as whether the hint
    // was shown. The fakes must be registered before init() looks for them.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        await(LocalStorage::init(dir.filePath("preferences.json")));
        di().putRef<TrayIconService>(&icon, {}, true);
        di().putRef<NotificationService>(&notes, {}, true);
        di().putRef<TrayWindow>(&window, {}, true);
        di().putRef<Scheduler>(&timers, {}, true);
        DesktopNotifier::resetForTests();
        DesktopTray::resetForTests();
        // These hooks are set after resetForTests(), which puts the default unread count back and
        // would drop them.
        tray().unreadCount = [this] { return unread; };
        tray().myUid = [] { return std::optional<QString>(QStringLiteral("100")); };
        // Replaces ending the process with noting the code. exitCode starts at -1, so that value
        // means a forced exit was not requested.
        tray().forceExit = [this](int code) { exitCode = code; };
    }
    // Runs while the fakes still exist. The tray is disposed before the container is emptied, and
    // the container lets go of its pointers before the fixture's members are destroyed.
    void TearDown() override {
        tray().dispose();
        DesktopNotifier::resetForTests();
        di().reset();
        LocalStorage::close();
    }
    static DesktopTray& tray() { return DesktopTray::instance(); }
    void deliver() {
        // Several passes are made because a handler run in one pass may post further events that
        // are handled in the next.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    QTemporaryDir dir;
    FakeTrayIcon icon;
    FakeNotifications notes;
    FakeTrayWindow window;
    ManualScheduler timers;
    int unread = 0;
    int exitCode = -1;
};

TEST_F(Tray, InitSetsTheMenuAndTooltipAndTheFirstCloseHidesWithTheHintOnce) {
    tray().init();
    ASSERT_TRUE(tray().initialised());
    EXPECT_TRUE(icon.shown);
    ASSERT_EQ(icon.menu.size(), 3);
    EXPECT_EQ(icon.menu[0].key, "show");
    EXPECT_EQ(icon.menu[0].label, "打开主界面");
    EXPECT_TRUE(icon.menu[1].key.isEmpty());
    EXPECT_EQ(icon.menu[2].label, "退出");
    EXPECT_EQ(icon.toolTip, "墨舟");
    EXPECT_TRUE(window.prevent);

    // The hide comes from the tray's close handler: init() switched interception on, so the fake
    // window does not destroy itself.
    window.requestClose();
    EXPECT_FALSE(window.visible);
    EXPECT_FALSE(window.destroyed);
    EXPECT_TRUE(tray().hiddenInTray());
    ASSERT_EQ(notes.shown.size(), 1);
    EXPECT_EQ(notes.shown[0].title, "墨舟还在后台运行");
    EXPECT_EQ(notes.shown[0].body, "已最小化到托盘：右键托盘图标可退出，左键可重新打开");

    icon.onLeftClick();
    EXPECT_TRUE(window.visible);
    EXPECT_FALSE(tray().hiddenInTray());
    // The second close hides the window again but adds no notification, because the first one
    // recorded the hint as shown in the preferences.
    window.requestClose();
    EXPECT_FALSE(window.visible);
    EXPECT_EQ(notes.shown.size(), 1); // the hint only once
    EXPECT_TRUE(DesktopPrefs::trayHintShown());

    icon.onMenuItem("show");
    EXPECT_TRUE(window.visible);
}

// Leaving through the menu has to lift the interception as well, or the window's close would just
// hide it again. The tray is disposed on the way, which removes the icon.
TEST_F(Tray, QuitFromTheMenuEndsDespiteTheInterceptionAndAfterDisposeCloseEnds) {
    tray().init();
    icon.onMenuItem("exit");
    EXPECT_TRUE(window.destroyed);
    EXPECT_FALSE(window.prevent);
    EXPECT_FALSE(tray().initialised());
    EXPECT_FALSE(icon.shown);
    // Still the starting value: destroying the window was enough here and the forced exit was not
    // used.
    EXPECT_EQ(exitCode, -1);

    // A fresh window shows that dispose() undoes what init() did. If interception stayed on, the
    // close request would go to the tray's handler instead of ending the window.
    FakeTrayWindow second;
    di().putRef<TrayWindow>(&second, {}, true);
    tray().init();
    tray().dispose();
    second.requestClose();
    EXPECT_TRUE(second.destroyed);
}

TEST_F(Tray, TenUnreadEventsGiveOneTooltipUpdateAfterTheLast) {
    tray().init();
    // init() has already set the tooltip, so the updates are counted from here.
    const int before = icon.toolTipUpdates;
    unread = 3;
    for (int i = 0; i < 10; ++i) {
        EventBusUtils::instance().emit(EventbusEntity::of(EventKind::messageListRefresh));
        deliver();
        timers.advance(10);
    }
    EXPECT_EQ(icon.toolTipUpdates, before);
    // The loop moved the clock 10 ms past the last event, so the rest of the delay is
    // kUnreadDelayMs - 10. The update arrives exactly then, measured from the last event and not
    // from the first.
    timers.advance(DesktopTray::kUnreadDelayMs - 10);
    EXPECT_EQ(icon.toolTipUpdates, before + 1);
    EXPECT_EQ(icon.toolTip, "墨舟 - 3 条新消息");
    EXPECT_EQ(DesktopTray::toolTipFor(0), "墨舟");
}

// When no tray is available, init() logs the failure and leaves interception off. Otherwise
// closing would hide the window with no icon to bring it back.
TEST_F(Tray, WithoutATrayTheWindowKeepsClosingNormally) {
    icon.available = false;
    LogCapture log;
    tray().init();
    EXPECT_FALSE(tray().initialised());
    EXPECT_TRUE(log.contains("托盘初始化失败: "));
    window.requestClose();
    EXPECT_TRUE(window.destroyed);
}

TEST_F(Tray, AReaderProcessHasNoTray) {
    // The flag is static and outlives the fixture, so it is put back before other tests run.
    DesktopTray::readerProcess = true;
    tray().init();
    DesktopTray::readerProcess = false;
    EXPECT_FALSE(tray().initialised());
    EXPECT_FALSE(icon.shown);
}

TEST_F(Tray, TheIconFileIsCopiedOnceIntoTheDataFolder) {
    QFile source(dir.filePath("source.ico"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("ICONBYTES");
    source.close();
    const QString folder = dir.filePath("support");
    // The target folder does not exist yet, so resolving the path also has to create it. The 9
    // bytes checked below are the length of "ICONBYTES".
    const auto path = DesktopTray::resolveIconPath(folder, source.fileName());
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, folder + "/tray_icon.ico");
    EXPECT_EQ(QFile(*path).size(), 9);
    LogCapture log;
    // A missing source gives no path, even though the earlier copy still lies in the same folder.
    EXPECT_FALSE(DesktopTray::resolveIconPath(folder, dir.filePath("missing.ico")));
    EXPECT_TRUE(log.contains("托盘图标不可用（用系统默认图标）: "));
}

TEST(ProgramIcon, TheTrayAndWindowIconCarriesEverySizeFrom16To256) {
    QImageReader reader(QStringLiteral(":/assets/images/app_icon.ico"));
    ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
    QList<int> sides;
    for (int i = 0; i < reader.imageCount(); ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), image.height());
        EXPECT_TRUE(image.hasAlphaChannel());
        sides << image.width();
    }
    // Sorted because the order of the images inside the icon file does not matter, just that each
    // side length occurs once.
    std::sort(sides.begin(), sides.end());
    EXPECT_EQ(sides, (QList<int>{16, 24, 32, 48, 64, 128, 256}));
}

TEST_F(Tray, IncomingChatNotifiesOnlyWhenTheWindowIsNotInFront) {
    tray().init();
    // Of the three entries just the first qualifies for uid 100: the second carries IsUndo "1" and
    // the third is addressed to 200.
    const QString batch = R"({"Data":{"lists":[
        {"to":"100","mbr_id":"10002","mbr_FirstName":"小雨","type":"text","content":"第一条","IsUndo":"0"},
        {"to":"100","mbr_FirstName":"小雨","type":"text","content":"撤回了","IsUndo":"1"},
        {"to":"200","mbr_FirstName":"别人","type":"text","content":"不是给我的"}]}})";
    notes.shown.clear();
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::chatNewMessage, batch));
    deliver();
    EXPECT_TRUE(notes.shown.isEmpty()); // visible, focused

    window.minimized = true;
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::chatNewMessage, batch));
    deliver();
    ASSERT_EQ(notes.shown.size(), 1);
    EXPECT_EQ(notes.shown[0].title, "小雨");
    EXPECT_EQ(notes.shown[0].body, "第一条");
    // The route log takes the place of Navigation before the click, because the click both
    // restores the window and navigates. The uid comes from mbr_id, and the name is
    // percent-encoded as UTF-8, three bytes for each of its two characters.
    RouteLog routes;
    di().putRef<Navigation>(&routes, {}, true);
    notes.shown[0].onClick();
    EXPECT_FALSE(window.minimized);
    // The click opens that conversation.
    EXPECT_EQ(routes.routes, QStringList{"/message/chat?uid=10002&pName=%E5%B0%8F%E9%9B%A8"});

    // The window is now out of front, so the unchanged count is due to the recipient: nothing in
    // this batch is for uid 100.
    window.active = false;
    const QString others = R"({"Data":{"lists":[{"to":"200","content":"x"}]}})";
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::chatNewMessage, others));
    deliver();
    EXPECT_EQ(notes.shown.size(), 1);
    LogCapture log;
    // Unreadable JSON is logged and dropped, so a bad message does not escape from the event
    // handler.
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::chatNewMessage, "{broken"));
    deliver();
    EXPECT_TRUE(log.contains("解析新消息失败: "));
}

TEST(Notifier, PreviewsAsATable) {
    // One character over the limit of 60: the preview keeps 60 and adds an ellipsis, while a text
    // of exactly 60 stays whole. Surrounding blanks are trimmed before the type label is put in
    // front, and text made of blanks alone falls back to a general label.
    const QString sixtyOne = QString(61, QChar(u'字'));
    struct Case {
        const char* type;
        QString content;
        QString preview;
    };
    const Case cases[] = {
        {"image", "", "[图片]"},
        {"image", " 看这个 ", "[图片] 看这个"},
        {"audio", "x", "[语音]"},
        {"video", "", "[视频]"},
        {"file", "报告.pdf", "[文件] 报告.pdf"},
        {"file", "", "[文件]"},
        {"text", "  ", "[新消息]"},
        {"text", ":smile: 你好", "[表情] 你好"},
        {"text", ":a::b:", "[表情][表情]"},
        {"text", sixtyOne, QString(60, QChar(u'字')) + "…"},
        {"text", QString(60, QChar(u'字')), QString(60, QChar(u'字'))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopNotifier::preview({{"type", c.type}, {"content", c.content}}), c.preview) << c.type;
    // Valid JSON of the wrong shape, a string where the list belongs or an array at the top,
    // yields no choice instead of an error.
    EXPECT_FALSE(DesktopNotifier::choose(R"({"Data":{"lists":"no"}})", "1"));
    EXPECT_FALSE(DesktopNotifier::choose(R"([1])", "1"));
}

} // namespace

// The default count is the message centre's "newMessNum" as the home route's binding makes it;
// the tooltip follows the counters' answer, and without a number the chat store's total counts.
TEST_F(Tray, TheTooltipFollowsTheMessageCentresNewMessageCount) {
    LocalService service;
    ASSERT_TRUE(service.isRunning());
    service.exportAddresses();
    // Drops the fixture's unreadCount hook, so the tray counts through its default source, which
    // is what this test is about.
    DesktopTray::resetForTests();
    // Signed in with a session: a request without one is answered "请登录", whose sign-out
    // would outlast the test.
    signInDemoMember();
    PageRegistry::instance().binding(BindingName::MessageIndexBinding)(RouteInfo{});
    auto* index = di().find<MessageIndexController>();
    ASSERT_NE(index, nullptr);
    tray().init();
    ASSERT_TRUE(waitUntil([&] { return icon.toolTip == "墨舟 - 4 条新消息"; }));
    // The service's unread count turns unreadable.
    QVariantMap raw =
        await(ApiService::instance().call<QVariant>("MSGFLAG", {{"System", "windows"}}))->toMap();
    // A real answer is altered in one field, so everything else stays as the controller expects.
    // The text "null" is not a number, which sends the count to the chat store; its total is 0
    // here, hence the plain tooltip.
    raw.insert("newMessNum", "null");
    service.answerOnce("MSGFLAG", raw);
    await(index->pullData());
    // Applies the count immediately, without the delay that follows an unread event.
    tray().refreshUnread();
    EXPECT_EQ(icon.toolTip, "墨舟");
    // The local service ends with this function, before TearDown() empties the container, so the
    // controller is removed first. TearDown() does not reset ZorvConfig, so that happens here too.
    di().remove<MessageIndexController>();
    ZorvConfig::resetForTest();
}
