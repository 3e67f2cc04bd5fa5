#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/url_launcher.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/intercept_page.h"
#include "kavri_app/utils/other_utils.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/uni_links_service.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "support/log_capture.h"
#include "support/scoped_env.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

using namespace kavri;

namespace {

// Records navigation; knows a route when its path is in `known`.
class FakeNavigation final : public Navigation {
public:
    // Routes are listed without their query. A path missing from here makes toNamed return false
    // and record nothing, which is how an unknown page is played.
    QStringList known{
        "/dynamic/detail",     "/activities/portfolio",      "/portfolio/detail",   "/painter/detail",
        "/chowk/goods/detail", "/factory/products/details",  "/mine/orders/detail", "/mine/orders/ship",
        "/message/review",     "/chowk/crowdfunding/detail", "/activities/detail",  "/home"};
    // Plain entries come from toNamed and offNamed; "all " and "until " mark the other two calls,
    // so one list shows both the order and the kind of navigation.
    QStringList opened;
    // Does not line up with opened by index once until has been called, because that call adds no
    // arguments.
    QList<QVariantMap> arguments;
    // Opening a page does not change this list. A test that needs another page on top has to set
    // it, and the last entry is the current route.
    QStringList stackNames{"/home"};
    bool toNamed(const QString& name, const QVariantMap& args, RouteResult) override {
        // Cuts the query off before the lookup, so "/painter/detail?id=9" is found as
        // "/painter/detail".
        if (!known.contains(name.section('?', 0, 0)))
            return false;
        opened << name;
        arguments << args;
        return true;
    }
    bool offNamed(const QString& name, const QVariantMap& args) override { return toNamed(name, args, {}); }
    // Unlike toNamed, this accepts any route without looking it up.
    bool offAllNamed(const QString& name, const QVariantMap& args) override {
        opened << "all " + name;
        arguments << args;
        return true;
    }
    void back(const QVariant&) override {}
    void until(const QString& name) override { opened << "until " + name; }
    QString currentRoute() const override { return stackNames.last(); }
    QStringList stack() const override { return stackNames; }
};

class FakeLauncher final : public UrlLauncher {
public:
    QStringList installed; // schemes an app is "installed" for
    QStringList launched;
    // Web links can always be launched. Any other scheme counts as launchable only while a test
    // lists it as installed.
    bool canLaunch(const QString& url) const override {
        const QString scheme = url.section(':', 0, 0);
        return scheme == "http" || scheme == "https" || installed.contains(scheme);
    }
    // Succeeds for any address without asking canLaunch, so a link that must stay closed has to be
    // stopped before it gets here.
    bool launch(const QString& url) override {
        launched << url;
        return true;
    }
};

// Holds the doubles as members and registers them by address. The destructor body runs before
// members are destroyed, so the container is emptied while they still exist.
class LinksTest : public ::testing::Test {
protected:
    LinksTest() {
        di().putRef<Navigation>(&nav, {}, true);
        di().putRef<UrlLauncher>(&launcher, {}, true);
        di().putRef<Clock>(&clock, {}, true);
        // Links received or a handler started by an earlier test would otherwise carry over into
        // this one.
        UniLinksService::instance().resetForTest();
    }
    ~LinksTest() override {
        UniLinksService::instance().resetForTest();
        di().reset();
    }
    FakeNavigation nav;
    FakeLauncher launcher;
    // This value appears as timeTag in the expected routes.
    ManualClock clock{1700000000123};
};

} // namespace

TEST_F(LinksTest, DeepLinkPathsOpenTheirRoutes) {
    struct Case {
        const char* link;
        const char* route; // "" when nothing opens
    };
    // The name in path picks the route and the name of its id parameter: activitieDetail passes
    // the id as pid. A missing id is not always refused: factoryDetail then sends an empty id, and
    // gamesDetail sends the word "null".
    const Case cases[] = {
        {"kavri://open?path=dynamicDetail&id=42", "/dynamic/detail?id=42&timeTag=1700000000123"},
        {"kavri://open?path=activitieDetail&id=7", "/activities/portfolio?pid=7&timeTag=1700000000123"},
        {"kavri://open?path=portfolioDetail&id=p_1", "/portfolio/detail?id=p_1&timeTag=1700000000123"},
        {"kavri://open?path=painterDetail&id=9", "/painter/detail?id=9&timeTag=1700000000123"},
        {"kavri://open?path=goodsDetail&id=G-1", "/chowk/goods/detail?id=G-1&timeTag=1700000000123"},
        {"kavri://open?path=factoryDetail", "/factory/products/details?id="},
        {"kavri://open?path=buyOrdersDetail&id=5", "/mine/orders/detail?id=5"},
        {"kavri://open?path=shipOrdersDetail&id=5", "/mine/orders/ship?id=5"},
        {"kavri://open?path=remineList", "/message/review?index=0"},
        {"kavri://open?path=atmineList", "/message/review?index=1"},
        {"kavri://open?path=gamesDetail", "/activities/detail?apid=null&timeTag=1700000000123"},
        {"kavri://open?path=unknownThing&id=1", ""},
        {"kavri://open?path=", ""},
        {"kavri://open", ""},
        // An id that would smuggle a parameter or a path is refused outright.
        {"kavri://open?path=dynamicDetail&id=1%26timeTag%3Devil", ""},
        {"kavri://open?path=goodsDetail&id=..%2Fsettings", ""},
    };
    for (const Case& c : cases) {
        // Emptied for each row, so a link that opens nothing can't pass or fail on the previous
        // row's route.
        nav.opened.clear();
        UniLinksService::uniLinkHandler(QUrl(c.link));
        // Tests the first character: an empty text starts with its terminator, which marks the
        // rows where nothing may open.
        if (*c.route)
            EXPECT_EQ(nav.opened, QStringList{c.route}) << c.link;
        else
            EXPECT_TRUE(nav.opened.isEmpty()) << c.link << " opened " << nav.opened.join(',').toStdString();
    }
}

TEST_F(LinksTest, CrowdfundingTravelsAsArgumentsAndTheFaceCheckAsAnEvent) {
    UniLinksService::uniLinkHandler(QUrl("kavri://open?path=crowdsDetail&id=88"));
    // The route carries no query here; id and timeTag travel in the arguments instead.
    ASSERT_EQ(nav.opened, QStringList{"/chowk/crowdfunding/detail"});
    EXPECT_EQ(nav.arguments.first().value("id"), "88");
    EXPECT_EQ(nav.arguments.first().value("timeTag"), "1700000000123");

    QStringList events;
    QObject context;
    EventBusUtils::instance().on(
        &context, [&](const EventbusEntity& e) { events << nameOf(e.kind) + "/" + e.value.value_or(""); });
    // The two links differ only in msg. The first must raise no event and the second raises the
    // success event with value 1.
    UniLinksService::uniLinkHandler(
        QUrl("kavri://open?path=aliFaceAuth&msg=%E7%99%BB%E8%AE%B0%E5%A4%B1%E8%B4%A5"));
    UniLinksService::uniLinkHandler(
        QUrl("kavri://open?path=aliFaceAuth&msg=%E7%99%BB%E8%AE%B0%E6%88%90%E5%8A%9F"));
    ASSERT_TRUE(kavri::testing::waitUntil([&] { return !events.isEmpty(); }));
    // One more pass over pending events after the first has arrived, so an unwanted second one
    // would show up in the comparison.
    QCoreApplication::processEvents();
    EXPECT_EQ(events, QStringList{QStringLiteral("faceAuthSuccess/1")});
}

TEST_F(LinksTest, TheMessageLinkUsesTheHomeTabsWhenHomeIsThere) {
    // Plays the home page's tabs and records the calls, so their order can be checked: the page is
    // chosen first, then the message tab is tapped.
    struct Home final : MessageTabOpener {
        QStringList calls;
        void setCurPage(int i) override { calls << "page " + QString::number(i); }
        void tapMessageIndex() override { calls << "tap"; }
    };
    // With no tab opener registered there is no home page to reuse, so the whole stack is replaced
    // and the wanted tab goes along as toPage=2.
    UniLinksService::uniLinkHandler(QUrl("kavri://open?path=message"));
    EXPECT_EQ(nav.opened, QStringList{"all /home?toPage=2"});

    Home home;
    di().putRef<MessageTabOpener>(&home);
    nav.opened.clear();
    // Home now lies beneath a detail page, so the link goes back down to it instead of opening a
    // second one.
    nav.stackNames = {"/home", "/dynamic/detail"};
    UniLinksService::uniLinkHandler(QUrl("kavri://open?path=message"));
    EXPECT_EQ(nav.opened, QStringList{"until /home"});
    EXPECT_EQ(home.calls, (QStringList{"page 2", "tap"}));
    // The opener is a local object that dies at the end of this test, before the fixture empties
    // the container, so it has to be taken out here.
    di().remove<MessageTabOpener>();
}

TEST_F(LinksTest, LinksWaitForTheHandlerAndRunOnceHoweverOftenItStarts) {
    auto& links = UniLinksService::instance();
    // Arrives before a handler exists, so it is kept and opens nothing yet.
    links.receive("kavri://open?path=painterDetail&id=1");
    EXPECT_TRUE(nav.opened.isEmpty());
    UniLinksService::init();
    UniLinksService::init(); // every sign-in starts it again
    links.receive("kavri://open?path=painterDetail&id=2");
    // Two entries show both rules: the kept link is not replayed by the second start, and the
    // later link is not handled twice.
    EXPECT_EQ(nav.opened, (QStringList{"/painter/detail?id=1&timeTag=1700000000123",
                                       "/painter/detail?id=2&timeTag=1700000000123"}));
}

TEST_F(LinksTest, ASecondStartHandsItsLinkToTheRunningProgram) {
    auto& links = UniLinksService::instance();
    // A random part in the name keeps test runs on the same machine from meeting on one socket.
    const QString name = "kavri-links-test-" + QUuid::createUuid().toString(QUuid::Id128).left(12);
    {
        // A program already running under that name answers: this start must not listen.
        QLocalServer running;
        ASSERT_TRUE(running.listen(name));
        // A refusal tells the caller that another program holds the name, so its link should be
        // handed over instead.
        EXPECT_FALSE(links.listen(name));
    }
    ASSERT_TRUE(links.listen(name)); // the name is free again (its file is removed)
    UniLinksService::init();
    EXPECT_EQ(UniLinksService::linkFromArguments({"--x", "kavri://open?path=painterDetail&id=3"}),
              "kavri://open?path=painterDetail&id=3");
    EXPECT_TRUE(UniLinksService::linkFromArguments({"https://example.invalid/?path=x"}).isEmpty());
    // Only links of our own scheme are taken off the socket.
    EXPECT_TRUE(UniLinksService::handOver("javascript:alert(1)", name));
    // A true result means the text was delivered, not that it was accepted: the javascript link
    // before this one was delivered too and then ignored.
    EXPECT_TRUE(UniLinksService::handOver("kavri://open?path=painterDetail&id=3", name));
    EXPECT_TRUE(kavri::testing::waitUntil([&] { return !nav.opened.isEmpty(); }));
    // The refused text was sent first, so a single entry here also shows that it opened nothing.
    EXPECT_EQ(nav.opened, QStringList{"/painter/detail?id=3&timeTag=1700000000123"});
    links.stopListening();
    // With nobody listening the handover fails, which lets the caller tell that no running program
    // took the link.
    EXPECT_FALSE(UniLinksService::handOver("kavri://open?path=painterDetail&id=4", name));
}

// A second start without a link only asks the running program to show itself: it opens nothing.
// A link handed over shows the program as well.
TEST_F(LinksTest, ASecondStartWithoutALinkBringsTheRunningOneForward) {
    auto& links = UniLinksService::instance();
    const QString name = "kavri-links-test-" + QUuid::createUuid().toString(QUuid::Id128).left(12);
    ASSERT_TRUE(links.listen(name));
    UniLinksService::init();
    // The spy must be in place before the first handover, or that signal would go uncounted.
    QSignalSpy shown(&links, &UniLinksService::activationRequested);
    EXPECT_TRUE(UniLinksService::handOver(UniLinksService::kActivate, name));
    ASSERT_TRUE(kavri::testing::waitUntil([&] { return shown.size() == 1; }));
    EXPECT_TRUE(nav.opened.isEmpty());
    EXPECT_TRUE(UniLinksService::handOver("kavri://open?path=painterDetail&id=5", name));
    // The signal comes once per handover, whether or not it carries a link, so the count moves
    // from 1 to 2.
    ASSERT_TRUE(kavri::testing::waitUntil([&] { return shown.size() == 2; }));
    EXPECT_TRUE(kavri::testing::waitUntil([&] { return !nav.opened.isEmpty(); }));
    links.stopListening();
}

// The socket is the user's own: inside the private runtime folder whatever the environment's user
// name says (unset, or another user's), so a link never reaches another user's program.
TEST(LinkSocket, LiesInTheUsersOwnRuntimeFolder) {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    ASSERT_FALSE(runtime.isEmpty());
    const QString name = UniLinksService::defaultServerName();
    EXPECT_EQ(name, runtime + "/kavri-links");
    // Masks out the bits for reading by the group and for reading or writing by others; nothing
    // may remain of them.
    EXPECT_EQ(QFileInfo(runtime).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    // The name must stay the same whatever these variables say, so it can't be derived from them.
    for (const char* user : {"", "root", "someone-else"}) {
        kavri::testing::ScopedEnv u("USER", user);
        kavri::testing::ScopedEnv n("USERNAME", user);
        EXPECT_EQ(UniLinksService::defaultServerName(), name) << user;
    }
}

// Whatever folder the socket lies in, no other user can reach it: in a folder only its owner may
// enter the socket needs no access rules of its own; elsewhere it is made the owner's alone.
TEST(LinkSocket, NoOtherUserReachesItInAPrivateOrASharedFolder) {
    const QFileDevice::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // The first round uses a folder only its owner may enter, the second one that everybody may
    // list and enter but only the owner may write to.
    for (const bool privateFolder : {true, false}) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QFile::setPermissions(dir.path(),
                              privateFolder
                                  ? QFile::Permissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
                                  : QFile::Permissions(QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                                       QFile::ReadOther | QFile::ExeOther));
        const QString name = dir.filePath("kavri-links");
        auto& links = UniLinksService::instance();
        ASSERT_TRUE(links.listen(name)) << privateFolder;
        const bool folderKeepsOthersOut = !(QFileInfo(dir.path()).permissions() & others);
        const bool socketKeepsOthersOut = !(QFileInfo(name).permissions() & others);
        // Either barrier is enough: a closed folder makes the socket's own rules irrelevant, while
        // an open folder needs a closed socket.
        EXPECT_TRUE(folderKeepsOthersOut || socketKeepsOthersOut) << privateFolder;
        // Confirms that the permissions set above took effect; otherwise the shared case might
        // never really be tried.
        EXPECT_EQ(folderKeepsOthersOut, privateFolder);
        // The owner's later start reaches it.
        QLocalSocket probe;
        probe.connectToServer(name);
        EXPECT_TRUE(probe.waitForConnected(2000)) << privateFolder;
        // The same shared object listens again in the next round under another name, and this
        // round's folder is about to be deleted.
        links.stopListening();
    }
}

TEST(Versions, ComparedPartByPartAsIntegers) {
    // Equal versions are decided by the build number, 5 against 4.
    EXPECT_TRUE(OtherUtils::isUpgrade("1.2.0", "5", "1.2.0", "4"));
    EXPECT_TRUE(OtherUtils::isUpgrade("1.2", "5", "1.2.0", "5"));
    // Compared as numbers, 10 is above 9; compared as text, "1.10.0" would come before "1.9.0".
    EXPECT_TRUE(OtherUtils::isUpgrade("1.10.0", "1", "1.9.0", "1"));
    EXPECT_FALSE(OtherUtils::isUpgrade("1.2.0", "5", "1.2.0", "5"));
    EXPECT_FALSE(OtherUtils::isUpgrade("1.2.0", "4", "1.2.0", "5"));
    // A version part that is no number throws instead of returning false, so callers must be ready
    // for an Error.
    EXPECT_THROW(OtherUtils::isUpgrade("null", "null", "1.0.0", "1"), Error);
    EXPECT_THROW(OtherUtils::isUpgrade("", "1", "1.0.0", "1"), Error);
}

TEST_F(LinksTest, AdvertisementLinksGoToTheWebOutsideAppsOrKnownPages) {
    kavri::testing::LogCapture log;
    // Without the app installed, the link is turned into its https form and goes to the browser.
    OtherUtils::jumpAdvertisement("taobao://item.taobao.com/item.htm?id=1", "");
    launcher.installed = {"taobao", "weixin"};
    // With the app installed, the same kind of link is launched unchanged.
    OtherUtils::jumpAdvertisement("taobao://item.taobao.com/item.htm?id=2", "");
    OtherUtils::jumpAdvertisement("weixin://dl/business", "");
    launcher.installed.clear();
    OtherUtils::jumpAdvertisement("weixin://dl/business", "");          // nothing without the app
    OtherUtils::jumpAdvertisement("bilibili://video/BV1xx", "");        // nor here
    OtherUtils::jumpAdvertisement("https://example.invalid/a?b=1", ""); // the browser
    OtherUtils::jumpAdvertisement("file:///etc/passwd", "");
    OtherUtils::jumpAdvertisement("javascript:alert(1)", "");
    // Four of the eight calls above reach the launcher, in the order they were made. The refused
    // schemes are logged by name.
    EXPECT_EQ(launcher.launched,
              (QStringList{"https://item.taobao.com/item.htm?id=1", "taobao://item.taobao.com/item.htm?id=2",
                           "weixin://dl/business", "https://example.invalid/a?b=1"}));
    EXPECT_TRUE(log.contains("拒绝打开的链接类型: file"));
    EXPECT_TRUE(log.contains("拒绝打开的链接类型: javascript"));

    // Links that start with a slash are pages of the program. The timeTag is added with "&" after
    // an existing query and with "?" where there is none.
    OtherUtils::jumpAdvertisement("/dynamic/detail?id=5", "");
    OtherUtils::jumpAdvertisement("/painter/detail", "");
    OtherUtils::jumpAdvertisement("/nowhere?id=5", "");
    // With style=arguments the route is opened bare and the id moves into the arguments; style and
    // other are not passed on.
    OtherUtils::jumpAdvertisement("/chowk/goods/detail?style=arguments&id=77&other=x", "");
    // The id decodes to "7&7", which is not a valid outside id, so nothing opens.
    OtherUtils::jumpAdvertisement("/chowk/goods/detail?style=arguments&id=7%267", "");
    EXPECT_EQ(nav.opened, (QStringList{"/dynamic/detail?id=5&timeTag=1700000000123",
                                       "/painter/detail?timeTag=1700000000123", "/chowk/goods/detail"}));
    EXPECT_EQ(nav.arguments.last(), (QVariantMap{{"id", "77"}, {"timeTag", "1700000000123"}}));
    EXPECT_TRUE(log.contains("广告链接指向未知页面: /nowhere"));
}

// A page link from an advertisement passes the checks a deep link's id does: a parameter that
// climbs a folder, hides a NUL (sent as "%2500" or "%00") or holds no outside id where an id
// belongs opens nothing; plain values still reach the page.
TEST_F(LinksTest, AdvertisementLinkParametersThatClimbOrHideANulOpenNothing) {
    kavri::testing::LogCapture log;
    // Parameters that hold ids follow a stricter rule than the rest: pid=1%2F2 is refused for its
    // slash alone, while name is refused here for climbing a folder or hiding a NUL.
    const char* refused[] = {
        "/dynamic/detail?id=../../x",      "/dynamic/detail?id=5%00",
        "/dynamic/detail?id=5%2500",       "/dynamic/detail?name=..%2Fsecret",
        "/dynamic/detail?name=a%5C..%5Cb", "/dynamic/detail?name=x%00y",
        "/dynamic/detail?name=x%2500y",    "/activities/portfolio?pid=1%2F2",
        "/dynamic/detail?ocId=1%20or%201",
    };
    for (const char* link : refused)
        OtherUtils::jumpAdvertisement(link, "");
    EXPECT_TRUE(nav.opened.isEmpty()) << nav.opened.join(" | ").toStdString();
    // One message per refused link, so none was dropped silently and none was reported twice.
    EXPECT_EQ(log.count("广告链接的参数无效"), int(std::size(refused)));

    // A name may hold spaces, dots and non-Latin letters. It reaches the route still encoded, just
    // as it came in.
    OtherUtils::jumpAdvertisement("/dynamic/detail?id=5&name=%E5%B0%8F%E8%88%9F%201.5", "");
    EXPECT_EQ(nav.opened,
              QStringList{"/dynamic/detail?id=5&name=%E5%B0%8F%E8%88%9F%201.5&timeTag=1700000000123"});
}

TEST(RouteBuilder, EncodesEveryValueAndChecksOutsideIds) {
    // Encoding "&" and "=" inside a value keeps it from starting a parameter of its own, and a
    // space becomes %20.
    EXPECT_EQ(routeText("/x", {{"id", "a&b=c"}, {"name", QStringLiteral("小舟 1")}}),
              "/x?id=a%26b%3Dc&name=%E5%B0%8F%E8%88%9F%201");
    EXPECT_EQ(routeText("/x"), "/x");
    EXPECT_TRUE(isOutsideId("Az09_-"));
    // An id must not be empty, and it is judged as it stands: "1%26" fails on the percent sign
    // itself.
    for (const char* bad : {"", "a b", "a&b", "../x", "a?b", "a/b", "1%26"})
        EXPECT_FALSE(isOutsideId(bad)) << bad;
}

TEST_F(LinksTest, AnOcDetailOpensOnlyForAnOcTheServerStillHas) {
    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    service.exportAddresses();
    // The double doesn't know this page by default and would refuse to open it.
    nav.known << "/oc/detail/oc_detail";
    // The last argument says the check is already done, so the page opens without asking the
    // server.
    kavri::testing::await(InterceptPage::toOCDetail("700", "5", true));
    ASSERT_EQ(nav.opened, QStringList{"/oc/detail/oc_detail"});
    EXPECT_EQ(nav.arguments.last().value("secure"), true);
    EXPECT_TRUE(service.requestsFor("INFOOC").isEmpty()); // no check when told

    // Without that argument the server is asked first, and what it returns goes along to the page
    // as model.
    kavri::testing::await(InterceptPage::toOCDetail("700", "6"));
    ASSERT_EQ(nav.opened.size(), 2);
    EXPECT_EQ(service.requestsFor("INFOOC").size(), 1);
    EXPECT_EQ(nav.arguments.last().value("secure"), true); // someone else's OC
    EXPECT_TRUE(nav.arguments.last().contains("model"));

    // A second tap while the first look-up is on its way opens nothing more.
    service.fault({{"command", "INFOOC"}, {"times", 1}, {"delayMs", 300}});
    // Started but not awaited, so that the next call overlaps it; it is awaited once that call is
    // over.
    auto first = InterceptPage::toOCDetail("700", "8");
    kavri::testing::await(InterceptPage::toOCDetail("700", "9"));
    kavri::testing::await(std::move(first));
    EXPECT_EQ(nav.opened.size(), 3);
    // One request from before plus one from the first tap: the second tap didn't even ask the
    // server.
    EXPECT_EQ(service.requestsFor("INFOOC").size(), 2);

    kavri::testing::LogCapture log;
    // The server answers, but its result says there is no such record. The page count stays at 3
    // and the reason is logged.
    service.fault({{"command", "INFOOC"},
                   {"body", R"({"Result":0,"Message":"暂无数据"})"},
                   {"contentType", "application/json"}});
    kavri::testing::await(InterceptPage::toOCDetail("701", "7"));
    EXPECT_EQ(nav.opened.size(), 3);
    EXPECT_TRUE(log.contains("当前OC不存在或者OC被删除"));
}
